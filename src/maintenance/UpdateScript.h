#pragma once

#include <QString>
#include <functional>

namespace db {
class SqliteConnection;
}

namespace maintenance {

class Progress;

struct UpdateScriptOptions {
    // Offers a backup copy first and deletes the script file after a run without failure.
    bool interactive = false;
    // The caller's one-line status ("Mise à jour (préparation) ...", ...); may be empty.
    std::function<void(const QString&)> status;
    // One step per script line; may be null.
    Progress* progress = nullptr;
    QString dataDir;    // holds Maj.Log and Backup/Maj/
    QString installDir; // holds the former program's Query/ and Stat/ files
};

struct UpdateScriptResult {
    int actions = 0;       // actions run (skipped blocks not counted)
    int failedActions = 0; // actions that logged an error
    // The run stopped before the script's end: a guard that could not be tested, a skipped block
    // without its END line, or the backup copy asked for that could not be made (the script then did
    // not run at all).
    bool stopped = false;
    QString error;   // why it stopped
    QString logPath; // Maj.Log
    bool succeeded() const { return failedActions == 0 && !stopped; }
};

// Runs the update script folder + scriptName on the connection: guarded blocks, their actions, every
// step written to Maj.Log. Every directive acts on the folder of the connection's own file (its
// pictures in Images/ beside the "Access" folder that holds it). A failing action is logged and the
// run goes on; the caller keeps the version record as it was when the result did not succeed. The
// changes are committed together at the end (and before each compaction), so that a run that is
// stopped leaves the database as it was. Throws AppError when the script cannot be read.
UpdateScriptResult RunUpdateScript(db::SqliteConnection& connection, const QString& folder,
                                   const QString& scriptName, const UpdateScriptOptions& options);

// The folder that holds a database's Images/ and Files/: the folder of its file, or the one above when
// that is named "Access".
QString DatabaseFolderOf(const QString& databaseFile);

// The backup copy made before an interactive update: dataDir + "Backup/Maj/" + the file name without its
// last four characters, in upper case, + "_ACCESS_BACKUP_MAJ_" + ddMMyyyyHHmmss + ".bkp".
QString UpdateBackupName(const QString& dataDir, const QString& databaseFile);

} // namespace maintenance
