/*
 * Tests stat run, which runs a .stq statistics script for one dossier. The script names a grouping
 * field under [STATFIELD], list fields under [FIELDS] and filters under [FILTERS]. With --html1,
 * --html2 and --text, the command writes a statistics page, a list page and a Windows-1252 table.
 * With no output option, it prints the table and a TOTAL line. A script that cannot run, or an
 * unknown dossier, exits 1, and wrong use exits 2.
 */
#include "cli/CliRun.h"

#include "base/Win1252.h"

#include <QFile>
#include <gtest/gtest.h>

using clitest::outputLines;
using clitest::runCli;
using testsupport::TempFolder;

namespace {

// The HTML pages are UTF-8, as their charset line states.
QString readUtf8(const QString& path) {
    return QString::fromUtf8(testsupport::readFile(path));
}

} // namespace

TEST(StatCommand, WritesTheStatisticsPageTheListPageAndTheTableOfTheDossier) {
    TempFolder temp;
    const QString dossier = outputLines(runCli(temp.path(), {"dossier", "add", "Maison"})).value(0);
    const QString other = outputLines(runCli(temp.path(), {"dossier", "add", "Autre"})).value(0);
    // The dossier gets two SIGNE contracts and one <PROJET>, and "Ailleurs" goes to the other
    // dossier and must stay out. The & and angle brackets check HTML escaping.
    for (const QString& values : {dossier + ", 'Eau & gaz', 'SIGNE'", dossier + ", 'Loyer', 'SIGNE'",
                                  dossier + ", 'Assurance', '<PROJET>'", other + ", 'Ailleurs', 'SIGNE'"}) {
        const auto result = runCli(
            temp.path(), {"sql", "INSERT INTO CONTRACT (Id_File, Title, State) VALUES (" + values + ")"});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    }
    const QString script = temp.file("Par état.stq");
    // The script is encoded in Windows-1252 with CRLF line ends, so the é in Désignation is read
    // as written.
    testsupport::writeFile(script,
                           base::win1252::encode("[STATFIELD]\r\nStatut [CONTRACT.State-STR]{CONTRACT.Id}\r\n"
                                                 "[FIELDS]\r\nDésignation [CONTRACT.Title-STR]{Croissant}\r\n"
                                                 "[FILTERS]\r\n"));
    auto result =
        runCli(temp.path(), {"stat", "run", script, "--dossier", dossier, "--html1", temp.file("1.html"),
                             "--html2", temp.file("2.html"), "--text", temp.file("stat.txt")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Contracts are counted by state: <PROJET> 1, SIGNE 2. The header keeps the trailing space of
    // the script's "Statut " label.
    EXPECT_EQ(base::win1252::decode(testsupport::readFile(temp.file("stat.txt"))),
              "Statut \tNombre\r\n<PROJET>\t1\r\nSIGNE\t2\r\n");
    const QString statistics = readUtf8(temp.file("1.html"));
    EXPECT_TRUE(statistics.contains("charset=utf-8"));
    EXPECT_TRUE(statistics.contains("<title>Par état</title>"));
    // Field values are HTML-escaped in the page.
    EXPECT_TRUE(statistics.contains(">&lt;PROJET&gt;</font>"));
    // The bold total of 3 closes a table row.
    EXPECT_TRUE(statistics.contains("<b>3</b></font></td></tr>"));
    const QString list = readUtf8(temp.file("2.html"));
    EXPECT_TRUE(list.contains(">Eau &amp; gaz</font>"));
    EXPECT_FALSE(list.contains("Ailleurs"));

    // Without outputs the table and its total are printed.
    result = runCli(temp.path(), {"stat", "run", script, "--dossier", dossier});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The printed table adds TOTAL 3, the sum of 1 and 2.
    EXPECT_EQ(outputLines(result), (QStringList{"Statut \tNombre", "<PROJET>\t1", "SIGNE\t2", "TOTAL\t3"}));
}

TEST(StatCommand, ReportsAStatisticThatCannotRunAndRefusesWrongUse) {
    TempFolder temp;
    const QString dossier = outputLines(runCli(temp.path(), {"dossier", "add", "Maison"})).value(0);
    const QString script = temp.file("Faux.stq");
    // CONTRACT.Nothing is not a column, so the query fails. The error names the script by its file
    // name without the extension.
    testsupport::writeFile(
        script, "[STATFIELD]\r\nX [CONTRACT.Nothing-STR]{CONTRACT.Id}\r\n[FIELDS]\r\n[FILTERS]\r\n");
    auto result = runCli(temp.path(), {"stat", "run", script, "--dossier", dossier});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("EXECUTION IMPOSSIBLE DE LA REQUETE : \"Faux\""))
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("## MESSAGE D'ERREUR ##"));

    // An unknown dossier exits 1.
    EXPECT_EQ(runCli(temp.path(), {"stat", "run", script, "--dossier", "999"}).exitCode, 1);
    // Wrong uses, each exiting 2: no subcommand, no --dossier, a non-numeric dossier, the unknown
    // go, and the unknown option --pdf.
    for (const QStringList& args : {QStringList{"stat"}, QStringList{"stat", "run", script},
                                    QStringList{"stat", "run", script, "--dossier", "x"},
                                    QStringList{"stat", "go", script, "--dossier", dossier},
                                    QStringList{"stat", "run", script, "--dossier", dossier, "--pdf", "x"}}) {
        result = runCli(temp.path(), args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty());
    }
}
