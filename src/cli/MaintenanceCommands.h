#pragma once

#include <QStringList>

namespace cli {

// "backup FILE": the database, its pictures and attached files archived into FILE (replaced when it
// exists), with its history row.
int backupCommand(const QString& dataDir, const QStringList& args);
// "restore FILE": the database, pictures and attached files replaced by those of the archive FILE.
int restoreCommand(const QString& dataDir, const QStringList& args);
// "compact": the database file rewritten compacted.
int compactCommand(const QString& dataDir, const QStringList& args);

} // namespace cli
