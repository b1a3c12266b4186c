// The searches on a large dossier: a three-criteria search through the people and company joins against the
// sqlite3 shell on the same translated statement, and the keyword scan on every dossier of the database,
// to see it grow with the number of contracts. See README.md.
#include "BenchTools.h"

#include "contracts/DossierOpening.h"
#include "contracts/SortOrder.h"
#include "db/Dataset.h"
#include "db/engine/JetDialect.h"
#include "db/engine/SqliteConnection.h"
#include "search/KeywordScan.h"
#include "search/SearchQuery.h"
#include "search/TSearchCriteria.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

using bench::say;

// Upper bound on the median, over paired runs, of the program's processor time divided by the
// shell's.
constexpr double MaximumSearchRatio = 1.5;
constexpr double MaximumScanSeconds = 0.5;
// Time per contract of the largest dossier against the smallest one of at least 10,000 contracts.
constexpr double MaximumGrowth = 1.5;
// The comma-separated keywords given to RunKeywordScan for every dossier.
const QString Keywords = QStringLiteral("audit, préavis, exclusivité");

// Three rows, each with field, value, operator and conjunction: annual amount at least 1000,
// people names matching %ma%, companies matching %sa%; BuildSearchWhere turns them into the WHERE
// line.
search::TSearchCriteria threeCriteria() {
    search::TSearchCriteria criteria;
    criteria.appendRow(QStringLiteral("Montant annuel"), QStringLiteral("1000"), QStringLiteral(">="),
                       QStringLiteral("ET"));
    criteria.appendRow(QStringLiteral("Personnes physiques"), QStringLiteral("%ma%"), QStringLiteral("="),
                       QStringLiteral("ET"));
    criteria.appendRow(QStringLiteral("Personnes morales"), QStringLiteral("%sa%"), QStringLiteral("="),
                       QStringLiteral("OU"));
    return criteria;
}

// The shell's processor time for the statement (its own timer), its rows thrown away; and their number.
double shellRun(const QString& database, const QString& statement, int& rows) {
    // The script runs the statement twice: first wrapped in COUNT(*) with output kept, then, after
    // output goes to /dev/null and the timer is turned on, on its own, so only the full
    // row-returning run is timed and its rows are discarded.
    const QString out = bench::runShell(
        bench::withProgramExtension(QStringLiteral(CONTRATS_PROGRAM_DIR),
                                    {QStringLiteral("-batch"), database}),
        QStringLiteral("SELECT COUNT(*) FROM (%1);\n.output /dev/null\n.timer on\n%1;\n").arg(statement));
    // The first output line is the count from the wrapped statement, e.g. "1234" gives 1234 rows.
    rows = out.section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    return bench::shellTimes(out).processor;
}

// The program's processor time to open the result as the result window does, every row read.
double ourRun(db::SqliteConnection& connection, const QString& where, int& rows) {
    // The time covers building the dataset, opening it, reading each row's Title and closing it.
    const double start = bench::processorSeconds();
    db::Dataset query(connection, QStringLiteral("SearchQuery"), search::SearchQueryLines());
    query.replaceSqlLine(QStringLiteral("WHERE"), where);
    query.replaceSqlLine(QStringLiteral("ORDER BY"), QStringLiteral("ORDER BY Contract.Id"));
    query.open();
    rows = query.recordCount();
    const int title = query.fieldIndex(QStringLiteral("Title"));
    qint64 characters = 0;
    // Reading a text of every row makes the dataset deliver each row, as the result window would.
    for (int row = 0; row < rows; ++row)
        characters += query.textAt(row, title).size();
    query.close();
    if (characters < 0)
        throw std::runtime_error("impossible");
    return bench::processorSeconds() - start;
}

