#pragma once

#include <QImage>

namespace imaging {

// Resamples the picture in place to the new size with inverse-distance weights: a destination pixel
// (x, y) maps to fx = Ws x / Wd - 0.5, fy = Hs y / Hd - 0.5 (clamped to the picture); a point on a
// source pixel copies it, any other is the mean of its two or four neighbours weighted by the inverse
// of their distance, truncated. Resampling to the same size leaves the pixels as they are (the formula
// would put every point between two pixels). The result is in the working format. The work is shared
// between the processor's cores. Throws AppError for a size below 1 x 1 or when memory is short.
void InterpolateBitmap(QImage& bitmap, int newWidth, int newHeight);

} // namespace imaging
