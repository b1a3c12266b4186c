// A LIKE scan with the program's case-blind comparison against the sqlite3 shell's own LIKE on the same
// contracts, in paired runs. See README.md.
#include "BenchTools.h"

#include "db/engine/JetDialect.h"
#include "db/engine/SqliteConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

constexpr double MaximumRatio = 1.2;
const QString Statement =
    QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Title LIKE '%an%' OR Detail LIKE '%contrat%'");

void say(const QString& text) {
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Times {
    double real = 0;
    double processor = 0; // user and system time
};

// The shell's own times for the statement (".timer on", which reports statements read from its input),
// and its answer.
Times shellRun(const QString& database, qint64& count) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".timer on"), database});
    shell.write((Statement + QStringLiteral(";\n")).toUtf8());
    shell.closeWriteChannel();
    if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
        throw std::runtime_error("le shell sqlite3 a échoué");
    const QString out = QString::fromUtf8(shell.readAllStandardOutput());
    static const QRegularExpression timer(
        QStringLiteral("Run Time: real ([0-9.]+) user ([0-9.]+) sys ([0-9.]+)"));
    const QRegularExpressionMatch match = timer.match(out);
    if (!match.hasMatch())
        throw std::runtime_error("le shell sqlite3 n'a pas donné son temps");
    count = out.section(QLatin1Char('\n'), 0, 0).trimmed().toLongLong();
    return {match.captured(1).toDouble(), match.captured(2).toDouble() + match.captured(3).toDouble()};
}

double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

Times ourRun(db::SqliteConnection& connection, qint64& count) {
    QElapsedTimer timer;
    timer.start();
    const double processor = processorSeconds();
    db::SqliteStatement statement = connection.prepare(Statement);
    statement.step();
    count = statement.intValue(0);
    return {double(timer.nsecsElapsed()) / 1e9, processorSeconds() - processor};
}

int measure(const QString& dataDir, int runs) {
    const QString database = dataDir + QStringLiteral("/Data/Access/CONTRACT.MDB");
    if (!QFileInfo(database).isFile())
        throw std::runtime_error("pas de base dans le dossier de données");
    db::SqliteConnection connection;
    connection.open(database);
    say(QStringLiteral("statement: %1\nas the engine runs it: %2")
            .arg(Statement, db::jet::translate(Statement)));

    // One run of each first, so that both read the file from the system's cache.
    qint64 ours = 0, theirs = 0;
    ourRun(connection, ours);
    shellRun(database, theirs);
    if (ours != theirs)
        throw std::runtime_error(
            QStringLiteral("réponses différentes : %1 et %2").arg(ours).arg(theirs).toStdString());

    QList<double> ourReal, shellReal, realRatios, ourProcessor, shellProcessor, ratios;
    for (int i = 0; i < runs; ++i) {
        const Times shell = shellRun(database, theirs);
        const Times our = ourRun(connection, ours);
        ourReal << our.real;
        shellReal << shell.real;
        realRatios << our.real / shell.real;
        ourProcessor << our.processor;
        shellProcessor << shell.processor;
        ratios << our.processor / std::max(shell.processor, 1e-6);
    }
    const double ratio = median(ratios);
    say(QStringLiteral("rows counted: %1").arg(ours));
    say(QStringLiteral(
            "processor time: sqlite3 shell's LIKE median %1 (its own timer), program's LIKE median %2, "
            "over %3 paired runs")
            .arg(bench::seconds(median(shellProcessor)), bench::seconds(median(ourProcessor)))
            .arg(runs));
    say(QStringLiteral("processor time ratio: median %1 (target: at most %2), best %3, worst %4")
            .arg(ratio, 0, 'f', 2)
            .arg(MaximumRatio)
            .arg(*std::min_element(ratios.begin(), ratios.end()), 0, 'f', 2)
            .arg(*std::max_element(ratios.begin(), ratios.end()), 0, 'f', 2));
    say(QStringLiteral("elapsed time: shell median %1, program median %2, ratio median %3 (no target: it "
                       "counts the other work of the machine)")
            .arg(bench::seconds(median(shellReal)), bench::seconds(median(ourReal)))
            .arg(median(realRatios), 0, 'f', 2));
    return ratio <= MaximumRatio ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QString dataDir;
    int runs = 11;
    const QStringList args = application.arguments().mid(1);
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--data-dir"))
            dataDir = args[i + 1];
        else if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
    }
    if (dataDir.isEmpty() || args.size() % 2 != 0) {
        std::fprintf(stderr, "usage : bench_engine_like --data-dir DOSSIER [--runs N]\n");
        return 2;
    }
    try {
        return measure(dataDir, runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
