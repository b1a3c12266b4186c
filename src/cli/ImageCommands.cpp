/*
 * Runs the "image" command. It checks that there are exactly five arguments (kind, input, output,
 * option, size) and parses the size. It then loads the picture, resamples it or makes its
 * thumbnail, and writes it as a BMP. Bad arguments print the usage or a size message and return 2.
 * A failed write throws an AppError.
 */
#include "cli/ImageCommands.h"

#include "base/AppError.h"
#include "cli/Console.h"
#include "imaging/Bitmap.h"
#include "imaging/ImageStore.h"
#include "imaging/Interpolation.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSize>

namespace cli {

namespace {

const char* const Usage = "Usage : contrats-cli image resample ENTRÉE SORTIE.bmp --size LxH\n"
                          "        contrats-cli image thumbnail ENTRÉE SORTIE.bmp --box LxH";

// "640x480": both sides from 1 to 65535 pixels; an invalid size otherwise.
QSize parseSize(const QString& text) {
    // Up to five digits allow 99999, so the range check below is still needed. "640X480" matches,
    // while "0x10" matches but is then refused.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < 1 || size.height() < 1 || size.width() > 65535 || size.height() > 65535)
        return {};
    return size;
}

void writeBmp(const QImage& picture, const QString& fileName) {
    const QByteArray bmp = imaging::BitmapToBmp(picture);
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file as
    // it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bmp) != bmp.size() || !file.commit())
        throw base::AppError(
            QStringLiteral("Impossible d'écrire le fichier « %1 ».").arg(QDir::toNativeSeparators(fileName)));
}

} // namespace

int imageCommand(const QStringList& args) {
    const bool resample = args.value(0) == QLatin1String("resample");
    const bool thumbnail = args.value(0) == QLatin1String("thumbnail");
    const QString option = resample ? QStringLiteral("--size") : QStringLiteral("--box");
    // The option must suit the kind: "resample a.jpg b.bmp --box 10x10" is refused because
    // resample expects --size.
    if ((!resample && !thumbnail) || args.size() != 5 || args[3] != option || args[1].isEmpty() ||
        args[2].isEmpty()) {
        printError(QString::fromUtf8(Usage));
        return 2;
    }
    const QSize size = parseSize(args[4]);
    if (!size.isValid()) {
        printError(
            QStringLiteral("Taille incorrecte : « %1 » (attendu : largeur x hauteur, par exemple 165x165).")
                .arg(args[4]));
        return 2;
    }
    QImage picture = imaging::LoadPicture(args[1]);
    // Resampling is applied to the loaded picture itself, while the thumbnail is a new image that
    // replaces it.
    if (resample)
        imaging::InterpolateBitmap(picture, size.width(), size.height());
    else
        picture = imaging::MakeThumbnail(picture, size.width(), size.height());
    writeBmp(picture, args[2]);
    return 0;
}

} // namespace cli
