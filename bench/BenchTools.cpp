/*
 * Shared helpers for the benchmark programs: option reading, timing (wall clock as best of N,
 * process processor time, medians), memory read from /proc, and running the sqlite3 shell. The
 * shell is run either capturing its output and its ".timer" figures or with that output discarded.
 * Failures to measure are thrown as std::runtime_error, which runGuarded turns into exit code 2.
 * The formatting helpers give the fixed-precision figures the benchmarks print.
 */
#include "BenchTools.h"

#include "db/engine/SqliteConnection.h"
#include "db/engine/SqliteStatement.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace bench {

void say(const QString& text) {
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

bool readOptions(const QStringList& args, Options& options, const char* usage,
                 const std::function<bool(const QStringList& args, int& i)>& extra) {
    bool known = true;
    // Stops at the first option recognised neither here nor by extra. A flag at the end with no
    // value falls through to extra, so without extra it counts as unknown. A runs value below 1 or
    // not a number becomes 1: "--runs abc" gives 1.
    for (int i = 0; i < args.size() && known; ++i) {
        if (args[i] == QLatin1String("--data-dir") && i + 1 < args.size())
            options.dataDir = args[++i];
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            options.runs = std::max(1, args[++i].toInt());
        else
            known = extra && extra(args, i);
    }
    if (known && !options.dataDir.isEmpty())
        return true;
    std::fprintf(stderr, "Usage : %s\n", usage);
    return false;
}

void drawOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int runGuarded(const std::function<int()>& benchmark) {
    try {
        return benchmark();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    // Sorts its own copy. An odd count takes the middle value and an even count averages the two
    // middles: {4,1,3,2} sorts to 1,2,3,4 and gives (2+3)/2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double processorSeconds() {
    timespec now{};
    // CLOCK_PROCESS_CPUTIME_ID counts the processor time of every thread of this process, so time
    // spent waiting is left out.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

Times shellTimes(const QString& shellOutput) {
    static const QRegularExpression timer(
        QStringLiteral("Run Time: real ([0-9.]+) user ([0-9.]+) sys ([0-9.]+)"));
    const QRegularExpressionMatch match = timer.match(shellOutput);
    if (!match.hasMatch())
        throw std::runtime_error("le shell sqlite3 n'a pas donné son temps");
    // Processor time is user plus sys: "user 0.40 sys 0.05" gives 0.45.
    return {match.captured(1).toDouble(), match.captured(2).toDouble() + match.captured(3).toDouble()};
}

QString runShell(const QStringList& arguments, const QString& input) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), arguments);
    shell.write(input.toUtf8());
    shell.closeWriteChannel();
    // Waits ten minutes at most (600000 ms); a timeout or a nonzero exit throws with the shell's
    // standard error in the message.
    if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
        throw std::runtime_error("le shell sqlite3 a échoué : " +
                                 QString::fromUtf8(shell.readAllStandardError()).toStdString());
    return QString::fromUtf8(shell.readAllStandardOutput());
}

qint64 residentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // "VmRSS:   12345 kB" leaves "12345" once the label and unit are stripped, then times 1024
        // gives 12641280 bytes.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

double bestOf(int runs, const std::function<void()>& work) {
    // With zero or fewer runs the loop never runs and the maximum double is returned.
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

QStringList withProgramExtension(const QString& programDir, const QStringList& shellArguments) {
    // -cmd makes the shell run the .load before anything else it is given, so the extension's
    // functions exist when the statement runs.
    return QStringList{QStringLiteral("-cmd"),
                       QStringLiteral(".load ") + programDir + QStringLiteral("/contrats_sqlite.so")} +
           shellArguments;
}

QString databaseIn(const QString& dataDir) {
    const QString database = dataDir + QStringLiteral("/Data/Access/CONTRACT.MDB");
    if (!QFileInfo(database).isFile())
        throw std::runtime_error("pas de base dans le dossier de données");
    return database;
}

QString sqliteShell() {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        throw std::runtime_error("le shell sqlite3 est introuvable (paquet sqlite3)");
    return shell;
}

void runQuietly(const QString& program, const QStringList& arguments) {
    QProcess process;
    // Only standard output is discarded; standard error is kept so a failure can quote it.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // A crash counts as a failure, as do a nonzero exit code and a ten-minute timeout.
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error((program + QStringLiteral(" a échoué : ") +
                                  QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
}

QString seconds(double value) {
    return QStringLiteral("%1 s").arg(value, 0, 'f', 3);
}

QString megabytes(qint64 bytes) {
    return QStringLiteral("%1 MB").arg(double(bytes) / 1e6, 0, 'f', 1);
}

std::pair<int, int> largestDossier(db::SqliteConnection& connection) {
    // Groups contracts by dossier and keeps the one with the highest count; an empty CONTRACT
    // table yields no row, hence the throw.
    db::SqliteStatement statement = connection.prepareNative(
        QStringLiteral("SELECT Id_File, COUNT(*) FROM CONTRACT GROUP BY Id_File ORDER BY 2 DESC LIMIT 1"));
    if (!statement.step())
        throw std::runtime_error("la base ne contient aucun contrat : lancez d'abord contrats-cli fixture");
    return {int(statement.intValue(0)), int(statement.intValue(1))};
}

} // namespace bench
