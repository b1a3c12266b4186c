#pragma once

#include <QString>

namespace maintenance {

// Where the maintenance commands read and write. Folders end with "/".
struct MaintenancePaths {
    QString databaseFile; // the live database file, reached only through this path
    QString databaseDir;  // holds Images/ and Files/
    QString dataDir;      // holds Backup/, the working folder of backups and restores
    QString backupFolder; // where the file dialogs open and archives are proposed

    QString imagesDir() const { return databaseDir + QStringLiteral("Images/"); }
    QString filesDir() const { return databaseDir + QStringLiteral("Files/"); }
    QString workFolder() const { return dataDir + QStringLiteral("Backup/"); }
    // The last part of the configured path: the database's name inside an archive.
    QString databaseFileName() const;
};

// The backup folder: the configured one when that folder exists, else DataDir + "Backup/".
QString BackupFolder(const QString& configured, const QString& dataDir);

// The compaction's temporary file beside the database: the first "." of the file name (never of a folder)
// becomes "~."; a name without a "." gets "~" at its end, so that it never names the database itself.
QString CompactionTemporary(const QString& databaseFile);

// The name the backup command proposes: backup folder + "CONTRACT_ACCESS_BACKUP_dd_mm_yyyy.bkp".
QString ProposedBackupName(const QString& backupFolder);

// The automatic backup made before a dossier is deleted: DataDir + "Backup/DEL_FILE_BACKUP_" + day, month,
// year, hours, minutes and seconds + "_.bkp". An earlier backup is never replaced: a name that exists
// gets a number before its extension.
QString DossierDeletionBackupName(const QString& dataDir);

// Removes the private folders that backups and restores left in the work folder when they were stopped
// (a killed process, a power cut), once they are old enough not to belong to a run of another copy.
void RemoveStaleWorkFolders(const QString& workFolder);

} // namespace maintenance
