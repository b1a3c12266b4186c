// The Jet engine's bounds: a Replace that changes the length of a long text, against the sqlite3 shell's
// own replace() on the same row; a Space() past any value's length; statements nested or grouped
// deeply. See README.md.
#include "BenchTools.h"

#include "base/AppError.h"
#include "db/engine/JetDialect.h"
#include "db/engine/SqliteConnection.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

using bench::say;

// 20,000,000 characters in the single row of the test table.
constexpr int TextCharacters = 20 * 1000 * 1000;
constexpr double MaximumReplaceRatio = 3.0;
// Both the Space() refusal and the nesting refusal must come back within 50 ms.
constexpr double MaximumRefusalSeconds = 0.05;
constexpr double MaximumGroupsGrowth = 3.0; // twice the groups may take at most this many times as long

// The time a statement takes to be refused; throws when it is accepted.
double refusal(int runs, const std::function<void()>& work) {
    // A base::AppError from the work is the expected outcome and ends that run. Any other
    // exception, or none at all, leaves bestOf through a runtime_error and ends the benchmark
    // through runGuarded.
    return bench::bestOf(runs, [&work] {
        try {
            work();
        } catch (const base::AppError&) {
            return;
        }
        throw std::runtime_error("l'instruction n'a pas été refusée");
    });
}

int measure(int runs) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("engine.db"));
    db::SqliteConnection connection;
    // The database lives in a temporary folder that is removed when folder goes out of scope at
    // the end of measure.
    connection.open(path, true);
    connection.executeNative(QStringLiteral("CREATE TABLE BIG (T LONGTEXT)"));
    // A text of words where one character in eight is replaced by two.
    connection.executeNative(QStringLiteral("INSERT INTO BIG VALUES (substr(replace(hex(zeroblob(%1)), '00', "
                                            "'contrat '), 1, %2))")
                                 .arg(TextCharacters / 8 + 1)
                                 .arg(TextCharacters));
    // Reopened with one argument after the table is built; only the reopened connection is timed.
    connection.close();
    connection.open(path);
    bool ok = true;

    qint64 length = 0;
    // Goes through prepare, so Len and Replace are the engine's Jet functions, measured against
    // the shell's native length and replace.
    const double ours = bench::bestOf(runs, [&] {
        db::SqliteStatement statement =
            connection.prepare(QStringLiteral("SELECT Len(Replace(T, 'a', 'ab')) FROM BIG"));
        statement.step();
        length = statement.intValue(0);
    });
    // hex(zeroblob(2500001)) gives 5000002 zeros, which become 2500001 copies of the
    // eight-character word, cut to 20,000,000. One 'a' in eight gains a 'b', so the expected
    // length is 22,500,000.
    if (length != TextCharacters + TextCharacters / 8)
        throw std::runtime_error("Replace n'a pas remplacé chaque occurrence");
    const double shell = bench::bestOf(runs, [&] {
        bench::runQuietly(QStringLiteral("sqlite3"),
                          {path, QStringLiteral("SELECT length(replace(T, 'a', 'ab')) FROM BIG;")});
    });
    const double ratio = ours / shell;
    say(QStringLiteral("sqlite3 shell replace() on %1 characters: %2 (best of %3)")
            .arg(TextCharacters)
            .arg(bench::seconds(shell))
            .arg(runs));
    say(QStringLiteral("Replace() on the same text: %1; ratio %2 (target: at most %3)")
            .arg(bench::seconds(ours))
            .arg(ratio, 0, 'f', 2)
            .arg(MaximumReplaceRatio));
    // Each check folds into ok, so one miss turns the exit code to 1 while every figure is still
    // printed.
    ok = ok && ratio <= MaximumReplaceRatio;

    const double space = refusal(runs, [&] {
        // 2147483647, the largest 32-bit int, is far past any value's length; the engine must
        // refuse it with an AppError.
        db::SqliteStatement statement = connection.prepare(QStringLiteral("SELECT Len(Space(2147483647))"));
        statement.step();
    });
    say(QStringLiteral("Space(2147483647) refused in %1 (target: under %2)")
            .arg(bench::seconds(space), bench::seconds(MaximumRefusalSeconds)));
    ok = ok && space < MaximumRefusalSeconds;

    // 40,001 characters after SELECT: 20000 opening parentheses, the 1, and 20000 closing ones.
    const QString deep = QStringLiteral("SELECT ") + QString(20000, QLatin1Char('(')) + QStringLiteral("1") +
                         QString(20000, QLatin1Char(')'));
    // Only translation is timed here; nothing is run against the database.
    const double nested = refusal(runs, [&] { db::jet::translate(deep); });
    say(QStringLiteral("20000 nested parentheses refused in %1 (target: under %2)")
            .arg(bench::seconds(nested), bench::seconds(MaximumRefusalSeconds)));
    ok = ok && nested < MaximumRefusalSeconds;

    auto groups = [](int count) {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << QStringLiteral("(%1)").arg(i);
        // groups(3) gives "SELECT * FROM BIG WHERE T IN ((0),(1),(2))".
        return QStringLiteral("SELECT * FROM BIG WHERE T IN (") + list.join(QLatin1Char(',')) +
               QLatin1Char(')');
    };
    const QString some = groups(20000), twice = groups(40000);
    const double first = bench::bestOf(runs, [&] { db::jet::translate(some); });
    const double second = bench::bestOf(runs, [&] { db::jet::translate(twice); });
    say(QStringLiteral("translation of 20000 and 40000 groups side by side: %1, %2; growth %3 (target: at "
                       "most %4)")
            .arg(bench::seconds(first), bench::seconds(second))
            .arg(second / first, 0, 'f', 2)
            .arg(MaximumGroupsGrowth));
    // Doubling the input should roughly double the time: 0.010 s and 0.025 s give a growth of
    // 2.50, which is met.
    ok = ok && second / first <= MaximumGroupsGrowth;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    int runs = 5;
    const QStringList args = application.arguments().mid(1);
    // Only an empty argument list or exactly "--runs N" is accepted; a runs value below 1 becomes
    // 1.
    if (args.size() == 2 && args[0] == QLatin1String("--runs"))
        runs = std::max(1, args[1].toInt());
    else if (!args.isEmpty()) {
        std::fprintf(stderr, "usage : bench_engine [--runs N]\n");
        return 2;
    }
    return bench::runGuarded([&] { return measure(runs); });
}
