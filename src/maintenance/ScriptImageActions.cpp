/*
 * Runs the image directives of an update script over one table's picture column: each row's stored
 * bytes are written out as a JPEG file, resized into a bitmap, or re-encoded as JPEG, and the
 * column is updated where the directive asks. RunImageAction checks the line's arguments, reads
 * every row first, then updates inside one transaction through a single prepared UPDATE, writing
 * to the UpdateLog as it goes. The helpers decode stored pictures, write files atomically, fit
 * pictures into a box and pick each directive's log texts.
 */
#include "maintenance/ScriptImageActions.h"

#include "maintenance/UpdateLog.h"

#include "base/AppError.h"
#include "db/engine/SqliteConnection.h"
#include "imaging/Bitmap.h"
#include "imaging/FitPicture.h"
#include "imaging/JpegIO.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

namespace maintenance {

namespace {

// Doubles embedded quote marks to form an SQL identifier: my"tab becomes "my""tab".
QString quotedName(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// A stored picture read as a 24-bit bitmap, whatever format it was kept in.
QImage storedPicture(const QByteArray& bytes) {
    // The format is detected from the bytes themselves, so any format Qt can read is accepted.
    const QImage picture = QImage::fromData(bytes);
    if (picture.isNull())
        throw base::AppError(QStringLiteral("l'image enregistrée n'est pas lisible"));
    return imaging::ToWorkingFormat(picture);
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and replaces the target only on commit; a failed open,
    // a short write or a failed commit all throw.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw base::AppError(QStringLiteral("impossible d'écrire le fichier %1").arg(path));
}

QImage fitted(const QImage& picture, int width, int height, bool whiteBox) {
    const imaging::FitResult fit =
        imaging::FitPictureRect(width, height, picture.width(), picture.height(), 0);
    QImage result;
    // A picture that FitPictureRect does not scale keeps its own size.
    if (fit.scaled)
        imaging::ResizePictureToBox(result, picture, width, height);
    else
        result = picture;
    if (!whiteBox)
        return result;
    QImage box = imaging::WhiteBitmap(width, height);
    QPainter painter(&box);
    // Centres with integer halves: a 200x100 box holding a 200x50 picture draws it at (0, 25).
    painter.drawImage((width - result.width()) / 2, (height - result.height()) / 2, result);
    painter.end();
    return box;
}

// Log texts of a directive: the title opening the run and the line written when the table holds no
// rows.
struct ActionText {
    QString title;
    QString noRows;
};

ActionText textOf(Directive directive) {
    const QString noRowsInBase = QStringLiteral("Pas d'images dans la base");
    const QString noRowsInTable = QStringLiteral("Pas d'images dans la table");
    switch (directive) {
    case Directive::ExtractImageToJpeg:
    case Directive::ExtractImageToJpegCopy:
        return {QStringLiteral("Extraction des images au format jpeg de la table "), noRowsInBase};
    case Directive::ExtractJpegImage:
        return {QStringLiteral("Extraction des images jpeg de la table "), noRowsInBase};
    case Directive::ResizeBitmapInDataBase:
    case Directive::ResizeBitmapInWhiteRect:
        return {QStringLiteral("Redimensionne les images Bitmap de la table "), noRowsInTable};
    default:
        return {QStringLiteral("Conversion des images Bitmap en Jpeg de la table "), noRowsInTable};
    }
}

// "0", "-5" and "abc" all throw, so a resize never gets a zero or negative box.
int positiveNumber(const QString& text) {
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number <= 0)
        throw base::AppError(QStringLiteral("« %1 » n'est pas une dimension").arg(text));
    return number;
}

} // namespace

bool RunImageAction(db::SqliteConnection& connection, const ScriptLine& line, const QString& imagesDir,
                    UpdateLog& log) {
    const Directive directive = line.directive;
    const bool resize =
        directive == Directive::ResizeBitmapInDataBase || directive == Directive::ResizeBitmapInWhiteRect;
    const bool convert = directive == Directive::ConvertBitmapToJpegInDataBase;
    const QStringList arguments = QuotedArguments(line.text);
    // Resizing takes table, field, width and height; converting takes table and field; extracting
    // takes table, field and a file-name prefix. Extra arguments are ignored.
    const int wanted = resize ? 4 : convert ? 2 : 3;
    if (arguments.size() < wanted)
        throw base::AppError(QStringLiteral("arguments manquants"));
    const QString table = arguments[0];
    const QString field = arguments[1];
    const ActionText text = textOf(directive);
    const int width = resize ? positiveNumber(arguments[2]) : 0;
    const int height = resize ? positiveNumber(arguments[3]) : 0;

    log.write(QStringLiteral("OPTIMISATION:") + text.title + table);
    if (!resize && !convert)
        QDir().mkpath(imagesDir);

    // Every row is read first; the rows are then changed in one transaction, so that a run stopped
    // half-way leaves the table as it was (the files already written are harmless copies).
    QList<std::pair<qint64, QByteArray>> rows;
    db::SqliteStatement read = connection.prepareNative(
        QStringLiteral("SELECT Id, %1 FROM %2").arg(quotedName(field), quotedName(table)));
    while (read.step())
        rows.append({read.intValue(0), read.value(1).toByteArray()});
    // Ends the read statement before the transaction and the updates start.
    read = db::SqliteStatement();
    // An empty table is not a failure: it is logged and reported as success.
    if (rows.isEmpty()) {
        log.write(text.noRows);
        return true;
    }

    db::Transaction transaction(connection);
    db::SqliteStatement write = connection.prepareNative(
        QStringLiteral("UPDATE %1 SET %2=? WHERE Id=?").arg(quotedName(table), quotedName(field)));
    // One prepared UPDATE reused for every row, reset before each new binding.
    const auto store = [&write](qint64 id, const QVariant& value) {
        write.reset();
        write.bind(1, value);
        write.bind(2, id);
        write.run();
    };
    bool ok = true;
    for (const auto& [id, bytes] : rows) {
        // Rows with no stored picture are left alone and produce no log line.
        if (bytes.isEmpty())
            continue;
        const QString idText = QString::number(id);
        const QString file =
            imagesDir + (resize || convert ? QString() : arguments[2]) + idText + QStringLiteral(".jpg");
        try {
            switch (directive) {
            case Directive::ExtractImageToJpeg:
            case Directive::ExtractImageToJpegCopy:
                log.write(QStringLiteral("Conversion de l'image : ") + file);
                // An existing file is kept, not rewritten; ExtractImageToJpeg still clears the
                // field, while the Copy variant leaves the database untouched.
                if (!QFileInfo::exists(file))
                    imaging::SaveBitmapToJpegFile(storedPicture(bytes), file, 100);
                if (directive == Directive::ExtractImageToJpeg)
                    store(id, QVariant());
                break;
            case Directive::ExtractJpegImage:
                log.write(QStringLiteral("Extraction de l'image : ") + file);
                // The stored bytes are copied to the file unchanged, then the field is cleared.
                writeWhole(file, bytes);
                store(id, QVariant());
                break;
            case Directive::ResizeBitmapInDataBase:
            case Directive::ResizeBitmapInWhiteRect:
                log.write(QStringLiteral("Redimensionnement de l'image : ") + idText +
                          QStringLiteral(".jpg"));
                store(id, imaging::BitmapToBmp(fitted(storedPicture(bytes), width, height,
                                                      directive == Directive::ResizeBitmapInWhiteRect)));
                break;
            default:
                log.write(QStringLiteral("Conversion de l'image : ") + idText + QStringLiteral(".jpg"));
                store(id, imaging::EncodeJpeg(storedPicture(bytes), 100));
                break;
            }
        } catch (const base::AppError& error) {
            log.write(QStringLiteral(" (error : ") + error.text() + QLatin1Char(')'));
            ok = false;
            // The first failing picture ends the loop; rows after it are not processed.
            break;
        }
    }
    // Committed even after a failure, so rows changed before it keep their changes.
    transaction.commit();
    if (ok)
        log.write(QString());
    return ok;
}

} // namespace maintenance
