/*
 * Makes a stored page picture or an attached file ready to be mailed. Each file is checked on
 * disk, copied into the opened-copies folder, and described by an attachment entry plus the icon
 * the dialog shows. A missing file is reported to the user and gives no result. A failed copy or a
 * vanished record throws AppError.
 */
#include "publish/MailDocuments.h"

#include "base/AppError.h"
#include "base/UserDialogs.h"
#include "contracts/ContractFiles.h"
#include "db/TDataModule1.h"
#include "db/engine/SqliteConnection.h"
#include "db/engine/SqliteStatement.h"
#include "publish/MailAttachmentEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace publish {

namespace {

// Returns true only after showing the error, so callers return nullopt without a message of their
// own.
bool told(const QString& stored) {
    if (QFileInfo(stored).isFile())
        return false;
    base::dialogs().message(base::MessageKind::Error,
                            QStringLiteral("IMPOSSIBLE D'ENVOYER CE FICHIER !\r\rLe fichier \"") +
                                QDir::toNativeSeparators(stored) +
                                QStringLiteral("\" a sans doute été supprimé manuellement et n'est plus "
                                               "accessible."));
    return true;
}

} // namespace

QString MailCopyName(const QString& caption) {
    QString name = caption;
    // Each forbidden character becomes "_". For example, "A/B: C?" gives "A_B_ C_".
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, QLatin1Char('_'));
    return name;
}

std::optional<MailDocument> PreparePageMail(const db::TDataModule1& module, qint64 pageId,
                                            const QString& caption) {
    const QString stored = module.pageImagePath(pageId);
    if (told(stored))
        return std::nullopt;
    // A title that would leave no name (or name a folder) still gives a file.
    QString name = MailCopyName(caption).trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("image");
    const QString copy = contracts::OpenedCopiesFolder() + QLatin1Char('/') + name + QStringLiteral(".jpg");
    // An earlier copy under the same name is made writable and removed first, because QFile::copy
    // does not overwrite an existing file.
    if (QFileInfo::exists(copy)) {
        QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner);
        QFile::remove(copy);
    }
    if (!QFile::copy(stored, copy))
        throw base::AppError(
            QStringLiteral("Impossible de copier l'image dans « %1 ».").arg(QDir::toNativeSeparators(copy)));
    // The size text is measured from the copy just made. A file entry instead takes its size text
    // from the record.
    const QString entry = MakeAttachmentEntry(pageId, copy, QStringLiteral("Image JPEG"),
                                              contracts::FileSizeText(QFileInfo(copy).size()));
    return MailDocument{entry, contracts::FileTypeIcon(copy)};
}

std::optional<MailDocument> PrepareFileMail(db::TDataModule1& module, qint64 fileId) {
    if (told(module.attachedFilePath(fileId)))
        return std::nullopt;
    // Type, size text and icon are read from the record as stored, not from the extracted copy.
    db::SqliteStatement row = module.connection().prepareNative(
        QStringLiteral("SELECT FileType, FileSize, FileIcon FROM CONTRACTFILE WHERE Id=?"));
    row.bindInt(1, fileId);
    // No row means the record is gone even though its file path was found above.
    if (!row.step())
        throw base::AppError(
            QStringLiteral("Ce fichier n'existe plus : il a sans doute été supprimé depuis un "
                           "autre poste."));
    const QString type = row.textValue(0);
    const QString size = row.textValue(1);
    QImage icon = QImage::fromData(row.value(2).toByteArray());
    const QString copy = contracts::ExtractFileCopy(module, fileId);
    // An empty path from ExtractFileCopy is taken as nothing to send, with no message added here.
    if (copy.isEmpty())
        return std::nullopt;
    // A record whose icon bytes do not decode falls back to FileTypeIcon of an empty name.
    if (icon.isNull())
        icon = contracts::FileTypeIcon(QString());
    return MailDocument{MakeAttachmentEntry(fileId, copy, type, size), icon};
}

} // namespace publish
