// Opening and walking a large dossier through the program's contract dataset, against the sqlite3 shell
// printing the same columns of the same file; and the memory the open dataset takes. See README.md.
#include "BenchSession.h"
#include "BenchTools.h"

#include "app/Startup.h"
#include "db/engine/SqliteConnection.h"

#include <QCoreApplication>
#include <cstdio>
#include <stdexcept>

namespace {

using bench::say;

// Dataset open-and-walk time may be at most twice the shell's: 0.30 s against 0.20 s gives 1.50,
// which is met.
constexpr double MaximumRatio = 2.0;
// 60,000,000 bytes, printed by megabytes() as "60.0 MB"; the memory growth must stay strictly
// below it.
constexpr qint64 MaximumMemory = qint64{60} * 1000 * 1000;
// Characters appended to every Detail of the dossier by the memo check; the appended text stays in
// the database afterwards.
constexpr int MemoCharacters = 2000;
// The same five columns the shell's statement selects, so both sides read equal data.
const char* const WalkedFields[] = {"Title", "NoContract", "State", "Date_Term", "AnnualCost"};

// Adds --no-memo-check, which skips the part of the run that writes to the database.
struct Options : bench::Options {
    bool memoCheck = true;
};

bool readOptions(const QStringList& args, Options& options, const char* usage) {
    // Accepts only --no-memo-check as its own option; it takes no value, so i is not moved.
    return bench::readOptions(args, options, usage, [&](const QStringList& list, int& i) {
        if (list[i] != QLatin1String("--no-memo-check"))
            return false;
        options.memoCheck = false;
        return true;
    });
}

// What the opening of a dossier does to the contract dataset.
void openContracts(db::Dataset& contract, int dossier) {
    // Each call closes and reopens, so every timed run opens the dataset afresh rather than
    // reusing rows already read.
    contract.close();
    contract.replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE Id_File=%1").arg(dossier));
    contract.replaceSqlLine(QStringLiteral("ORDER BY"), QStringLiteral("ORDER BY Contract.Id"));
    contract.open();
}

// Reads the walked fields of every row; returns the number of rows.
int walk(db::Dataset& contract) {
    // Field indexes are looked up once, not on every row.
    int indexes[std::size(WalkedFields)];
    for (std::size_t f = 0; f < std::size(WalkedFields); ++f)
        indexes[f] = contract.fieldIndex(QLatin1String(WalkedFields[f]));
    int rows = 0;
    qint64 values = 0;
    for (contract.first(); !contract.eof(); contract.next()) {
        for (const int index : indexes)
            values += contract.value(index).isNull() ? 0 : 1;
        ++rows;
    }
    // Counting non-null values guards against a walk that reads nothing; a dossier with rows but
    // only null walked fields throws.
    if (values == 0 && rows > 0)
        throw std::runtime_error("les champs parcourus sont vides");
    return rows;
}

int run(const Options& options) {
    qint64 memoryBefore = -1;
    // Memory is read in the hook, after the connection is open but before the data module exists,
    // so the difference covers the module and the open dossier.
    bench::BenchSession session(options.dataDir, [&] { memoryBefore = bench::residentBytes(); });
    db::SqliteConnection& connection = app::mainConnection();
    // Plain variables rather than a structured binding: the lambdas below capture the dossier.
    const auto [largest, contracts] = bench::largestDossier(connection);
    const int dossier = largest;
    say(QStringLiteral("dossier: %1 (%2 contracts)").arg(dossier).arg(contracts));

    // Memory: the data module, then the dossier's contracts open on their middle row.
    db::Dataset& contract = session.module().Contract;
    openContracts(contract, dossier);
    // With 3000 contracts this is row 1500; the walked fields are read there before memory is
    // measured.
    contract.moveTo(contract.recordCount() / 2);
    for (const char* field : WalkedFields)
        contract.value(QLatin1String(field));
    const qint64 memoryAfter = bench::residentBytes();
    const qint64 memory = memoryAfter - memoryBefore;
    say(QStringLiteral("memory before the data module: ") + bench::megabytes(memoryBefore));
    say(QStringLiteral("memory with the dossier open on its middle row: ") + bench::megabytes(memoryAfter));
    say(QStringLiteral("memory difference: %1 (target: under %2)")
            .arg(bench::megabytes(memory), bench::megabytes(MaximumMemory)));

    // The same rows and columns through the sqlite3 shell and through the dataset.
    const QString shell = bench::sqliteShell();
    const QStringList shellArguments{
        connection.path(),
        QStringLiteral(
            "SELECT Title, NoContract, State, Date_Term, AnnualCost FROM CONTRACT WHERE Id_File=%1 "
            "ORDER BY Id")
            .arg(dossier)};
    // The shell's output is discarded. Both sides are timed as the best of options.runs.
    const double shellTime = bench::bestOf(options.runs, [&] { bench::runQuietly(shell, shellArguments); });
    int walked = 0;
    const double datasetTime = bench::bestOf(options.runs, [&] {
        openContracts(contract, dossier);
        walked = walk(contract);
    });
    // The last timed walk must have seen exactly the count from largestDossier.
    if (walked != contracts)
        throw std::runtime_error("le parcours n'a pas lu toutes les lignes du dossier");
    const double ratio = datasetTime / shellTime;
    say(QStringLiteral("sqlite3 shell printing the dossier: %1 (best of %2)")
            .arg(bench::seconds(shellTime))
            .arg(options.runs));
    say(QStringLiteral("dataset open and walk: %1 (best of %2)")
            .arg(bench::seconds(datasetTime))
            .arg(options.runs));
    say(QStringLiteral("ratio: %1 (target: at most %2)").arg(ratio, 0, 'f', 2).arg(MaximumRatio, 0, 'f', 1));

    bool memoOk = true;
    if (options.memoCheck) {
        // Opening must not read the memo columns of every row: make them long and open again.
        const auto openOnly = [&] { openContracts(contract, dossier); };
        // Timed before the memos grow, as the reference for the second timing.
        const double openShort = bench::bestOf(options.runs, openOnly);
        {
            // One transaction covers the whole update; the text and the dossier are bound as
            // parameters of a single statement.
            db::Transaction transaction(connection);
            db::SqliteStatement grow = connection.prepareNative(
                QStringLiteral("UPDATE CONTRACT SET Detail = ifnull(Detail, '') || ? WHERE Id_File=?"));
            grow.bind(1, QString(MemoCharacters, QLatin1Char('x')));
            grow.bindInt(2, dossier);
            grow.run();
            transaction.commit();
        }
        const double openLong = bench::bestOf(options.runs, openOnly);
        const double walkLong = bench::bestOf(options.runs, [&] {
            openOnly();
            walk(contract);
        });
        // The constant allows for noise on a short open: with openShort at 0.10 s the limit is
        // 0.25 s.
        memoOk = openLong <= 2 * openShort + 0.05;
        say(QStringLiteral("open with short memos: ") + bench::seconds(openShort));
        say(QStringLiteral("open with %1 more characters in every Detail: %2 (target: at most 2x + 0.050 s)")
                .arg(MemoCharacters)
                .arg(bench::seconds(openLong)));
        // Reported only, with no target.
        say(QStringLiteral("open and walk with the long memos: ") + bench::seconds(walkLong));
    }
    // Closed before the data module it belongs to is destroyed by closeModule.
    contract.close();
    session.closeModule();

    QStringList missed;
    // A ratio above 2.0 misses and an equal one passes; memory equal to the limit misses.
    if (ratio > MaximumRatio)
        missed << QStringLiteral("ratio");
    if (memory >= MaximumMemory)
        missed << QStringLiteral("memory");
    if (!memoOk)
        missed << QStringLiteral("memo columns read at open");
    say(missed.isEmpty() ? QStringLiteral("result: every target met")
                         : QStringLiteral("result: target missed: ") + missed.join(QStringLiteral(", ")));
    // Exit 1 when any target is missed; 2 is left for failures to measure and bad options.
    return missed.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    Options options;
    if (!readOptions(application.arguments().mid(1), options,
                     "bench_dataset --data-dir DOSSIER [--runs N] [--no-memo-check]"))
        return 2;
    return bench::runGuarded([&] { return run(options); });
}
