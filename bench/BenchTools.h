#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace db {
class SqliteConnection;
}

namespace bench {

// One line of figures on standard output, flushed so that a long run shows its progress.
void say(const QString& text);

// The options every benchmark of a data folder takes: --data-dir DIR (required) and --runs N.
struct Options {
    QString dataDir;
    int runs = 5;
};
// Reads them into options; an option of the benchmark's own goes to extra, given the arguments and the
// option's position, which it moves past any value it reads; it returns false for an option it does not
// know. When an option is unknown or lacks its value, or when no data folder is given, prints "Usage : "
// and usage on standard error and returns false.
bool readOptions(const QStringList& args, Options& options, const char* usage,
                 const std::function<bool(const QStringList& args, int& i)>& extra = {});

// Windows are drawn in memory, as they would be on a screen, unless a platform is chosen: the benchmarks
// that show windows need no screen.
void drawOffscreen();

// Runs the benchmark and returns its exit code; an exception is a failure to measure: its message on
// standard error, exit code 2.
int runGuarded(const std::function<int()>& benchmark);

double median(QList<double> values);

// Processor time of this process, user and system, in seconds.
double processorSeconds();

// The elapsed and processor times of a run.
struct Times {
    double real = 0;
    double processor = 0; // user and system time
};
// The times the sqlite3 shell's ".timer on" reports in its output; throws std::runtime_error when there are
// none.
Times shellTimes(const QString& shellOutput);
// Runs the sqlite3 shell with the given arguments and standard input; returns its standard output. Throws
// std::runtime_error when it fails.
QString runShell(const QStringList& arguments, const QString& input);

// Resident memory of this process (VmRSS of /proc/self/status), in bytes; -1 when unreadable.
qint64 residentBytes();

// The shortest of several runs of the work, in seconds.
double bestOf(int runs, const std::function<void()>& work);

// Arguments that make the sqlite3 shell load the program's extension (from the program folder) before the
// others, for statements that sort or compare text by the program's rules, as the program does.
QStringList withProgramExtension(const QString& programDir, const QStringList& shellArguments);

// The database file of a data folder; throws std::runtime_error when there is none.
QString databaseIn(const QString& dataDir);

// The sqlite3 shell's path; throws std::runtime_error when it is not installed.
QString sqliteShell();

// Runs a program with its standard output thrown away; throws std::runtime_error when it fails.
void runQuietly(const QString& program, const QStringList& arguments);

// The dossier with the most contracts: its Id and its number of contracts. Throws std::runtime_error when
// the database holds no contract.
std::pair<int, int> largestDossier(db::SqliteConnection& connection);

QString seconds(double value);   // "0.123 s"
QString megabytes(qint64 bytes); // "12.3 MB"

} // namespace bench
