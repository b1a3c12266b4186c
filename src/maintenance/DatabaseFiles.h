#pragma once

#include <QString>

namespace db {
class SqliteConnection;
}

namespace maintenance {

class Progress;

// A consistent copy of the connection's database (what its journal holds included) written to a new file,
// compacted on the way. The target must not exist. progress, when given, is kept alive while the engine
// copies.
void WriteSnapshot(db::SqliteConnection& connection, const QString& target, Progress* progress = nullptr);

// Throws AppError unless the file is a database of this program's engine that opens and passes the
// engine's integrity check (a file of the former format is refused with its own message).
void VerifyDatabase(const QString& path);

// Opens the database for this process alone, or throws AppError when another copy of the program (or
// any other connection) has it open. The connection stays exclusive while the object lives, so that
// nobody writes between the check and the work done through it.
class ExclusiveDatabase {
  public:
    explicit ExclusiveDatabase(const QString& path);
    ~ExclusiveDatabase();
    ExclusiveDatabase(const ExclusiveDatabase&) = delete;
    ExclusiveDatabase& operator=(const ExclusiveDatabase&) = delete;

    db::SqliteConnection& connection();
    // Ends the exclusive hold (before the file is replaced).
    void release();

  private:
    struct Data;
    Data* m_data;
};

// Puts the new file in the place of the database file in one rename (the new file must be in the same
// folder); the journal files of the old one are removed first, so that they are never applied to the
// new one.
void ReplaceDatabaseFile(const QString& newFile, const QString& databaseFile);

// Copies a file to a target beside which it is renamed at the end: the target is either whole or
// untouched. Throws AppError on failure.
void CopyFileWhole(const QString& source, const QString& target);

} // namespace maintenance
