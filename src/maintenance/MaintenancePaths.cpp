/*
 * Derives the file and folder names backups, restores and compactions use from the configured
 * paths and the clock, and clears old work folders.
 */
#include "maintenance/MaintenancePaths.h"

#include "base/Clock.h"
#include "base/FileHelpers.h"
#include "base/Globals.h"

#include <QDir>
#include <QFileInfo>

namespace maintenance {

QString MaintenancePaths::databaseFileName() const {
    return QFileInfo(databaseFile).fileName();
}

QString BackupFolder(const QString& configured, const QString& dataDir) {
    // A blank setting, one in Windows form, or a folder that does not exist falls back to
    // DataDir's Backup/.
    if (!configured.trimmed().isEmpty() && !base::IsWindowsPath(configured)) {
        QString folder = base::FolderFromSetting(configured, dataDir);
        if (QDir(folder).exists())
            return folder;
    }
    return base::withSlash(dataDir) + QStringLiteral("Backup/");
}

QString CompactionTemporary(const QString& databaseFile) {
    const QFileInfo info(databaseFile);
    QString name = info.fileName();
    // contracts.v2.db gives contracts~.v2.db; a name without a dot, db, gives db~.
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        name += QLatin1Char('~');
    else
        name.insert(dot, QLatin1Char('~'));
    return base::withSlash(info.path()) + name;
}

QString ProposedBackupName(const QString& backupFolder) {
    return base::withSlash(backupFolder) + QStringLiteral("CONTRACT_ACCESS_BACKUP_") +
           base::clock::today().toString(QStringLiteral("dd_MM_yyyy")) + QStringLiteral(".bkp");
}

QString DossierDeletionBackupName(const QString& dataDir) {
    const QString stem = base::withSlash(dataDir) + QStringLiteral("Backup/DEL_FILE_BACKUP_") +
                         base::clock::now().toString(QStringLiteral("dd_MM_yyyy_HH_mm_ss_"));
    QString name = stem + QStringLiteral(".bkp");
    // A second backup within the same second gets _2: ..._30_2.bkp, then _3 and on.
    for (int number = 2; QFileInfo::exists(name); ++number)
        name = stem + QString::number(number) + QStringLiteral(".bkp");
    return name;
}

void RemoveStaleWorkFolders(const QString& workFolder) {
    // A folder last modified over twelve hours ago is removed with its contents.
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-12 * 3600);
    const QFileInfoList folders =
        QDir(workFolder).entryInfoList({QStringLiteral("backup-*"), QStringLiteral("restore-*")}, QDir::Dirs);
    for (const QFileInfo& folder : folders)
        if (folder.lastModified() < limit)
            QDir(folder.absoluteFilePath()).removeRecursively();
}

} // namespace maintenance
