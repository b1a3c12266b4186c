/*
 * Tests the maj command, which runs a .maj update script on an initialised data folder without
 * asking questions and prints its log lines. Script lines are comments, conditions such as
 * NotFieldExists or TableExists, SqlExe{…} actions and END. The expected log shows the
 * NotFieldExists block reported as already done with its DELETE not logged, while the action after
 * END runs. Failures exit 1 with a French message, and a missing file argument exits 2 with the
 * usage.
 */
#include "cli/CliRun.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using clitest::outputLines;
using clitest::runCli;
using testsupport::TempFolder;

namespace {

// The printed log lines without their dates.
QStringList undated(const QStringList& lines) {
    // Matches the leading "dd/dd/dddd-dd:dd:dd : " timestamp, so lines compare the same whatever
    // the clock.
    static const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}-\\d\\d:\\d\\d:\\d\\d : "));
    QStringList result;
    // Each line is taken by value so that remove edits a copy.
    for (QString line : lines)
        result << line.remove(date);
    return result;
}

} // namespace

TEST(UpdateScriptCommand, RunsTheScriptWithoutQuestionsAndPrintsItsLogLines) {
    TempFolder temp;
    const QString data = temp.path();
    ASSERT_EQ(runCli(data, {QStringLiteral("init")}).exitCode, 0);
    const QString script = temp.path() + QStringLiteral("essai.maj");
    testsupport::writeFile(script, "// Essai\r\n"
                                   "NotFieldExists(CONTRACT.Tag)\r\n"
                                   "SqlExe{DELETE FROM PROFILES}\r\n"
                                   "END\r\n"
                                   "SqlExe{INSERT INTO PROFILES (LoginName) VALUES ('Ajout')}\r\n");

    const auto run = runCli(data, {QStringLiteral("maj"), script});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The comment line prints without its "//", and the log ends with an empty line.
    EXPECT_EQ(undated(outputLines(run)),
              (QStringList{" Essai", QStringLiteral("*** Mise à jour déjà effectuée ***"),
                           "SQL:INSERT INTO PROFILES (LoginName) VALUES ('Ajout') (Ok)",
                           "********************* MISE A JOUR TERMINE *********************", ""}));
    // The script file is kept after the run.
    EXPECT_TRUE(QFileInfo::exists(script));
    const auto names =
        runCli(data, {QStringLiteral("sql"), QStringLiteral("SELECT LoginName FROM PROFILES")});
    EXPECT_TRUE(outputLines(names).contains(QStringLiteral("Ajout")));
    // The log keeps what an earlier run wrote; the command prints only its own lines.
    const auto again = runCli(data, {QStringLiteral("maj"), script});
    // The second run again prints five lines, only its own and not the log's earlier content.
    EXPECT_EQ(outputLines(again).size(), 5);
}

TEST(UpdateScriptCommand, FailuresExitNonZeroWithAFrenchMessage) {
    TempFolder temp;
    const QString data = temp.path();
    ASSERT_EQ(runCli(data, {QStringLiteral("init")}).exitCode, 0);
    const QString failing = temp.path() + QStringLiteral("faux.maj");
    testsupport::writeFile(failing, "SqlExe{DELETE FROM NOWHERE}\r\n");
    const QString invalid = temp.path() + QStringLiteral("invalide.maj");
    testsupport::writeFile(invalid, "TableExists(NOWHERE)\r\n");
    // Each case gives the arguments, the expected exit code and a text the stderr must contain.
    const struct {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{QStringLiteral("maj"), failing}, 1, "action(s) de la mise à jour en erreur"},
        {{QStringLiteral("maj"), invalid}, 1, "La mise à jour s'est arrêtée"},
        {{QStringLiteral("maj"), temp.path() + QStringLiteral("absent.maj")}, 1, "n'existe pas"},
        {{QStringLiteral("maj")}, 2, "Usage : contrats-cli maj FICHIER"},
    };
    for (const auto& c : cases) {
        const auto run = runCli(data, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
}
