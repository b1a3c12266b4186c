#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace db {
class SqliteConnection;
}

namespace bench {

// Resident memory of this process (VmRSS of /proc/self/status), in bytes; -1 when unreadable.
qint64 residentBytes();

// The shortest of several runs of the work, in seconds.
double bestOf(int runs, const std::function<void()>& work);

// Arguments that make the sqlite3 shell load the program's extension (from the program folder) before the
// others, for statements that sort or compare text by the program's rules, as the program does.
QStringList withProgramExtension(const QString& programDir, const QStringList& shellArguments);

// Runs a program with its standard output thrown away; throws std::runtime_error when it fails.
void runQuietly(const QString& program, const QStringList& arguments);

// The dossier with the most contracts: its Id and its number of contracts. Throws std::runtime_error when
// the database holds no contract.
std::pair<int, int> largestDossier(db::SqliteConnection& connection);

QString seconds(double value);   // "0.123 s"
QString megabytes(qint64 bytes); // "12.3 MB"

} // namespace bench
