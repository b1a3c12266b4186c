/*
 * Gathers what a CONTRACTFILE row records about a file (name, type name, size text, icon) and
 * keeps each attached file as a single-member cabinet archive whose path the data module derives
 * from the row's Id. AttachFile re-points the ContractFile dataset at the contract, posts the row
 * first and only then writes the archive, removing the row again when writing fails. The three
 * extraction functions read the archive for a given Id into the user's temporary copies folder,
 * into a path the user picks, or into a given target. The stored name and type are read by their
 * own statement rather than through the dataset.
 */
#include "contracts/ContractFiles.h"

#include "base/AppError.h"
#include "base/Globals.h"
#include "base/UserDialogs.h"
#include "contracts/Cabinet.h"
#include "db/TDataModule1.h"
#include "db/engine/SqliteConnection.h"
#include "imaging/Bitmap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>

namespace contracts {

namespace {

// Side in pixels of every icon image drawn here, themed or generic.
constexpr int IconSide = 32;

// Paths shown in messages use the platform's separators.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// "IMPOSSIBLE D'EXECUTER CE FICHIER !" and the like, with the archive that is gone.
QString missingArchiveText(const QString& heading, const QString& archive) {
    return heading + QStringLiteral("\r\rLe fichier \"") + shown(archive) +
           QStringLiteral("\" a sans doute été supprimé manuellement et n'est plus accessible.");
}

// The two CONTRACTFILE columns the extraction functions need from a row.
struct StoredFile {
    QString fileName;
    QString fileType;
};

// Read beside the grid's dataset, which keeps its current row.
StoredFile storedFile(db::TDataModule1& module, qint64 fileId) {
    db::SqliteStatement row = module.connection().prepareNative(
        QStringLiteral("SELECT FileName, FileType FROM CONTRACTFILE WHERE Id=?"));
    row.bindInt(1, fileId);
    // No row for this Id means the file was deleted since the grid was loaded; the AppError stops
    // callers before they touch the archive.
    if (!row.step())
        throw base::AppError(
            QStringLiteral("Ce fichier n'existe plus : il a sans doute été supprimé depuis un "
                           "autre poste."));
    return {row.textValue(0), row.textValue(1)};
}

// The stored name reduced to a name of the temporary folder, whatever the row holds.
QString plainName(const QString& fileName) {
    // The cut is the last separator of either kind, or -1 when there is none: "C:\docs\a.pdf"
    // gives "a.pdf", "plan.pdf" stays whole, and "docs/" gives an empty name that becomes
    // "fichier". The names "." and ".." would name the folder itself or its parent.
    const qsizetype cut =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const QString name = fileName.mid(cut + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("fichier");
    return name;
}

QImage onWhite(const QIcon& icon) {
    // RGB32 has no alpha channel, so the transparent parts of the icon end up white.
    QImage image(IconSide, IconSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    icon.paint(&painter, image.rect());
    return image;
}

QImage genericIcon() {
    QImage image(IconSide, IconSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The program's own icon is loaded from disk on each call and scaled to the 32 x 32 square by
    // drawImage.
    const QImage drawn(base::globals().programDir + QStringLiteral("icons/32/tree_17.png"));
    QPainter painter(&image);
    if (!drawn.isNull()) {
        painter.drawImage(image.rect(), drawn);
    } else {
        // A blank sheet with a folded corner, when even the program's icon is missing.
        painter.setPen(Qt::darkGray);
        painter.drawPolygon(
            QPolygon({QPoint(6, 2), QPoint(20, 2), QPoint(26, 8), QPoint(26, 29), QPoint(6, 29)}));
    }
    return image;
}

} // namespace

QString FileSizeText(qint64 bytes) {
    // Integer division truncates and negative sizes count as 0: 1999 bytes give "1 Ko" and 999
    // give "0 Ko".
    return QString::number(std::max<qint64>(bytes, 0) / 1000) + QStringLiteral(" Ko");
}

QString FileTypeName(const QString& path) {
    // The type follows the name, as the desktop's file manager shows it; a name without an extension
    // is recognised by its content.
    const QMimeDatabase types;
    // The suffix is the text after the last dot: "report.tar.gz" gives "gz", "README" gives an
    // empty suffix.
    const QString suffix = QFileInfo(path).suffix();
    const QMimeType type = types.mimeTypeForFile(path, suffix.isEmpty() ? QMimeDatabase::MatchContent
                                                                        : QMimeDatabase::MatchExtension);
    // The default type is the one for unrecognised binary data, so such files fall through:
    // "plan.xyz" gives "XYZ file", a name without an extension "Fichier".
    if (type.isValid() && !type.isDefault() && !type.comment().isEmpty())
        return type.comment();
    return suffix.isEmpty() ? QStringLiteral("Fichier") : suffix.toUpper() + QStringLiteral(" file");
}

QImage FileTypeIcon(const QString& path) {
    // Themed icons need the program's graphical session; the command-line tool uses the generic one.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        // The exact type's themed icon is preferred, then its generic family's; when neither
        // exists the program's icon is used.
        const QIcon themed = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
        if (!themed.isNull())
            return onWhite(themed);
    }
    return genericIcon();
}

FileFacts DescribeFile(const QString& path) {
    const QFileInfo file(path);
    // A missing file reports a size of 0, so "0 Ko".
    return {file.fileName(), FileTypeName(path), FileSizeText(file.exists() ? file.size() : 0),
            FileTypeIcon(path)};
}

void LoadFiles(db::TDataModule1& module, qint64 contractId) {
    db::Dataset& rows = module.ContractFile;
    // The dataset is closed before its WHERE line changes so that reopening runs the new filter.
    rows.close();
    rows.replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE Id_Ref=%1").arg(contractId));
    rows.open();
}

qint64 AttachFile(db::TDataModule1& module, int dossierId, qint64 contractId, const QString& path) {
    // Checked first, so nothing is posted for a missing path or a folder.
    if (!QFileInfo(path).isFile())
        throw base::AppError(QStringLiteral("Fichier \"%1\" introuvable.").arg(shown(path)));
    const FileFacts facts = DescribeFile(path);
    // The dataset is re-pointed at this contract before the row is appended to it.
    LoadFiles(module, contractId);
    db::Dataset& rows = module.ContractFile;
    rows.append();
    rows.setValue(QStringLiteral("Id_File"), dossierId);
    rows.setValue(QStringLiteral("Id_Ref"), contractId);
    rows.setValue(QStringLiteral("FileName"), facts.fileName);
    rows.setValue(QStringLiteral("FileType"), facts.fileType);
    rows.setValue(QStringLiteral("FileSize"), facts.fileSize);
    rows.setValue(QStringLiteral("Remark"), QString());
    rows.setValue(QStringLiteral("FileIcon"), imaging::BitmapToBmp(imaging::ToWorkingFormat(facts.icon)));
    rows.post();
    // The Id exists only once the row is posted, and the archive's path is derived from it.
    const qint64 id = rows.currentKey();
    const QString archive = module.attachedFilePath(id);
    try {
        // The archive's folder is created when it does not exist yet.
        QDir().mkpath(QFileInfo(archive).absolutePath());
        // The archive is built straight from the chosen file: no working copy in the shared folder.
        WriteSingleFileCabinet(archive, path, facts.fileName);
    } catch (...) {
        // A row without its archive is not kept; its deletion takes what was written of the archive.
        try {
            // The row is removed only if it can still be found; an AppError raised by the removal
            // is dropped.
            if (rows.locateKey(id))
                rows.remove();
        } catch (const base::AppError&) {
            // The archive's own error is the one the user needs to read.
        }
        // The archive's original exception reaches the caller.
        throw;
    }
    return id;
}

QString OpenedCopiesFolder() {
    // Slashes are removed so the user name cannot add a folder level; an empty or unset USER gives
    // "utilisateur". With a temporary folder "/tmp" and user "ana" the folder is
    // "/tmp/contrats-ouverts-ana".
    QString user = qEnvironmentVariable("USER");
    user.remove(QLatin1Char('/'));
    const QString folder = QDir::tempPath() + QStringLiteral("/contrats-ouverts-") +
                           (user.isEmpty() ? QStringLiteral("utilisateur") : user);
    if (!QDir().mkpath(folder))
        throw base::AppError(QStringLiteral("Impossible de créer le dossier « %1 ».").arg(shown(folder)));
    // Owner-only access is set again on each call; the result is not checked.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

QString ExtractFileCopy(db::TDataModule1& module, qint64 fileId) {
    const QString archive = module.attachedFilePath(fileId);
    // A missing archive is reported to the user and yields an empty path instead of an exception.
    if (!QFileInfo(archive).isFile()) {
        base::dialogs().message(
            base::MessageKind::Error,
            missingArchiveText(QStringLiteral("IMPOSSIBLE D'EXECUTER CE FICHIER !"), archive));
        return {};
    }
    // storedFile throws when the row is gone; plainName keeps the target directly inside the
    // copies folder.
    const QString target =
        OpenedCopiesFolder() + QLatin1Char('/') + plainName(storedFile(module, fileId).fileName);
    if (QFileInfo::exists(target)) {
        // Earlier copies are left read-only, so write permission is given back first to let the
        // removal succeed.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        if (!QFile::remove(target))
            throw base::AppError(
                QStringLiteral("Impossible de remplacer la copie « %1 » : elle est peut-être encore ouverte.")
                    .arg(shown(target)));
    }
    CabinetReader(archive).extractFirst(target);
    // The fresh copy is made read-only for every class of user.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    return target;
}

void SaveFileAs(db::TDataModule1& module, qint64 fileId, const imaging::AskSavePath& askPath) {
    const QString archive = module.attachedFilePath(fileId);
    if (!QFileInfo(archive).isFile()) {
        base::dialogs().message(
            base::MessageKind::Error,
            missingArchiveText(QStringLiteral("IMPOSSIBLE DE TROUVER CE FICHIER !"), archive));
        return;
    }
    const StoredFile file = storedFile(module, fileId);
    const QString suffix = QFileInfo(file.fileName).suffix();
    // The filter is the stored type name, "|*" and the extension: type "PDF document" with name
    // "a.pdf" gives "PDF document|*.pdf", and a name without an extension gives just "|*".
    const QString chosen = askPath(
        {QStringLiteral("Enregistrer sous ..."),
         file.fileType + QStringLiteral("|*") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix),
         suffix, plainName(file.fileName)});
    // An empty path means the user cancelled the dialog.
    if (chosen.isEmpty())
        return;
    // Only an existing file triggers the question; refusing leaves it untouched.
    if (QFileInfo::exists(chosen) &&
        !base::dialogs().confirm(QStringLiteral("Souhaitez-vous remplacer le fichier ") + shown(chosen) +
                                 QStringLiteral(" existant.")))
        return;
    CabinetReader(archive).extractFirst(chosen);
}

void ExtractFileTo(db::TDataModule1& module, qint64 fileId, const QString& target) {
    // Called for its check alone: a row deleted elsewhere throws AppError before the archive is
    // looked at, and the result is discarded.
    storedFile(module, fileId);
    const QString archive = module.attachedFilePath(fileId);
    // Unlike ExtractFileCopy and SaveFileAs, a missing archive is an exception here, with no
    // message shown.
    if (!QFileInfo(archive).isFile())
        throw base::AppError(
            missingArchiveText(QStringLiteral("IMPOSSIBLE DE TROUVER CE FICHIER !"), archive));
    CabinetReader(archive).extractFirst(target);
}

bool DeleteFile(db::TDataModule1& module, qint64 fileId) {
    // Refusing returns false and changes nothing.
    if (!base::dialogs().confirm(QStringLiteral("Confirmez-vous la suppression de ce fichier ?")))
        return false;
    db::Dataset& rows = module.ContractFile;
    // A closed dataset or an Id it does not hold removes nothing, yet the result is still true.
    if (rows.isOpen() && rows.locateKey(fileId))
        rows.remove();
    return true;
}

} // namespace contracts
