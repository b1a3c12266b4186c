/*
 * Tests the sql command, which runs one statement on a data folder prepared by init. A SELECT
 * prints a header line of column names and then one tab-separated line per row. Dates print day
 * first, booleans as 1 and 0, and Null as an empty field, with control characters escaped. Other
 * statements print the number of rows they affected. Engine errors exit 1, and text holding
 * several statements exits 2.
 */
#include "cli/CliRun.h"

#include <gtest/gtest.h>

using clitest::outputLines;
using clitest::runCli;
using testsupport::TempFolder;

namespace {

class SqlCommand : public ::testing::Test {
  protected:
    // Every test starts from an initialised folder. ASSERT in SetUp stops the test if init fails.
    void SetUp() override { ASSERT_EQ(runCli(m_temp.path(), {QStringLiteral("init")}).exitCode, 0); }

    testsupport::ProcessResult sql(const QString& statement) {
        return runCli(m_temp.path(), {QStringLiteral("sql"), statement});
    }

    TempFolder m_temp;
};

} // namespace

// An INSERT prints 1, the number of rows it added.
TEST_F(SqlCommand, SelectPrintsAHeaderAndTabSeparatedRowsInTheProgramsFormats) {
    // Jet literals go through the same translator as the program's own statements.
    ASSERT_EQ(
        sql(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, Date_Sign, Date_Term, AnnualCost, Length, "
                           "TacitRenewal) VALUES (5, 'Bail « Sud »', #3/25/2007#, Null, 1234.5, 12, True)"))
            .out,
        QStringLiteral("1\n"));
    // An ISO text date is accepted for a date column, like a # literal.
    ASSERT_EQ(sql(QStringLiteral(
                      "INSERT INTO CONTRACT (Id_File, Title, Date_Sign, AnnualCost, Length, TacitRenewal, "
                      "Detail) VALUES (5, 'Assurance', '2009-01-02 08:05:09', 0.1, Null, False, "
                      "'ligne 1\r\nligne 2\tfin')"))
                  .exitCode,
              0);

    const auto result =
        sql(QStringLiteral("SELECT Title, Date_Sign, Date_Term, AnnualCost, Length, TacitRenewal, "
                           "Detail FROM CONTRACT WHERE Id_File=5 ORDER BY Title"));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // #3/25/2007# prints as 25/03/2007 with no time, while '2009-01-02 08:05:09' keeps its time.
    // True and False print 1 and 0, and Null or unset columns print empty. CR, LF and tab print as
    // backslash escapes, so each row stays on one line. ORDER BY Title puts Assurance first.
    EXPECT_EQ(
        outputLines(result),
        (QStringList{QStringLiteral("Title\tDate_Sign\tDate_Term\tAnnualCost\tLength\tTacitRenewal\tDetail"),
                     QStringLiteral("Assurance\t02/01/2009 08:05:09\t\t0.1\t\t0\tligne 1\\r\\nligne 2\\tfin"),
                     QStringLiteral("Bail « Sud »\t25/03/2007\t\t1234.5\t12\t1\t")}));
}

TEST_F(SqlCommand, ComputedDatesPrintAsTheStoredDatesDo) {
    ASSERT_EQ(
        sql(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, Date_Sign) VALUES (5, 'a', #3/25/2007#)"))
            .exitCode,
        0);
    ASSERT_EQ(
        sql(QStringLiteral(
                "INSERT INTO CONTRACT (Id_File, Title, Date_Sign) VALUES (5, 'b', '2009-01-02 08:05:09')"))
            .exitCode,
        0);
    const auto result =
        sql(QStringLiteral("SELECT Max(Date_Sign) AS Dernier, Min(Date_Sign) + 30 AS Delai, "
                           "CDate(45000) AS Jour, Count(*) AS Nombre FROM CONTRACT WHERE Id_File=5"));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Max keeps the 2009 time. Min plus 30 adds days: 25 March 2007 + 30 is 24 April 2007.
    // CDate(45000) prints 15/03/2023. Computed dates print day first, like stored ones.
    EXPECT_EQ(outputLines(result),
              (QStringList{QStringLiteral("Dernier\tDelai\tJour\tNombre"),
                           QStringLiteral("02/01/2009 08:05:09\t24/04/2007\t15/03/2023\t2")}));
}

TEST_F(SqlCommand, ExpressionsAndAnEmptyResult) {
    // In Jet, & joins strings. 1.5*3 prints 4.5 and Null prints an empty field.
    auto result = sql(QStringLiteral("SELECT 1.5*3 AS Product, 'ab' & 'c' AS Joined, Null AS Vide"));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(outputLines(result),
              (QStringList{QStringLiteral("Product\tJoined\tVide"), QStringLiteral("4.5\tabc\t")}));

    result = sql(QStringLiteral("SELECT Id, Title FROM CONTRACT WHERE Id_File=-1"));
    ASSERT_EQ(result.exitCode, 0);
    // An empty result still prints its header line.
    EXPECT_EQ(outputLines(result), QStringList{QStringLiteral("Id\tTitle")});
}

TEST_F(SqlCommand, ChangingStatementsPrintTheNumberOfRowsAffected) {
    // Adds three events with Id_Ref 0, 1 and 2.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(
            sql(QStringLiteral("INSERT INTO EVENT (Id_File, Id_Ref, Description) VALUES (2, %1, 'x')").arg(i))
                .exitCode,
            0);
    // Id_Ref 1 and 2 match, so the command prints 2.
    EXPECT_EQ(sql(QStringLiteral("UPDATE EVENT SET Description='y' WHERE Id_Ref>=1")).out,
              QStringLiteral("2\n"));
    // An UPDATE that matches nothing still succeeds and prints 0.
    EXPECT_EQ(sql(QStringLiteral("UPDATE EVENT SET Description='z' WHERE Id_Ref=99")).out,
              QStringLiteral("0\n"));
    // All three rows of Id_File 2 are deleted.
    EXPECT_EQ(sql(QStringLiteral("DELETE FROM EVENT WHERE Id_File=2")).out, QStringLiteral("3\n"));
}

TEST_F(SqlCommand, AnEngineErrorExitsWithOneAndTheErrorTextOnStderr) {
    const auto result = sql(QStringLiteral("SELECT NoSuchColumn FROM CONTRACT"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    // The engine's message names the unknown column, and stdout stays empty.
    EXPECT_TRUE(result.err.contains(QStringLiteral("NoSuchColumn"))) << result.err.toStdString();

    // A string literal that is never closed.
    const auto unclosed = sql(QStringLiteral("SELECT * FROM CONTRACT WHERE Title='abc"));
    EXPECT_EQ(unclosed.exitCode, 1);
    EXPECT_FALSE(unclosed.err.isEmpty());
}

TEST_F(SqlCommand, SeveralStatementsAreRefusedRatherThanPartlyRun) {
    // Two statements separated by a semicolon are a wrong use (exit 2).
    const auto result = sql(QStringLiteral("DELETE FROM PROFILES; DELETE FROM CONTRACT"));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_FALSE(result.err.isEmpty());
    // A semicolon inside a literal or at the very end is no second statement.
    EXPECT_EQ(sql(QStringLiteral("INSERT INTO EVENT (Id_File, Description) VALUES (3, 'a;b') ;  ")).out,
              QStringLiteral("1\n"));
    // The semicolon inside the literal is stored as part of the value.
    EXPECT_EQ(outputLines(sql(QStringLiteral("SELECT Description FROM EVENT WHERE Id_File=3"))),
              (QStringList{QStringLiteral("Description"), QStringLiteral("a;b")}));
}
