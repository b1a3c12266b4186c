/*
 * Compacts the live database: an exclusive-hold copy beside it is verified, then renamed over it.
 */
#include "maintenance/BackupHistory.h"
#include "maintenance/DatabaseFiles.h"
#include "maintenance/Maintenance.h"

#include "base/AppError.h"
#include "db/engine/SqliteConnection.h"

#include <QFile>

namespace maintenance {

void CompactDatabase(db::SqliteConnection& connection, const MaintenancePaths& paths, Progress& progress) {
    progress.setTask(QStringLiteral("Compactage de la base"));
    progress.step(QStringLiteral("Quelques instants, SVP ..."), 0);
    const QString databaseFile = paths.databaseFile;
    const QString temporary = CompactionTemporary(databaseFile);
    AddBackupHistory(connection, CompactionDescription, databaseFile);
    // The program's own connection would otherwise make the exclusive hold fail.
    connection.close();
    try {
        {
            ExclusiveDatabase exclusive(databaseFile);
            WriteSnapshot(exclusive.connection(), temporary, &progress);
            VerifyDatabase(temporary);
            exclusive.release();
        }
        ReplaceDatabaseFile(temporary, databaseFile);
    } catch (...) {
        QFile::remove(temporary);
        connection.open(databaseFile);
        throw;
    }
    connection.open(databaseFile);
}

} // namespace maintenance
