#pragma once

#include <QImage>

// Pictures are QImage. The working format is 24 bits per pixel, blue-green-red in memory
// (QImage::Format_BGR888), rows reached by scanLine; 8-bit grey pictures are QImage::Format_Grayscale8.
namespace imaging {

constexpr QImage::Format WorkingFormat = QImage::Format_BGR888;

// The picture in the working format (the same picture when it is in it already).
QImage ToWorkingFormat(const QImage& picture);

// A picture of that size filled white, in the working format. Throws AppError when memory is short.
QImage WhiteBitmap(int width, int height);

// Turns a working-format picture a quarter turn: clockwise for angle 90, counter-clockwise for any
// other angle (the program passes 270). Other formats are brought to the working format first.
void RotateBitmap(QImage& bitmap, int angle);

// The picture fitted into the box (margin 0) and always resampled to the fitted size: the result has
// the fitted size, in the working format, with no border.
void ResizePictureToBox(QImage& target, const QImage& source, int boxWidth, int boxHeight);

// The picture stretched by plain drawing (no interpolation) to that size, in the working format.
void StretchPictureTo(QImage& picture, int width, int height);

// The picture as an in-memory JPEG of quality 50, made by Qt's own JPEG writer.
QByteArray ConvertGraphicToJpeg(const QImage& graphic);

// The picture as a Windows BMP file (24 bits for the working format), as thumbnails are stored.
QByteArray BitmapToBmp(const QImage& bitmap);

// An icon as the database keeps it (tree nodes, attached files): drawn on white at its own size, as a
// 24-bit BMP, since a BMP of that kind holds no transparency.
QByteArray IconToBmp(const QImage& icon);

} // namespace imaging
