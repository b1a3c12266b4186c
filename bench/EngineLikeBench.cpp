// A LIKE scan with the program's case-blind comparison against the sqlite3 shell's own LIKE on the same
// contracts, in paired runs. See README.md.
#include "BenchTools.h"

#include "db/engine/JetDialect.h"
#include "db/engine/SqliteConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

using bench::say;

// The median processor-time ratio, program over shell, may be at most 1.2.
constexpr double MaximumRatio = 1.2;
// The same text goes raw to the shell and through the engine's translation for the program, so it
// must be valid for both.
const QString Statement =
    QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Title LIKE '%an%' OR Detail LIKE '%contrat%'");

// The shell's own times for the statement (".timer on", which reports statements read from its input),
// and its answer.
bench::Times shellRun(const QString& database, qint64& count) {
    const QString out = bench::runShell({QStringLiteral("-cmd"), QStringLiteral(".timer on"), database},
                                        Statement + QStringLiteral(";\n"));
    // The count is the first output line; the line that ".timer on" adds comes after it and is
    // parsed by shellTimes.
    count = out.section(QLatin1Char('\n'), 0, 0).trimmed().toLongLong();
    return bench::shellTimes(out);
}

bench::Times ourRun(db::SqliteConnection& connection, qint64& count) {
    QElapsedTimer timer;
    timer.start();
    // Both clocks start before prepare, so translation and preparation count in the program's
    // time.
    const double processor = bench::processorSeconds();
    db::SqliteStatement statement = connection.prepare(Statement);
    statement.step();
    count = statement.intValue(0);
    return {double(timer.nsecsElapsed()) / 1e9, bench::processorSeconds() - processor};
}

int measure(const QString& dataDir, int runs) {
    const QString database = bench::databaseIn(dataDir);
    db::SqliteConnection connection;
    connection.open(database);
    say(QStringLiteral("statement: %1\nas the engine runs it: %2")
            .arg(Statement, db::jet::translate(Statement)));

    // One run of each first, so that both read the file from the system's cache.
    qint64 ours = 0, theirs = 0;
    // The warm-up also checks that both sides count the same rows before anything is timed.
    ourRun(connection, ours);
    shellRun(database, theirs);
    if (ours != theirs)
        throw std::runtime_error(
            QStringLiteral("réponses différentes : %1 et %2").arg(ours).arg(theirs).toStdString());

    QList<double> ourReal, shellReal, realRatios, ourProcessor, shellProcessor, ratios;
    // Each iteration runs the shell and then the program back to back, so each pair sees similar
    // machine load. Ratios are taken per pair rather than from separate medians.
    for (int i = 0; i < runs; ++i) {
        const bench::Times shell = shellRun(database, theirs);
        const bench::Times our = ourRun(connection, ours);
        ourReal << our.real;
        shellReal << shell.real;
        realRatios << our.real / shell.real;
        ourProcessor << our.processor;
        shellProcessor << shell.processor;
        // The shell's processor time is floored at 1e-6 s, so a zero reading gives a large ratio
        // instead of a division by zero.
        ratios << our.processor / std::max(shell.processor, 1e-6);
    }
    // With the default 11 runs the median is the sixth sorted ratio, one run's own figure.
    const double ratio = bench::median(ratios);
    say(QStringLiteral("rows counted: %1").arg(ours));
    say(QStringLiteral(
            "processor time: sqlite3 shell's LIKE median %1 (its own timer), program's LIKE median %2, "
            "over %3 paired runs")
            .arg(bench::seconds(bench::median(shellProcessor)), bench::seconds(bench::median(ourProcessor)))
            .arg(runs));
    say(QStringLiteral("processor time ratio: median %1 (target: at most %2), best %3, worst %4")
            .arg(ratio, 0, 'f', 2)
            .arg(MaximumRatio)
            .arg(*std::min_element(ratios.begin(), ratios.end()), 0, 'f', 2)
            .arg(*std::max_element(ratios.begin(), ratios.end()), 0, 'f', 2));
    say(QStringLiteral("elapsed time: shell median %1, program median %2, ratio median %3 (no target: it "
                       "counts the other work of the machine)")
            .arg(bench::seconds(bench::median(shellReal)), bench::seconds(bench::median(ourReal)))
            .arg(bench::median(realRatios), 0, 'f', 2));
    // Only the processor-time median decides the exit code; elapsed times are reported only.
    return ratio <= MaximumRatio ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    bench::Options options;
    // Eleven by default, an odd count, unless --runs overrides it.
    options.runs = 11;
    if (!bench::readOptions(application.arguments().mid(1), options,
                            "bench_engine_like --data-dir DOSSIER [--runs N]"))
        return 2;
    return bench::runGuarded([&] { return measure(options.dataDir, options.runs); });
}
