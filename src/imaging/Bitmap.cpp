/*
 * Picture helpers that allocate, convert, turn, resize, stretch and encode QImages around the
 * 24-bit working format. Allocation failures, which QImage signals with a null image, become
 * AppError naming the size. Rotation, box resizing and the JPEG writer convert their input with
 * ToWorkingFormat before using it, and stretching converts its drawn result, so those four accept
 * any QImage format.
 */
#include "imaging/Bitmap.h"

#include "base/AppError.h"
#include "imaging/FitPicture.h"
#include "imaging/Interpolation.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <cstring>

namespace imaging {

namespace {

QImage allocate(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    // QImage gives a null image instead of throwing when the pixels cannot be allocated; this
    // turns that case into an AppError.
    if (image.isNull())
        throw base::AppError(
            QStringLiteral("Mémoire insuffisante pour une image de %1 x %2 pixels.").arg(width).arg(height));
    return image;
}

} // namespace

QImage ToWorkingFormat(const QImage& picture) {
    // A null picture is returned unchanged rather than converted.
    if (picture.format() == WorkingFormat || picture.isNull())
        return picture;
    QImage converted = picture.convertToFormat(WorkingFormat);
    if (converted.isNull())
        throw base::AppError(QStringLiteral("Mémoire insuffisante pour une image de %1 x %2 pixels.")
                                 .arg(picture.width())
                                 .arg(picture.height()));
    return converted;
}

QImage WhiteBitmap(int width, int height) {
    QImage white = allocate(width, height, WorkingFormat);
    white.fill(Qt::white);
    return white;
}

void RotateBitmap(QImage& bitmap, int angle) {
    const QImage old = ToWorkingFormat(bitmap);
    const int oldWidth = old.width();
    const int oldHeight = old.height();
    // Width and height swap: a 300 x 200 picture gives a 200 x 300 one.
    QImage turned = allocate(oldHeight, oldWidth, WorkingFormat);
    const bool clockwise = angle == 90;
    for (int y = 0; y < turned.height(); ++y) {
        uchar* out = turned.scanLine(y);
        for (int x = 0; x < turned.width(); ++x, out += 3) {
            // Clockwise, output (x, y) takes old pixel (y, oldHeight - 1 - x): in a 3-wide, 2-high
            // picture the output's top-left comes from the old bottom-left (0, 1);
            // counter-clockwise it comes from the old top-right (2, 0).
            const int oldX = clockwise ? y : oldWidth - 1 - y;
            const int oldY = clockwise ? oldHeight - 1 - x : x;
            // One 3-byte pixel is copied; rows are reached by scanLine because each row may be
            // padded past width x 3 bytes.
            std::memcpy(out, old.constScanLine(oldY) + qsizetype(3) * oldX, 3);
        }
    }
    bitmap = turned;
}

void ResizePictureToBox(QImage& target, const QImage& source, int boxWidth, int boxHeight) {
    QImage picture = ToWorkingFormat(source);
    const FitResult fit = FitPictureRect(boxWidth, boxHeight, picture.width(), picture.height(), 0);
    InterpolateBitmap(picture, fit.width, fit.height);
    target = picture;
}

void StretchPictureTo(QImage& picture, int width, int height) {
    QImage canvas = allocate(width, height, QImage::Format_RGB32);
    // The white fill shows wherever the picture has transparency.
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        // With smooth transform off, drawImage samples the nearest pixel instead of filtering.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(0, 0, width, height), picture);
    }
    picture = ToWorkingFormat(canvas);
}

QByteArray ConvertGraphicToJpeg(const QImage& graphic) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into bytes, which is returned once the writer is done.
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(50);
    if (!writer.write(ToWorkingFormat(graphic)))
        throw base::AppError(
            QStringLiteral("Impossible de convertir l'image en JPEG : %1").arg(writer.errorString()));
    return bytes;
}

QByteArray BitmapToBmp(const QImage& bitmap) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!bitmap.save(&buffer, "BMP"))
        throw base::AppError(QStringLiteral("Impossible d'écrire l'image au format BMP."));
    return bytes;
}

QByteArray IconToBmp(const QImage& icon) {
    // RGB32 has no alpha channel, so drawing the icon over the white fill blends its transparent
    // pixels with white.
    QImage canvas(icon.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, icon);
    painter.end();
    return BitmapToBmp(ToWorkingFormat(canvas));
}

} // namespace imaging
