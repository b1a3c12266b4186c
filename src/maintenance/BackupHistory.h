#pragma once

#include <QString>

namespace db {
class SqliteConnection;
}

namespace maintenance {

inline const QString BackupDescription = QStringLiteral("Sauvagarde de la base de données");
inline const QString RestoreDescription = QStringLiteral("Restauration de la base de données");
inline const QString CompactionDescription = QStringLiteral("Compactage de la base de données");
inline const QString DossierDeletionBackupDescription =
    QStringLiteral("Sauvagarde automatique (suppression d'un dossier)");

// One row of the BACKUP history: today's date, the time as "hh:mm", the description and the file.
void AddBackupHistory(db::SqliteConnection& connection, const QString& description, const QString& path);

// Empties the history.
void PurgeBackupHistory(db::SqliteConnection& connection);

} // namespace maintenance
