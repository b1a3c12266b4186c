/*
 * Checks the query command, which reads a saved query script and either prints the SQL built from
 * it or runs it and writes the rows as an HTML page and a text file. The fixture stores two
 * dossiers, three contracts and a script encoded in Windows-1252 with CRLF line ends. The script's
 * filters keep contracts that are signed or due from 2009 on. Every test goes through runCli on
 * the fixture's data folder, and the last pairs usage errors with status 2 and failures with
 * status 1.
 */
#include "base/Win1252.h"
#include "cli/CliRun.h"

#include <gtest/gtest.h>

using clitest::outputLines;
using clitest::runCli;
using testsupport::TempFolder;

namespace {

// A data folder with two dossiers, each with a signed contract; a query script as the builder stores it.
class QueryCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        dossier = outputLines(runCli(m_temp.path(), {"dossier", "add", "Maison"})).value(0);
        other = outputLines(runCli(m_temp.path(), {"dossier", "add", "Secret"})).value(0);
        // Dates use the #month/day/year# form, so this due date is 1 December 2008, before the
        // filter's bound; the lease passes the filter only because it is signed.
        sql("INSERT INTO CONTRACT (Id_File, Title, State, Date_Term) VALUES (" + dossier +
            ", 'Bail <dépôt>', 'SIGNE', #12/1/2008#)");
        // A project due in 2010, which the date filter keeps even though it is not signed.
        sql("INSERT INTO CONTRACT (Id_File, Title, State, Date_Term) VALUES (" + dossier +
            ", 'Assurance', 'PROJET', #1/1/2010#)");
        // Signed but in the other dossier, so only the dossier restriction can exclude it.
        sql("INSERT INTO CONTRACT (Id_File, Title, State) VALUES (" + other + ", 'Caché', 'SIGNE')");
        scriptFile = m_temp.file(QStringLiteral("Baux.req"));
        // Each field line gives a label, a TABLE.Column-TYPE reference and a sort in braces; the
        // two filter lines are comparisons joined by OU.
        testsupport::writeFile(scriptFile, base::win1252::encode(QStringLiteral(
                                               "[FIELDS]\r\nDésignation [CONTRACT.Title-STR]{Croissant}\r\n"
                                               "Echéance [CONTRACT.Date_Term-DATETIME]{}\r\n[FILTERS]\r\n"
                                               "Statut [CONTRACT.State-STR]=SIGNE\r\nOU\r\n"
                                               "Echéance [CONTRACT.Date_Term-DATETIME]>=01/01/2009\r\n")));
    }

    void sql(const QString& statement) {
        auto result = runCli(m_temp.path(), {"sql", statement});
        EXPECT_EQ(result.exitCode, 0) << statement.toStdString() << result.err.toStdString();
    }

    TempFolder m_temp;
    QString dossier, other, scriptFile;
};

} // namespace

TEST_F(QueryCommand, SqlPrintsOneLinePerClauseWithTheFiltersInsideTheDossier) {
    auto result = runCli(m_temp.path(), {"query", "sql", scriptFile, "--dossier", dossier});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = outputLines(result);
    // One line per clause: SELECT, FROM, WHERE, GROUP BY and ORDER BY.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("SELECT CONTRACT.[Title], CONTRACT.[Date_Term]"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("FROM ")));
    // The script's filters are bracketed together, then ANDed with the dossier restriction. The
    // day/month filter date 01/01/2009 becomes the #1/1/2009# literal.
    EXPECT_EQ(lines[2],
              QStringLiteral("WHERE (CONTRACT.[State]='SIGNE' OR CONTRACT.[Date_Term]>=#1/1/2009#) AND "
                             "CONTRACT.Id_File=") +
                  dossier);
    EXPECT_EQ(lines[3], QStringLiteral("GROUP BY CONTRACT.[Title], CONTRACT.[Date_Term]"));
    // The Croissant sort on the designation becomes ascending order; the date field, with empty
    // braces, adds no sort key.
    EXPECT_EQ(lines[4], QStringLiteral("ORDER BY CONTRACT.Title ASC"));
}

TEST_F(QueryCommand, RunWritesThePageAndTheTextOfTheDossiersRows) {
    const QString html = m_temp.file(QStringLiteral("out.html"));
    const QString text = m_temp.file(QStringLiteral("out.txt"));
    auto result = runCli(m_temp.path(),
                         {"query", "run", scriptFile, "--dossier", dossier, "--html", html, "--text", text});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The text file is Windows-1252 with CRLF lines. Its header gives each label followed by a
    // space. Rows are sorted by title, so Assurance comes before the lease, and dates are written
    // day/month/year.
    EXPECT_EQ(
        base::win1252::decode(testsupport::readFile(text)),
        QStringLiteral("Désignation \tEchéance \r\nAssurance\t01/01/2010\r\nBail <dépôt>\t01/12/2008\r\n"));
    // Unlike the text file, the page is read as UTF-8.
    const QString page = QString::fromUtf8(testsupport::readFile(html));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Baux</title>")));
    // Cell text is HTML-escaped, so the angle brackets in the title appear as entities.
    EXPECT_TRUE(page.contains(QStringLiteral(">Bail &lt;dépôt&gt;</font></td>")));
    EXPECT_FALSE(page.contains(QStringLiteral("Caché")));
}

TEST_F(QueryCommand, FailuresAreReportedInFrench) {
    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    };
    const QString missing = m_temp.file(QStringLiteral("absente.req"));
    const QString bad = m_temp.file(QStringLiteral("mauvaise.req"));
    // A well-formed script naming a column absent from CONTRACT, expected to fail with that
    // column's name in the message.
    testsupport::writeFile(bad, "[FIELDS]\r\nX [CONTRACT.Nothing-STR]{}\r\n[FILTERS]\r\n");
    const Case cases[] = {
        {{"query", "sql", scriptFile}, 2, "Usage"},
        {{"query", "sql", scriptFile, "--dossier", "x"}, 2, "nombre entier"},
        {{"query", "sql", scriptFile, "--dossier", dossier, "--html", "a"}, 2, "Option inconnue"},
        {{"query", "sql", scriptFile, "--dossier", "99"}, 1, "n'existe pas"},
        {{"query", "run", missing, "--dossier", dossier}, 1, "absente.req"},
        {{"query", "run", bad, "--dossier", dossier}, 1, "Nothing"},
    };
    for (const Case& c : cases) {
        auto result = runCli(m_temp.path(), c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
    }
}
