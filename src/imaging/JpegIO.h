#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// JPEG files through libjpeg-turbo. Its error handler returns to us: a damaged file is an error of
// the call, never the end of the process.
namespace imaging {

// A working-format picture (3 components) or an 8-bit one (its bytes taken as grey levels) as a
// baseline JPEG of 3 components (YCbCr, 4:2:0 as libjpeg's defaults) at that quality, in memory.
// Throws AppError "Cannot save bitmap as JPEG with specified PixelFormat" for any other format and
// "Error writing JPEG to file" when the codec fails.
QByteArray EncodeJpeg(const QImage& bitmap, int quality);

// EncodeJpeg written to the file. The file is written whole or not at all: a failed write (a full
// disk) leaves whatever was there before. Throws AppError "Error writing JPEG to file" on failure.
void SaveBitmapToJpegFile(const QImage& bitmap, const QString& fileName, int quality);

// Decodes a JPEG file at full size: 8-bit grey for 1 component, the working format for 3. False when
// bitmap is null, the file is missing or unreadable, the codec cannot start, the header cannot be read
// or the file has another number of components. A file whose header reads but whose data cannot be
// decoded (a truncated file) throws AppError: half a picture is never taken for the picture.
bool LoadJpegFileToBitmap(QImage* bitmap, const QString& fileName);

// The French message for a JPEG file that cannot be read.
QString UnreadableJpegMessage(const QString& fileName);

} // namespace imaging
