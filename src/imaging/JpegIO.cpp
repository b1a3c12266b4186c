/*
 * Converts between QImage pictures and JPEG data through the TurboJPEG API of libjpeg-turbo.
 * Encoding takes a working-format picture as it is, or first spreads an 8-bit picture's bytes over
 * three grey components, and compresses it in memory; saving writes those bytes through QSaveFile.
 * Loading reads the whole file, uses the header to choose between an 8-bit grey picture and a
 * working-format one, and then decodes straight into that picture's pixels. Each codec handle and
 * each output buffer is owned by a unique_ptr whose deleter calls tjDestroy or tjFree, so every
 * return and every throw releases them.
 */
#include "imaging/JpegIO.h"

#include "base/AppError.h"
#include "imaging/Bitmap.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <memory>
#include <turbojpeg.h>

namespace imaging {

namespace {

const char* const PixelFormatError = "Cannot save bitmap as JPEG with specified PixelFormat";
const char* const WriteError = "Error writing JPEG to file";

// Deleter for the handle from tjInitCompress or tjInitDecompress. unique_ptr never calls it for a
// null pointer, so a failed init needs no cleanup.
struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

struct BufferFree {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

// An 8-bit picture's bytes as grey levels, whatever its palette says, spread over three components.
QImage greyBytesAsWorking(const QImage& bitmap) {
    QImage out(bitmap.width(), bitmap.height(), WorkingFormat);
    // A null QImage means the pixel buffer could not be allocated. That is reported as a write
    // error.
    if (out.isNull())
        throw base::AppError(QString::fromLatin1(WriteError));
    for (int y = 0; y < bitmap.height(); ++y) {
        const uchar* in = bitmap.constScanLine(y);
        uchar* pixel = out.scanLine(y);
        // Byte x of the source line becomes all three bytes of output pixel x, so an indexed
        // picture's palette is never consulted.
        for (int x = 0; x < bitmap.width(); ++x, pixel += 3)
            pixel[0] = pixel[1] = pixel[2] = in[x];
    }
    return out;
}

} // namespace

QByteArray EncodeJpeg(const QImage& bitmap, int quality) {
    QImage source;
    if (bitmap.format() == WorkingFormat)
        source = bitmap;
    else if (bitmap.format() == QImage::Format_Grayscale8 || bitmap.format() == QImage::Format_Indexed8)
        source = greyBytesAsWorking(bitmap);
    else
        throw base::AppError(QString::fromLatin1(PixelFormatError));
    Handle handle(tjInitCompress());
    if (!handle || source.isNull())
        throw base::AppError(QString::fromLatin1(WriteError));
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // Pixels are read as three bytes in BGR order, and bytesPerLine is the pitch, so padding at
    // the end of each line is skipped. Quality is clamped, so 0 becomes 1 and 150 becomes 100.
    // Because jpeg starts null, the codec allocates the output buffer itself and stores its length
    // in size.
    const int failed =
        tjCompress2(handle.get(), source.constBits(), source.width(), int(source.bytesPerLine()),
                    source.height(), TJPF_BGR, &jpeg, &size, TJSAMP_420, std::clamp(quality, 1, 100), 0);
    // The buffer is taken over before the status is checked, so it is freed on the error path as
    // well as after the copy below.
    std::unique_ptr<unsigned char, BufferFree> owned(jpeg);
    if (failed != 0)
        throw base::AppError(QString::fromLatin1(WriteError));
    // QByteArray copies the bytes, so the copy remains valid after owned frees the codec's buffer.
    return QByteArray(reinterpret_cast<const char*>(jpeg), qsizetype(size));
}

void SaveBitmapToJpegFile(const QImage& bitmap, const QString& fileName, int quality) {
    const QByteArray jpeg = EncodeJpeg(bitmap, quality);
    QSaveFile file(fileName);
    // The three steps are chained, so the first failure skips the rest. Without commit, QSaveFile
    // throws away its temporary file and leaves the target file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.commit())
        throw base::AppError(QString::fromLatin1(WriteError));
}

bool LoadJpegFileToBitmap(QImage* bitmap, const QString& fileName) {
    if (bitmap == nullptr)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    Handle handle(tjInitDecompress());
    if (!handle)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    // Only the header is parsed here: the size and colour space, with no pixel data yet.
    if (tjDecompressHeader3(handle.get(), bytes, static_cast<unsigned long>(data.size()), &width, &height,
                            &subsampling, &colourSpace) != 0)
        return false;
    const bool grey = colourSpace == TJCS_GRAY;
    // Any other colour space, such as CMYK, returns false rather than throwing.
    if (!grey && colourSpace != TJCS_YCbCr && colourSpace != TJCS_RGB)
        return false;
    QImage decoded(width, height, grey ? QImage::Format_Grayscale8 : WorkingFormat);
    if (decoded.isNull())
        throw base::AppError(
            QStringLiteral("Mémoire insuffisante pour une image de %1 x %2 pixels.").arg(width).arg(height));
    // A truncated file only raises a warning in the codec; it is refused like any other failure.
    if (tjDecompress2(handle.get(), bytes, static_cast<unsigned long>(data.size()), decoded.bits(), width,
                      int(decoded.bytesPerLine()), height, grey ? TJPF_GRAY : TJPF_BGR, 0) != 0)
        throw base::AppError(UnreadableJpegMessage(fileName));
    *bitmap = decoded;
    return true;
}

QString UnreadableJpegMessage(const QString& fileName) {
    return QStringLiteral("L'image JPEG « %1 » est endommagée ou incomplète : elle ne peut pas être lue.")
        .arg(QDir::toNativeSeparators(fileName));
}

} // namespace imaging
