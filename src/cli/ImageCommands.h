#pragma once

#include <QStringList>

namespace cli {

// "image resample IN OUT.bmp --size WxH": the picture resampled to exactly that size, as a 24-bit BMP.
// "image thumbnail IN OUT.bmp --box WxH": the picture's thumbnail for that box (fitted, resampled,
// centred on white), as a 24-bit BMP. Returns the exit status.
int imageCommand(const QStringList& args);

} // namespace cli
