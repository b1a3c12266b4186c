// The main window on a large dossier: opening it (contracts, navigation tree, labels, first contract shown)
// against the sqlite3 shell running the statements the opening runs, and moving to the next contract with
// everything it shows. See README.md.
#include "BenchSession.h"
#include "BenchTools.h"

#include "app/Startup.h"
#include "base/Globals.h"
#include "contracts/NavigationRules.h"
#include "db/engine/JetDialect.h"
#include "db/engine/SqliteConnection.h"
#include "ui/DossierActions.h"
#include "ui/NavigationTree.h"
#include "ui/TMainForm.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <sys/resource.h>

namespace {

using bench::say;

constexpr double MaximumOpeningRatio = 1.5;
constexpr double MaximumStepMilliseconds = 15.0;
constexpr double MaximumListingSeconds = 0.2;
constexpr qint64 MaximumListingGrowth = 100'000'000;

struct Options : bench::Options {
    int steps = 2000;
};

bool readOptions(const QStringList& args, Options& options, const char* usage) {
    return bench::readOptions(args, options, usage, [&](const QStringList& list, int& i) {
        if (list[i] != QLatin1String("--steps") || i + 1 >= list.size())
            return false;
        options.steps = std::max(10, list[++i].toInt());
        return true;
    });
}

struct Dossier {
    int id = -1;
    int contracts = 0;
    QString name;
};

// The dossier with the most contracts.
Dossier largestDossier(db::SqliteConnection& connection) {
    db::SqliteStatement statement = connection.prepareNative(
        QStringLiteral("SELECT CONTRACT.Id_File, COUNT(*), PROFILES.LoginName FROM CONTRACT JOIN PROFILES ON "
                       "PROFILES.ID = CONTRACT.Id_File GROUP BY CONTRACT.Id_File ORDER BY 2 DESC LIMIT 1"));
    if (!statement.step())
        throw std::runtime_error("la base ne contient aucun contrat : lancez d'abord contrats-cli fixture");
    return {int(statement.intValue(0)), int(statement.intValue(1)), statement.textValue(2)};
}

// What the engine runs when the window opens a dossier, in the engine's own SQL: the keys of the dossier's
// contracts in their order and the first page of rows shown, the attached files of no contract, the
// category rows, the people and companies under their top nodes, the location rows, the custom labels and
// the dossier count of the command states.
QString openingStatements(int dossier) {
    const QString id = QString::number(dossier);
    return QStringList{
               QStringLiteral("SELECT Id FROM CONTRACT WHERE Id_File=%1 ORDER BY Id").arg(id),
               QStringLiteral("SELECT * FROM CONTRACT WHERE Id_File=%1 ORDER BY Id LIMIT 128").arg(id),
               QStringLiteral("SELECT Id FROM CONTRACTFILE WHERE Id_Ref=-1"),
               QStringLiteral("SELECT * FROM TREE WHERE Id_File=%1 ORDER BY NodePos").arg(id),
               db::jet::translate(contracts::PeopleNodesStatement()),
               db::jet::translate(contracts::CompanyNodesStatement()),
               QStringLiteral("SELECT * FROM TREE_LOCATION WHERE Id_File=-1 ORDER BY NodePos"),
               QStringLiteral("SELECT * FROM CUSTOMLAB WHERE Id_File=%1").arg(id),
               QStringLiteral("SELECT COUNT(*) FROM PROFILES")}
               .join(QStringLiteral(";\n")) +
           QLatin1Char(';');
}

struct Listing {
    double first = 0;    // the first click of the session
    double best = 1e9;   // the best of the runs
    double firstCpu = 0; // processor time of the same, which other work on the machine does not lengthen
    double bestCpu = 1e9;
    qint64 growth = 0; // resident memory taken by the first listing
    int nodes = 0;
};

// Processor time of this thread, user and system, in seconds.
double threadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// "Tous les contrats" clicked as the user does it: every contract of the dossier listed below it, the node
// opened and the tree painted. The tree is rebuilt (untimed) before each run, so that each lists them all.
Listing listAllContracts(ui::NavigationTree& tree, int runs) {
    Listing listing;
    for (int i = 0; i < runs; ++i) {
        tree.BuildNavigationTree();
        QApplication::processEvents();
        const QAbstractItemModel& model = *tree.model();
        const QModelIndex all = model.index(model.rowCount() - 1, 0);
        const qint64 before = bench::residentBytes();
        const double cpuBefore = threadCpuSeconds();
        QElapsedTimer timer;
        timer.start();
        emit tree.clicked(all);
        QApplication::processEvents();
        tree.viewport()->repaint();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        const double cpu = threadCpuSeconds() - cpuBefore;
        listing.best = std::min(listing.best, seconds);
        listing.bestCpu = std::min(listing.bestCpu, cpu);
        if (i == 0) {
            listing.first = seconds;
            listing.firstCpu = cpu;
            listing.growth = bench::residentBytes() - before;
        }
        listing.nodes = model.rowCount(all);
        if (!tree.isExpanded(all))
            throw std::runtime_error("le nœud « Tous les contrats » ne s'est pas ouvert");
    }
    return listing;
}

int run(const Options& options) {
    bench::BenchSession session(options.dataDir);
    db::SqliteConnection& connection = app::mainConnection();
    const Dossier dossier = largestDossier(connection);
    say(QStringLiteral("dossier: %1 \"%2\" (%3 contracts)")
            .arg(dossier.id)
            .arg(dossier.name)
            .arg(dossier.contracts));

    ui::TMainForm window(ui::TMainForm::Options{false});
    window.resize(1024, 700);
    window.show();
    QApplication::processEvents();

    // Opening: the dossier is closed (untimed) before each opening, as a user would do it.
    const QString shell = bench::sqliteShell();
    const QStringList shellArguments = bench::withProgramExtension(
        QStringLiteral(CONTRATS_PROGRAM_DIR), {connection.path(), openingStatements(dossier.id)});
    const double shellTime = bench::bestOf(options.runs, [&] { bench::runQuietly(shell, shellArguments); });
    double openingTime = 1e9;
    for (int i = 0; i < options.runs; ++i) {
        if (base::globals().currentDossierId != -1)
            window.dossiers->CloseDossier();
        QApplication::processEvents();
        openingTime = std::min(openingTime, bench::bestOf(1, [&] {
                                   window.OpenDossierContracts(dossier.id, dossier.name);
                                   QApplication::processEvents();
                               }));
    }
    if (base::globals().currentDossierId != dossier.id || window.Tree_Global->model()->rowCount() == 0)
        throw std::runtime_error("le dossier ne s'est pas ouvert");
    const double openingRatio = openingTime / shellTime;
    say(QStringLiteral("sqlite3 shell running the opening's statements: %1 (best of %2)")
            .arg(bench::seconds(shellTime))
            .arg(options.runs));
    say(QStringLiteral(
            "window opening the dossier (contracts, tree, labels, first contract): %1 (best of %2)")
            .arg(bench::seconds(openingTime))
            .arg(options.runs));
    say(QStringLiteral("opening ratio: %1 (target: at most %2)")
            .arg(openingRatio, 0, 'f', 2)
            .arg(MaximumOpeningRatio, 0, 'f', 1));

    // Next contract: the button, then the window painted with the new contract (heading, fields, badge,
    // command states).
    auto* next = window.findChild<QToolButton*>(QStringLiteral("Btn_Main_Next"));
    if (!next)
        throw std::runtime_error("le bouton Btn_Main_Next est introuvable");
    const int steps = std::min(options.steps, dossier.contracts - 1);
    std::vector<double> times;
    times.reserve(static_cast<size_t>(steps));
    const qint64 before = session.module().Contract.currentKey();
    for (int i = 0; i < steps; ++i) {
        QElapsedTimer timer;
        timer.start();
        next->click();
        QApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    if (session.module().Contract.currentKey() == before || session.module().Contract.recNo() != steps)
        throw std::runtime_error("le bouton suivant n'a pas parcouru le dossier");
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double slowest = times.back();
    const double p95 = times[times.size() * 95 / 100];
    say(QStringLiteral(
            "next contract shown: median %1 ms, 95th percentile %2 ms, slowest %3 ms over %4 steps "
            "(target: median under %5 ms)")
            .arg(median, 0, 'f', 2)
            .arg(p95, 0, 'f', 2)
            .arg(slowest, 0, 'f', 2)
            .arg(steps)
            .arg(MaximumStepMilliseconds, 0, 'f', 0));

    const Listing listing = listAllContracts(*window.Tree_Global, options.runs);
    say(QStringLiteral("\"Tous les contrats\" clicked, %1 contract nodes listed and shown: %2 (best of %3, "
                       "first %4; target: under %5)")
            .arg(listing.nodes)
            .arg(bench::seconds(listing.best))
            .arg(options.runs)
            .arg(bench::seconds(listing.first), bench::seconds(MaximumListingSeconds)));
    say(QStringLiteral("processor time of that click: %1 (best), %2 (first)")
            .arg(bench::seconds(listing.bestCpu), bench::seconds(listing.firstCpu)));
    say(QStringLiteral("resident memory taken by the first listing: %1 (target: under %2)")
            .arg(bench::megabytes(listing.growth), bench::megabytes(MaximumListingGrowth)));
    if (listing.nodes != dossier.contracts)
        throw std::runtime_error("« Tous les contrats » n'a pas listé chaque contrat du dossier");

    window.close();
    QStringList missed;
    if (openingRatio > MaximumOpeningRatio)
        missed << QStringLiteral("opening ratio");
    if (median >= MaximumStepMilliseconds)
        missed << QStringLiteral("next contract");
    if (listing.best >= MaximumListingSeconds)
        missed << QStringLiteral("listing time");
    if (listing.growth >= MaximumListingGrowth)
        missed << QStringLiteral("listing memory");
    say(missed.isEmpty() ? QStringLiteral("result: every target met")
                         : QStringLiteral("result: target missed: ") + missed.join(QStringLiteral(", ")));
    return missed.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    bench::drawOffscreen();
    QApplication application(argc, argv);
    Options options;
    if (!readOptions(application.arguments().mid(1), options,
                     "bench_mainwindow --data-dir DOSSIER [--runs N] [--steps N]"))
        return 2;
    return bench::runGuarded([&] { return run(options); });
}
