/*
 * Writes and empties the maintenance history table through the caller's connection.
 */
#include "maintenance/BackupHistory.h"

#include "base/Clock.h"
#include "base/DateText.h"
#include "db/engine/SqliteConnection.h"

namespace maintenance {

void AddBackupHistory(db::SqliteConnection& connection, const QString& description, const QString& path) {
    const QDateTime now = base::clock::now();
    db::SqliteStatement insert = connection.prepareNative(
        QStringLiteral("INSERT INTO BACKUP (DateSav, TimeSav, Description, Path) VALUES (?, ?, ?, ?)"));
    insert.bind(1, base::datetext::toIso(now.date()));
    insert.bind(2, now.time().toString(QStringLiteral("HH:mm")));
    // Longer descriptions and paths are stored cut to 128 and 255 characters rather than refused.
    insert.bind(3, description.left(128));
    insert.bind(4, path.left(255));
    insert.run();
}

void PurgeBackupHistory(db::SqliteConnection& connection) {
    // Deletes every row; identifier case does not matter to SQLite, so this is the same table.
    connection.execute(QStringLiteral("DELETE FROM Backup"));
}

} // namespace maintenance
