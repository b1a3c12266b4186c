/*
 * Stores, clears and copies record pictures: a JPEG file on disk plus a BMP thumbnail in a column
 * of the current record. StoreImageAndThumbnail first settles the dataset (posting pending edits,
 * re-reading, entering edit mode), then reads and encodes everything in memory, writes the file
 * through a temporary file, and only then sets the column and posts, removing a file it created
 * when posting fails. ClearStoredImage runs the other way: the record is posted empty before the
 * file is deleted. Saving a copy writes the stored file's bytes unchanged.
 */
#include "imaging/ImageStore.h"

#include "base/AppError.h"
#include "base/Settings.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "db/Dataset.h"
#include "imaging/Bitmap.h"
#include "imaging/FitPicture.h"
#include "imaging/Interpolation.h"
#include "imaging/JpegIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <cstring>

namespace imaging {

namespace {

bool hasJpegName(const QString& fileName) {
    // Only the name decides, case aside: a JPEG saved under another suffix goes through Qt's
    // loaders, and its bytes are re-encoded when stored.
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    return suffix == QLatin1String("JPG") || suffix == QLatin1String("JPEG");
}

QString shown(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

// The window repaints between the steps of a store; what the user clicks waits until it is over.
void keepPainting() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QByteArray readWhole(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw base::AppError(QStringLiteral("Impossible de lire le fichier « %1 ».").arg(shown(fileName)));
    return file.readAll();
}

// Written whole or not at all: the data goes to a temporary file of the same folder, renamed at the end.
void writeWhole(const QString& fileName, const QByteArray& data, const QString& error) {
    // The folder is created first, since QSaveFile cannot open a file in a missing folder;
    // mkpath's result is not checked, a failure shows up at open.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile file(fileName);
    // A short write or a failed commit leaves any existing file untouched, since QSaveFile drops
    // its temporary file when not committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw base::AppError(error);
}

} // namespace

QImage MakeThumbnail(const QImage& picture, int boxWidth, int boxHeight) {
    QImage fitted = ToWorkingFormat(picture);
    const FitResult fit = FitPictureRect(boxWidth, boxHeight, fitted.width(), fitted.height(), 0);
    InterpolateBitmap(fitted, fit.width, fit.height);
    QImage thumbnail = WhiteBitmap(boxWidth, boxHeight);
    // Centring: a 160 x 120 box holding a fitted 160 x 90 picture gets left 0 and top 15, with the
    // rows above and below left white.
    const int left = (boxWidth - fitted.width()) / 2;
    const int top = (boxHeight - fitted.height()) / 2;
    // Both images are in the 3-byte working format, so whole rows are copied with memcpy.
    for (int y = 0; y < fitted.height(); ++y)
        std::memcpy(thumbnail.scanLine(top + y) + qsizetype(3) * left, fitted.constScanLine(y),
                    std::size_t(3) * std::size_t(fitted.width()));
    return thumbnail;
}

QImage LoadPictureFile(const QString& fileName) {
    QImageReader reader(fileName);
    reader.setAllocationLimit(2048); // MB: a scanned page of several thousand pixels is a normal picture
    QImage picture = reader.read();
    if (picture.isNull())
        throw base::AppError(
            QStringLiteral("Le fichier « %1 » n'est pas une image lisible.").arg(shown(fileName)));
    return picture;
}

QImage LoadPicture(const QString& fileName) {
    if (!hasJpegName(fileName))
        return LoadPictureFile(fileName);
    QImage picture;
    // A decoding failure is reported with the JPEG module's own message for that file.
    if (!LoadJpegFileToBitmap(&picture, fileName))
        throw base::AppError(UnreadableJpegMessage(fileName));
    return picture;
}

void StoreImageAndThumbnail(db::Dataset& dataset, const QString& thumbnailColumn, const QString& targetFile,
                            const QString& sourceFile, int boxWidth, int boxHeight) {
    // Pending edits are posted and the records read again before editing, so the edit starts from
    // the stored values of the current record.
    db::PostIfEditing(dataset);
    db::ReopenKeepingPosition(dataset);
    dataset.edit();
    keepPainting();

    const base::Settings& settings = base::settings();
    // The same suffix test as LoadPicture: a JPEG-named source is both copied as bytes and
    // decoded, the decoded picture serving only for the thumbnail.
    const bool copyAsItIs = hasJpegName(sourceFile);
    QByteArray full;
    QImage picture;
    if (copyAsItIs) {
        full = readWhole(sourceFile);
        picture = LoadPicture(sourceFile);
    } else {
        picture = ToWorkingFormat(LoadPicture(sourceFile));
        QImage stored = picture;
        // Only a picture wider or taller than MaxWidth is shrunk, into a MaxWidth square: with
        // MaxWidth 1024, a 3000 x 2000 picture becomes 1024 x 682.
        if (stored.width() > settings.maxWidth || stored.height() > settings.maxWidth) {
            const FitResult fit =
                FitPictureRect(settings.maxWidth, settings.maxWidth, stored.width(), stored.height(), 0);
            InterpolateBitmap(stored, fit.width, fit.height);
        }
        full = EncodeJpeg(stored, settings.jpegQuality);
    }
    keepPainting();
    // The thumbnail is made from the decoded picture before any shrink, not from the encoded JPEG.
    const QByteArray thumbnail = BitmapToBmp(MakeThumbnail(picture, boxWidth, boxHeight));
    keepPainting();

    // Checked before writing, so that a failed post removes the file only when this call created
    // it.
    const bool existed = QFileInfo::exists(targetFile);
    writeWhole(targetFile, full,
               copyAsItIs ? QStringLiteral("Impossible d'écrire le fichier « %1 ».").arg(shown(targetFile))
                          : QStringLiteral("Error writing JPEG to file"));
    try {
        dataset.setValue(thumbnailColumn, thumbnail);
        dataset.post();
    } catch (...) {
        if (!existed)
            QFile::remove(targetFile);
        throw;
    }
    // Read again after the post, keeping the position, so the dataset shows the record as stored.
    db::ReopenKeepingPosition(dataset);
}

void ClearStoredImage(db::Dataset& dataset, const QString& fileName, const QString& fullColumn,
                      const QString& thumbnailColumn) {
    // Edit mode is entered only when browsing, so a record already in edit keeps its pending
    // changes and posts them with the cleared columns.
    db::EditIfBrowsing(dataset);
    dataset.setValue(fullColumn, QVariant());
    dataset.setValue(thumbnailColumn, QVariant());
    dataset.post();
    db::ReopenKeepingPosition(dataset);
    // The file is deleted only after the post succeeds; if deletion then fails, the record is
    // already cleared and the AppError names the file left behind.
    DeleteImageFile(fileName);
}

void DeleteImageFile(const QString& fileName) {
    // A missing file is no error, so clearing a record whose file is already gone still succeeds.
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName))
        throw base::AppError(
            QStringLiteral("Impossible de supprimer le fichier « %1 ».").arg(shown(fileName)));
}

