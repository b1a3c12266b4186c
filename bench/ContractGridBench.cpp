// The contract list window over a large dossier: its grid, a view over the dataset's table model, scrolled
// page by page from the first contract to the last with every page painted; and the memory the open list
// takes. See README.md.
#include "BenchSession.h"
#include "BenchTools.h"

#include "app/Startup.h"
#include "base/Globals.h"
#include "contracts/SortOrder.h"
#include "db/engine/JetDialect.h"
#include "db/engine/SqliteConnection.h"
#include "models/DatasetTableModel.h"
#include "ui/TContractList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

using bench::say;

constexpr double MaximumScrollSeconds = 0.5;

// Scrolls the grid a page at a time from its top to its bottom. Each page is painted as a screen would show
// it (its time added to pageTimes), or only its cells in sight are read from the model. Returns the number
// of pages.
int scrollThrough(QTableView* grid, bool paint, std::vector<double>* pageTimes = nullptr) {
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue(0);
    const QAbstractItemModel* model = grid->model();
    const int lastColumn = grid->columnAt(grid->viewport()->width() - 1);
    const int columns = lastColumn < 0 ? model->columnCount() : lastColumn + 1;
    int pages = 0;
    for (;;) {
        QElapsedTimer timer;
        timer.start();
        if (paint) {
            grid->viewport()->repaint();
        } else {
            const int first = grid->rowAt(0);
            int last = grid->rowAt(grid->viewport()->height() - 1);
            if (last < 0)
                last = model->rowCount() - 1;
            for (int row = first; row <= last && row >= 0; ++row)
                for (int column = grid->columnAt(0); column < columns; ++column) {
                    model->index(row, column).data(Qt::DisplayRole);
                    model->index(row, column).data(Qt::CheckStateRole);
                }
        }
        if (pageTimes)
            pageTimes->push_back(double(timer.nsecsElapsed()) / 1e6);
        ++pages;
        if (bar->value() >= bar->maximum())
            return pages;
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    }
}

int run(const bench::Options& options) {
    const bench::BenchSession session(options.dataDir);
    const auto [dossier, contracts] = bench::largestDossier(app::mainConnection());
    base::globals().currentDossierId = dossier;
    say(QStringLiteral("dossier: %1 (%2 contracts)").arg(dossier).arg(contracts));

    const qint64 memoryBefore = bench::residentBytes();
    QElapsedTimer opening;
    opening.start();
    ui::TContractList window(QStringLiteral(" Liste de tous les contrats"),
                             QStringLiteral("WHERE Id_File=%1").arg(dossier));
    window.resize(780, 560); // as on a screen of 800 x 600
    window.show();
    QApplication::processEvents();
    const double openingTime = double(opening.nsecsElapsed()) / 1e9;
    QTableView* grid = window.Grid_List;
    if (grid->model()->rowCount() != contracts)
        throw std::runtime_error("la liste ne montre pas tous les contrats du dossier");
    say(QStringLiteral("list window opened and painted: %1 (no target)").arg(bench::seconds(openingTime)));

    // The baseline: the sqlite3 shell printing the columns in sight of every contract, in the list's order,
    // out of the same file.
    const auto* model = qobject_cast<const models::DatasetTableModel*>(grid->model());
    QStringList shown;
    for (int column = 0; column <= grid->columnAt(grid->viewport()->width() - 1); ++column)
        shown << model->columns()[column].field;
    const QString shell = bench::sqliteShell();
    const QStringList shellArguments = bench::withProgramExtension(
        QStringLiteral(CONTRATS_PROGRAM_DIR),
        {app::mainConnection().path(),
         db::jet::translate(QStringLiteral("SELECT %1 FROM CONTRACT WHERE Id_File=%2 ORDER BY %3")
                                .arg(shown.join(QStringLiteral(", ")))
                                .arg(dossier)
                                .arg(contracts::SortTermList(QStringLiteral("Contract.Id"))))});
    const double shellTime = bench::bestOf(options.runs, [&] { bench::runQuietly(shell, shellArguments); });

    // The model's part: the cells in sight of every page, read as the view reads them.
    int pages = 0;
    double readCpu = 1e9;
    const double readTime = bench::bestOf(options.runs, [&] {
        const double cpu = bench::processorSeconds();
        pages = scrollThrough(grid, false);
        readCpu = std::min(readCpu, bench::processorSeconds() - cpu);
    });
    // The whole of it: every page painted.
    std::vector<double> pageTimes;
    const double paintTime = bench::bestOf(1, [&] { scrollThrough(grid, true, &pageTimes); });
    if (!grid->viewport()->rect().intersects(grid->visualRect(grid->model()->index(contracts - 1, 0))))
        throw std::runtime_error("le défilement n'a pas atteint le dernier contrat");
    const qint64 memoryAfter = bench::residentBytes();
    std::sort(pageTimes.begin(), pageTimes.end());
    const int rowsInSight = grid->viewport()->height() / grid->rowHeight(0);

    say(QStringLiteral(
            "grid of %1 rows in sight, scrolled page by page to the last contract (%2 pages): cells "
            "in sight read from the model: %3 (best of %4; target: under %5 s)")
            .arg(rowsInSight)
            .arg(pages)
            .arg(bench::seconds(readTime))
            .arg(options.runs)
            .arg(MaximumScrollSeconds, 0, 'f', 1));
    say(QStringLiteral(
            "processor time of the same reading: %1 (a machine shared with other work lengthens the "
            "time above, not this one)")
            .arg(bench::seconds(readCpu)));
    say(QStringLiteral(
            "sqlite3 shell printing the same columns of every contract in the same order: %1 (best of "
            "%2); ratio %3 (no target)")
            .arg(bench::seconds(shellTime))
            .arg(options.runs)
            .arg(readTime / shellTime, 0, 'f', 2));
    say(QStringLiteral(
            "the same scroll with every page painted: %1; a page: median %2 ms, 95th percentile %3 ms "
            "(no target)")
            .arg(bench::seconds(paintTime))
            .arg(pageTimes[pageTimes.size() / 2], 0, 'f', 2)
            .arg(pageTimes[pageTimes.size() * 95 / 100], 0, 'f', 2));
    say(QStringLiteral("memory before the list window: %1; after the scrolls: %2; growth: %3 (no target)")
            .arg(bench::megabytes(memoryBefore), bench::megabytes(memoryAfter),
                 bench::megabytes(memoryAfter - memoryBefore)));

    window.close();
    const bool met = readTime < MaximumScrollSeconds;
    say(met ? QStringLiteral("result: every target met")
            : QStringLiteral("result: target missed: scrolling"));
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    bench::drawOffscreen();
    QApplication application(argc, argv);
    bench::Options options;
    if (!bench::readOptions(application.arguments().mid(1), options,
                            "bench_grid --data-dir DOSSIER [--runs N]"))
        return 2;
    return bench::runGuarded([&] { return run(options); });
}
