#pragma once

#include "maintenance/UpdateScript.h"

#include <QString>

namespace maintenance {

// Compares two version texts as numbers, major then minor ("1.4" before "1.34", "2.0" after both); a
// text that cannot be read counts as 0. Negative, zero or positive as a is older, the same or newer.
int CompareVersions(const QString& a, const QString& b);

// What became of the update script that a caller may run.
struct UpdateRun {
    bool ran = false;
    QString script; // the script's path
    UpdateScriptResult result;
    // The French text telling the user that the script did not apply whole, with the log's path; empty
    // when it did or did not run.
    QString warning() const;
};

// After a restore: when the restored database is older than the program and installDir + "Maj/" holds
// the program's script, that script runs without questions and, when it succeeded, the version record
// gets the program's version.
UpdateRun UpdateRestoredDatabase(db::SqliteConnection& connection, const QString& installDir,
                                 const QString& dataDir, const std::function<void(const QString&)>& status);

// The template database installDir + "Data/" + databaseFileName, when there is one: brought up to date
// the same way on a connection of its own, its version read from and written to the column "VAL" of
// OBJECT_VAL_STR when the table has one, else "VALUE". Throws AppError when it cannot be opened.
UpdateRun IsVersionInBD(const QString& installDir, const QString& databaseFileName, const QString& dataDir);

} // namespace maintenance
