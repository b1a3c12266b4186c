/*
 * Runs the alarms command of the command-line tool in a temporary data folder and checks its
 * output lines. The fixture creates dossiers and contracts through the tool's own dossier and sql
 * commands, then calls alarms with a dossier and an optional evaluation date. In the cases here, a
 * contract is listed when it is signed, has non-zero alarm months, and has a term on or before the
 * last day of the month that many months after the date. Each line holds Id, title, number and
 * term, in the sort file's order.
 */
#include "cli/CliRun.h"

#include <gtest/gtest.h>

using clitest::outputLines;
using clitest::runCli;
using testsupport::TempFolder;

namespace {

class AlarmsCommand : public ::testing::Test {
  protected:
    testsupport::ProcessResult sql(const QString& statement) {
        auto result = runCli(m_temp.path(), {"sql", statement});
        EXPECT_EQ(result.exitCode, 0) << statement.toStdString() << result.err.toStdString();
        return result;
    }
    QString add(const QString& name) {
        // The first output line is the new dossier's Id.
        return outputLines(runCli(m_temp.path(), {"dossier", "add", name})).value(0);
    }
    // values: Title, NoContract, State, Alarm, Date_Term
    QString insert(const QString& dossier, const QString& values) {
        sql("INSERT INTO CONTRACT (Id_File, Title, NoContract, State, Alarm, Date_Term) VALUES (" + dossier +
            ", " + values + ")");
        return outputLines(sql("SELECT Max(Id) FROM CONTRACT")).value(1);
    }
    testsupport::ProcessResult alarms(const QStringList& args) {
        return runCli(m_temp.path(), QStringList{"alarms"} + args);
    }

    TempFolder m_temp;
};

} // namespace

TEST_F(AlarmsCommand, PrintsTheSignedContractsWhoseTermFallsWithinTheirAlarmMonthsInTheSortOrder) {
    const QString dossier = add("Maison");
    const QString other = add("Autre");
    // Evaluated on 31/12/2025: two months later is 28/02/2026 (month end), four months 30/04/2026.
    const QString lastDay = insert(dossier, "'Eau', 'C-1', 'SIGNE', 2, #2/28/2026#");
    insert(dossier, "'Gaz', 'C-2', 'SIGNE', 2, #3/1/2026#");
    const QString passed = insert(dossier, "'Assurance', Null, 'SIGNE', 4, #1/15/2020#");
    const QString fourMonths = insert(dossier, "'Bail', 'C-4', 'SIGNE', 4, #4/30/2026#");
    insert(dossier, "'Box', 'C-5', 'SIGNE', 4, #5/1/2026#");
    insert(dossier, "'Brouillon', 'C-6', 'PROJET', 4, #1/1/2026#");
    insert(dossier, "'Sans alerte', 'C-7', 'SIGNE', 0, #1/1/2026#");
    // On 31/12/2025 five contracts are left out. Gaz and Box fall one day past their limits,
    // Brouillon is not signed, Sans alerte has no alarm months, and Ailleurs is in the other
    // dossier.
    insert(other, "'Ailleurs', 'X-1', 'SIGNE', 4, #1/1/2026#");

    // The shipped sort file orders by designation.
    auto result = alarms({"--dossier", dossier, "--date", "31/12/2025"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // A null contract number leaves an empty field between two tabs.
    EXPECT_EQ(outputLines(result),
              (QStringList{passed + "\tAssurance\t\t15/01/2020", fourMonths + "\tBail\tC-4\t30/04/2026",
                           lastDay + "\tEau\tC-1\t28/02/2026"}));

    // A day later the limits move to the ends of March and May.
    result = alarms({"--date", "1/1/2026", "--dossier", dossier});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The limits are now 31/03/2026 and 31/05/2026, which take in Gaz and Box as well as
    // Assurance, Bail and Eau: five lines.
    EXPECT_EQ(outputLines(result).size(), 5) << result.out.toStdString();

    // Without --date, today: every term here has passed or is in 2026, and the terms of 2020 stay in alarm.
    result = alarms({"--dossier", dossier});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(outputLines(result).contains(passed + "\tAssurance\t\t15/01/2020"))
        << result.out.toStdString();
}

TEST_F(AlarmsCommand, FollowsTheTickedLinesOfTheSortFile) {
    const QString dossier = add("Maison");
    const QString first = insert(dossier, "'B', 'N-2', 'SIGNE', 1, #1/10/2020#");
    const QString second = insert(dossier, "'A', 'N-1', 'SIGNE', 1, #1/5/2020#");
    // Only lines starting with "*" are ticked, so the contract number alone, descending, orders
    // the output: N-2 before N-1.
    testsupport::writeFile(m_temp.path() + "SortList.def",
                           "*N° de contrat=CONTRACT.NoContract DESC\r\n Désignation=CONTRACT.Title\r\n");
    const auto result = alarms({"--dossier", dossier});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(outputLines(result),
              (QStringList{first + "\tB\tN-2\t10/01/2020", second + "\tA\tN-1\t05/01/2020"}));
}

TEST_F(AlarmsCommand, WrongUseIsRefusedInFrench) {
    const QString dossier = add("Maison");
    // An unknown dossier gives exit status 1; the usage errors below give status 2.
    EXPECT_EQ(alarms({"--dossier", "999"}).exitCode, 1);
    // The usage errors are: no arguments, a missing or non-numeric dossier, a date without a
    // dossier, an impossible date, a date not in day/month/year form, and an unknown option.
    for (const QStringList& args :
         {QStringList{}, QStringList{"--dossier"}, QStringList{"--dossier", "x"},
          QStringList{"--date", "1/1/2026"}, QStringList{"--dossier", dossier, "--date", "31/02/2026"},
          QStringList{"--dossier", dossier, "--date", "2026-01-01"},
          QStringList{"--dossier", dossier, "--all"}}) {
        const auto result = alarms(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty()) << args.join(' ').toStdString();
    }
}
