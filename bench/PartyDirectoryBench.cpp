// The directory of people (the real TListPeople window) over 20,000 people: the window opened with its
// list read through the dataset's table model and shown, then the grid brought to its last row with that
// row read as the view reads it. See README.md.
#include "BenchSession.h"
#include "BenchTools.h"

#include "app/Startup.h"
#include "db/engine/SqliteConnection.h"
#include "ui/TListPeople.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

using bench::say;

constexpr double MaximumSeconds = 0.5;
constexpr int People = 20000;

int countPeople(db::SqliteConnection& connection) {
    db::SqliteStatement count =
        connection.prepareNative(QStringLiteral("SELECT COUNT(*) FROM PEOPLE WHERE Id_File=-1"));
    return count.step() ? int(count.intValue(0)) : 0;
}

// Brings the directory to 20,000 people when the dossier has fewer, with names in no particular order.
void topUp(db::SqliteConnection& connection) {
    const int missing = People - countPeople(connection);
    if (missing <= 0)
        return;
    db::Transaction transaction(connection);
    db::SqliteStatement insert = connection.prepareNative(
        QStringLiteral("INSERT INTO PEOPLE (Id_File, Name, Nationality, CP, City, Phone, Email, NickName) "
                       "VALUES (-1, ?, 'Française', ?, 'Lille', '03 20 00 00 00', ?, ?)"));
    for (int i = 0; i < missing; ++i) {
        const int key = int((quint64(i) * 7919u) % quint64(missing));
        insert.reset();
        insert.bind(1, QStringLiteral("Personne %1").arg(key, 6, 10, QLatin1Char('0')));
        insert.bind(2, QStringLiteral("%1").arg(59000 + key % 1000));
        insert.bind(3, QStringLiteral("p%1@exemple.fr").arg(key));
        insert.bind(4, QStringLiteral("P%1").arg(key));
        insert.run();
    }
    transaction.commit();
}

int run(const bench::Options& options) {
    const bench::BenchSession session(options.dataDir);
    topUp(app::mainConnection());
    const int people = countPeople(app::mainConnection());
    say(QStringLiteral("directory: %1 people").arg(people));

    // Opening the window reads the list; the last row is then brought into sight and read.
    QString lastName;
    const double time = bench::bestOf(options.runs, [&] {
        ui::TListPeople window;
        window.resize(780, 560); // as on a screen of 800 x 600
        window.show();
        QApplication::processEvents();
        QTableView* grid = window.Grid_List;
        grid->scrollToBottom();
        grid->viewport()->repaint();
        const QModelIndex last = grid->model()->index(grid->model()->rowCount() - 1, 0);
        lastName = last.data().toString();
        if (grid->model()->rowCount() != people ||
            !grid->viewport()->rect().intersects(grid->visualRect(last)))
            throw std::runtime_error("la liste n'a pas atteint la dernière personne");
        window.close();
    });
    say(QStringLiteral("TListPeople opened, shown and scrolled to its last row (\"%1\"): %2 (best of %3; "
                       "target: under %4 s)")
            .arg(lastName, bench::seconds(time))
            .arg(options.runs)
            .arg(MaximumSeconds, 0, 'f', 1));

    // The baseline: the sqlite3 shell printing the columns of every person in the same order.
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!shell.isEmpty()) {
        const QStringList arguments = bench::withProgramExtension(
            QStringLiteral(CONTRATS_PROGRAM_DIR),
            {app::mainConnection().path(),
             QStringLiteral("SELECT Name, Nationality, CP, City, Phone, Email, NickName FROM PEOPLE WHERE "
                            "Id_File=-1 ORDER BY Name")});
        const double shellTime = bench::bestOf(options.runs, [&] { bench::runQuietly(shell, arguments); });
        say(QStringLiteral("sqlite3 shell printing every person's columns in the same order: %1; ratio %2 "
                           "(no target)")
                .arg(bench::seconds(shellTime))
                .arg(time / shellTime, 0, 'f', 2));
    }
    const bool met = time < MaximumSeconds;
    say(met ? QStringLiteral("result: every target met") : QStringLiteral("result: target missed"));
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    bench::drawOffscreen();
    QApplication application(argc, argv);
    bench::Options options;
    if (!bench::readOptions(application.arguments().mid(1), options,
                            "bench_parties --data-dir DOSSIER [--runs N]"))
        return 2;
    return bench::runGuarded([&] { return run(options); });
}
