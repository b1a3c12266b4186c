/*
 * Turns the raw frames a SANE device sent for one page into a working-format picture, and gives
 * French text for SANE status codes. PictureFromFrames checks that every frame agrees with the
 * first one in width, depth and line length, that a multi-frame page is exactly three
 * single-colour frames, and that every frame of known length arrived whole. Any failed check
 * throws AppError. It then writes every frame into a picture made by WhiteBitmap, three bytes per
 * pixel in blue-green-red order, with sampleAt bringing each sample down to 0..255.
 */
#include "imaging/ScannerFrames.h"

#include "base/AppError.h"
#include "imaging/Bitmap.h"

#include <cstring>

namespace imaging {

namespace {

// Sample s of a line, 0 to 255; for a colour line the samples run red, green, blue for each pixel. A
// 1-bit sample gives 0 or 1.
int sampleAt(const uchar* line, int s, int depth) {
    switch (depth) {
    case 1:
        // Bits run from the most significant down. Sample 10 is byte 1, shifted right by 5.
        return (line[s / 8] >> (7 - s % 8)) & 1;
    case 8:
        return line[s];
    default: { // 16 bits in the machine's byte order
        quint16 word = 0;
        std::memcpy(&word, line + qsizetype(2) * s, 2);
        // Only the high byte is kept, so 0xABCD gives 0xAB, which is 171.
        return word >> 8;
    }
    }
}

// Where a one-colour frame goes in a blue-green-red pixel.
int channelOf(SANE_Frame format) {
    // Red goes in byte 2 and green in byte 1. Blue, like any other format, goes in byte 0.
    return format == SANE_FRAME_RED ? 2 : format == SANE_FRAME_GREEN ? 1 : 0;
}

bool singleColour(SANE_Frame format) {
    return format == SANE_FRAME_RED || format == SANE_FRAME_GREEN || format == SANE_FRAME_BLUE;
}

int linesOf(const ScannerFrame& frame) {
    const SANE_Parameters& p = frame.parameters;
    // With an unknown length, only whole lines count. 10,000 bytes at 3,000 bytes per line gives 3
    // lines, and the rest is dropped.
    return p.lines >= 0 ? p.lines : int(frame.data.size() / p.bytes_per_line);
}

} // namespace

QImage PictureFromFrames(const std::vector<ScannerFrame>& frames, const QString& productName) {
    const auto unreadable = [&productName] {
        return base::AppError(QStringLiteral("Le scanner « %1 » a envoyé une image dans une forme que le "
                                             "programme ne sait pas lire : aucune image n'a été prise.")
                                  .arg(productName));
    };
    if (frames.empty())
        throw unreadable();
    const SANE_Parameters& first = frames.front().parameters;
    const int width = first.pixels_per_line;
    const int depth = first.depth;
    const bool colour = first.format == SANE_FRAME_RGB || singleColour(SANE_Frame(first.format));
    const int samplesPerPixel = first.format == SANE_FRAME_RGB ? 3 : 1;
    if (width <= 0 || first.bytes_per_line <= 0 || (depth != 1 && depth != 8 && depth != 16) ||
        qint64(first.bytes_per_line) * 8 < qint64(width) * samplesPerPixel * depth)
        throw unreadable();
    int height = linesOf(frames.front());
    for (const ScannerFrame& frame : frames) {
        const SANE_Parameters& p = frame.parameters;
        if (p.pixels_per_line != width || p.depth != depth || p.bytes_per_line != first.bytes_per_line ||
            (frames.size() > 1 && !singleColour(SANE_Frame(p.format))))
            throw unreadable();
        // A frame shorter than its announced length means the device stopped early. This has its
        // own message, apart from "unreadable".
        if (p.lines >= 0 && frame.data.size() < qint64(p.bytes_per_line) * p.lines)
            throw base::AppError(
                QStringLiteral("Le scanner « %1 » a interrompu la page avant sa fin : aucune "
                               "image n'a été prise.")
                    .arg(productName));
        // The picture takes the shortest frame's height, so all three passes cover every line
        // written.
        height = qMin(height, linesOf(frame));
    }
    if (singleColour(SANE_Frame(first.format)) && frames.size() != 3)
        throw unreadable();
    if (height <= 0)
        throw base::AppError(
            QStringLiteral("Le scanner « %1 » n'a envoyé aucune ligne : aucune image n'a été prise.")
                .arg(productName));

    QImage picture = WhiteBitmap(width, height);
    // maximum is used only for line art, to turn a set bit into 0 and a clear bit into 255.
    const int maximum = depth == 1 ? 1 : 255;
    for (const ScannerFrame& frame : frames) {
        const SANE_Frame format = SANE_Frame(frame.parameters.format);
        const int channel = channelOf(format);
        for (int y = 0; y < height; ++y) {
            const auto* line =
                reinterpret_cast<const uchar*>(frame.data.constData()) + qsizetype(y) * first.bytes_per_line;
            uchar* out = picture.scanLine(y);
            for (int x = 0; x < width; ++x, out += 3) {
                if (format == SANE_FRAME_RGB) {
                    for (int c = 0; c < 3; ++c) {
                        const int value = sampleAt(line, 3 * x + c, depth);
                        // Sample c = 0 is red and is written to byte 2, matching the
                        // blue-green-red order that channelOf uses.
                        out[2 - c] = uchar(depth == 1 ? value * 255 : value);
                    }
                } else if (!colour) {
                    const int value = sampleAt(line, x, depth);
                    // Line art: a set bit is black.
                    const uchar grey = uchar(depth == 1 ? (maximum - value) * 255 : value);
                    out[0] = out[1] = out[2] = grey;
                } else {
                    const int value = sampleAt(line, x, depth);
                    out[channel] = uchar(depth == 1 ? value * 255 : value);
                }
            }
        }
    }
    return picture;
}

QString ScannerStatusText(SANE_Status status) {
    switch (status) {
    case SANE_STATUS_UNSUPPORTED:
        return QStringLiteral("opération non prise en charge");
    case SANE_STATUS_CANCELLED:
        return QStringLiteral("opération annulée");
    case SANE_STATUS_DEVICE_BUSY:
        return QStringLiteral("le scanner est occupé");
    case SANE_STATUS_INVAL:
        return QStringLiteral("valeur ou réglage refusé");
    case SANE_STATUS_EOF:
        return QStringLiteral("fin des données");
    case SANE_STATUS_JAMMED:
        return QStringLiteral("le papier est coincé");
    case SANE_STATUS_NO_DOCS:
        return QStringLiteral("il n'y a pas de document dans le chargeur");
    case SANE_STATUS_COVER_OPEN:
        return QStringLiteral("le capot du scanner est ouvert");
    case SANE_STATUS_IO_ERROR:
        return QStringLiteral("erreur de communication (le scanner a-t-il été débranché ou éteint ?)");
    case SANE_STATUS_NO_MEM:
        return QStringLiteral("mémoire insuffisante");
    case SANE_STATUS_ACCESS_DENIED:
        return QStringLiteral("accès refusé au scanner");
    default:
        // Any status without a French text, including SANE_STATUS_GOOD, is shown with its numeric
        // code.
        return QStringLiteral("erreur inconnue (code %1)").arg(int(status));
    }
}

} // namespace imaging