bool measureSearch(db::SqliteConnection& connection, int dossier, int runs) {
    // The shell statement is built from the same lines as ourRun: the last line becomes the ORDER
    // BY and the one before it the WHERE, mirroring the two replaceSqlLine calls, then it is
    // translated into the engine's SQL with the connection's schema.
    const QString where = search::BuildSearchWhere(threeCriteria(), dossier);
    QStringList lines = search::SearchQueryLines();
    lines.last() = QStringLiteral("ORDER BY Contract.Id");
    lines[lines.size() - 2] = where;
    const QString statement = db::jet::translate(lines.join(QLatin1Char('\n')), &connection.schema());
    say(QStringLiteral("search: %1").arg(where));

    int ours = 0, theirs = 0;
    // An untimed first run of each side warms caches and checks that both return the same number
    // of rows, so the timings compare the same answer.
    ourRun(connection, where, ours);
    shellRun(connection.path(), statement, theirs);
    if (ours != theirs)
        throw std::runtime_error(
            QStringLiteral("réponses différentes : %1 et %2 lignes").arg(ours).arg(theirs).toStdString());
    QList<double> ourTimes, shellTimes, ratios;
    // Shell and program run in turn within each pair, so a slow moment of the machine weighs on
    // both; the floor of 1e-6 s avoids dividing by zero when the shell's timer reports 0.
    for (int i = 0; i < runs; ++i) {
        const double shell = shellRun(connection.path(), statement, theirs);
        const double our = ourRun(connection, where, ours);
        ourTimes << our;
        shellTimes << shell;
        ratios << our / std::max(shell, 1e-6);
    }
    // The median of the per-pair ratios, e.g. 1.2, 1.4 and 2.0 give 1.4, so one disturbed pair
    // does not decide the result.
    const double ratio = bench::median(ratios);
    say(QStringLiteral(
            "contracts found: %1; processor time: sqlite3 shell median %2 (its own timer), program "
            "(result query opened, every row read) median %3, over %4 paired runs")
            .arg(ours)
            .arg(bench::seconds(bench::median(shellTimes)), bench::seconds(bench::median(ourTimes)))
            .arg(runs));
    say(QStringLiteral("search ratio: median %1 (target: at most %2)")
            .arg(ratio, 0, 'f', 2)
            .arg(MaximumSearchRatio));
    return ratio <= MaximumSearchRatio;
}

// Dossier keys with their contract counts, smallest dossier first; measureScans relies on this
// order.
QList<std::pair<int, int>> dossierSizes(db::SqliteConnection& connection) {
    QList<std::pair<int, int>> sizes;
    db::SqliteStatement rows = connection.prepareNative(
        QStringLiteral("SELECT Id_File, COUNT(*) FROM CONTRACT GROUP BY Id_File ORDER BY COUNT(*)"));
    while (rows.step())
        sizes.append({int(rows.intValue(0)), int(rows.intValue(1))});
    return sizes;
}

bool measureScans(db::SqliteConnection& connection, int runs) {
    bool met = true;
    double smallPerContract = 0, largePerContract = 0;
    int largest = 0;
    for (const auto& [dossier, contracts] : dossierSizes(connection)) {
        qsizetype found = 0;
        const double time = bench::bestOf(runs, [&] {
            found = search::RunKeywordScan(connection, dossier, Keywords, [](int, int) {}).size();
        });
        say(QStringLiteral("keyword scan \"%1\" of %2 contracts: %3 (best of %4), %5 found")
                .arg(Keywords)
                .arg(contracts)
                .arg(bench::seconds(time))
                .arg(runs)
                .arg(found));
        // Ascending order makes the first dossier of at least 10,000 contracts the smallest such
        // one; the zero test keeps it from being replaced.
        if (contracts >= 10000 && smallPerContract == 0)
            smallPerContract = time / contracts;
        // With >=, the last dossier of the largest size wins ties; met is overwritten each time,
        // so it ends up judging only the largest dossier's time.
        if (contracts >= largest) {
            largest = contracts;
            largePerContract = time / contracts;
            met = time <= MaximumScanSeconds;
        }
    }
    say(QStringLiteral("keyword scan of the largest dossier: target at most %1 s: %2")
            .arg(MaximumScanSeconds)
            .arg(met ? QStringLiteral("met") : QStringLiteral("missed")));
    // Skipped when no dossier reaches 10,000 contracts; e.g. 10,000 contracts in 0.05 s (5 µs
    // each) and 40,000 in 0.3 s (7.5 µs) give 1.5, just within the bound.
    if (smallPerContract > 0) {
        const double growth = largePerContract / smallPerContract;
        say(QStringLiteral("time per contract, largest dossier against the smallest of 10,000 or more: %1 "
                           "(linear: at most %2)")
                .arg(growth, 0, 'f', 2)
                .arg(MaximumGrowth));
        met = met && growth <= MaximumGrowth;
    }
    return met;
}

int measure(const QString& dataDir, int runs) {
    db::SqliteConnection connection;
    connection.open(bench::databaseIn(dataDir));
    const auto [dossier, contracts] = bench::largestDossier(connection);
    say(QStringLiteral("dossier %1 of %2 contracts").arg(dossier).arg(contracts));
    // Both measures always run before their results are combined, so a missed search target still
    // shows the scan figures.
    const bool search = measureSearch(connection, dossier, runs);
    const bool scans = measureScans(connection, runs);
    say(search && scans ? QStringLiteral("result: every target met")
                        : QStringLiteral("result: target missed"));
    return search && scans ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    bench::Options options;
    if (!bench::readOptions(application.arguments().mid(1), options,
                            "bench_search --data-dir DOSSIER [--runs N]"))
        return 2;
    return bench::runGuarded([&] { return measure(options.dataDir, options.runs); });
}