QString SafeFileName(const QString& suggestedName) {
    if (suggestedName.startsWith(QLatin1String("*.")))
        return {};
    QString name = suggestedName;
    // Each of the nine characters is replaced: "a/b:c.jpg" becomes "a_b_c.jpg".
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, QLatin1Char('_'));
    return name;
}

void SaveImageCopyAs(const QString& storedFile, const QString& suggestedName, const AskSavePath& askPath) {
    // isFile is false for a folder as well as for a missing path, so both get the message.
    if (!QFileInfo(storedFile).isFile()) {
        base::dialogs().message(
            base::MessageKind::Error,
            base::GetText(
                QStringLiteral("Lib_Bd_Gfx"), QStringLiteral("Message1"),
                QStringLiteral("IMPOSSIBLE DE TROUVER L'IMAGE !{CR}Le fichier \"%1\" a sans doute été "
                               "supprimé manuellement et n'est plus accessible."))
                .arg(shown(storedFile)));
        return;
    }
    // Title and filter come from the catalogue with French defaults; the suffix is always jpg.
    const SaveImageRequest request{base::GetText(QStringLiteral("Lib_Bd_Gfx"), QStringLiteral("String2"),
                                                 QStringLiteral("Enregistrer l'image sous ...")),
                                   base::GetText(QStringLiteral("Lib_Bd_Gfx"), QStringLiteral("String1"),
                                                 QStringLiteral("Image Jpeg|*.jpg")),
                                   QStringLiteral("jpg"), SafeFileName(suggestedName)};
    const QString chosen = askPath(request);
    if (chosen.isEmpty())
        return;
    // The stored bytes are copied without decoding, through the same temporary-file write as the
    // store.
    writeWhole(chosen, readWhole(storedFile),
               QStringLiteral("Impossible d'enregistrer l'image dans « %1 ».").arg(shown(chosen)));
}

} // namespace imaging
