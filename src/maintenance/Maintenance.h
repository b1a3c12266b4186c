#pragma once

#include "maintenance/MaintenancePaths.h"
#include "maintenance/Progress.h"
#include "maintenance/UpdateCallers.h"

#include <QString>

namespace db {
class SqliteConnection;
}

namespace maintenance {

// The three maintenance runs on the program's connection. Each throws AppError with the French text to
// show when it fails; the connection is open again at its end whatever happened.

// Packs a snapshot of the database (the journal's content included) under the database's file name, the
// files of Images/ and the "*.f" files of Files/ into a cabinet, written aside and then moved to the
// archive's name (an existing archive replaced). The history row is written first, so that the archive
// holds it; it stays when the backup fails.
void BackupDatabase(db::SqliteConnection& connection, const MaintenancePaths& paths, const QString& archive,
                    const QString& description, Progress& progress);

// Replaces the database, the "*.jpg" of Images/ and the "*.f" of Files/ with an archive's. The connection
// must hold no open dataset: it is closed during the restore. The archive is checked and extracted into a
// private folder first (base names only; unusable names, a missing, foreign or damaged database refused);
// the live files change only once all of that succeeded and no other copy of the program has the
// database open. A restored database older than the program is brought up to date by the program's
// update script (what became of it is returned), then gets its history row.
UpdateRun RestoreDatabase(db::SqliteConnection& connection, const MaintenancePaths& paths,
                          const QString& archive, Progress& progress);

// Settles what a restore stopped by force (a killed process, a power cut) left: the pictures and files it
// had replaced get their old contents back when the database was not swapped yet, and lose them when it
// was. Called before the database is opened; does nothing while a restore runs.
void FinishInterruptedRestore(const MaintenancePaths& paths);

// Rewrites the database file compacted: a copy made under the database's exclusive hold is verified and
// then renamed over it. Refused while another copy of the program has the database open. The connection
// must hold no open dataset.
void CompactDatabase(db::SqliteConnection& connection, const MaintenancePaths& paths, Progress& progress);

} // namespace maintenance
