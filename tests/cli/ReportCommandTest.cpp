/*
 * Exercises the report command from start to finish. Each fixture gets a fresh data folder holding
 * one dossier with 80 contracts. Each test runs the program with report arguments and checks its
 * exit code, its output streams and the PDF it writes. Pages are counted by scanning the written
 * file's bytes, so the checks depend only on the page objects the PDF declares. Exit code 1 marks
 * a refusal about the data, and 2 marks a wrong use of the options.
 */
#include "cli/CliRun.h"
#include "search/CriteriaFile.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using clitest::outputLines;
using clitest::runCli;
using testsupport::TempFolder;

namespace {

// The pages a PDF file declares.
int pdfPages(const QString& path) {
    // Matches each "/Type /Page" entry. The character after it must not be "s", so "/Pages" tree
    // nodes are not counted. The static expression is compiled once for all calls.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 maps each byte to one character, so binary streams in the PDF cannot break the
    // conversion or shift the matches.
    return int(QString::fromLatin1(testsupport::readFile(path)).count(page));
}

class ReportCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dossier add command prints the new dossier's id on its first line. value(0) gives an
        // empty string if nothing was printed.
        dossier = outputLines(runCli(m_temp.path(), {"dossier", "add", "Maison"})).value(0);
        // Five contracts, doubled four times: 80, sixteen of each title.
        for (int i = 1; i <= 5; ++i)
            sql(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title) VALUES (%1, 'Contrat %2')")
                    .arg(dossier)
                    .arg(i));
        // Each round copies every existing row, so the count goes 5, 10, 20, 40, 80, and each
        // title appears 16 times.
        for (int i = 0; i < 4; ++i)
            sql(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title) SELECT Id_File, Title FROM CONTRACT"));
        // sql output starts with a header line, so value(1) is the first data row. Here that is
        // the smallest contract id, a contract known to be in the dossier.
        contract = outputLines(sql("SELECT Min(Id) FROM CONTRACT")).value(1);
    }
    testsupport::ProcessResult sql(const QString& statement) {
        auto result = runCli(m_temp.path(), {"sql", statement});
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value. A failing statement is reported and its result still returned.
        EXPECT_EQ(result.exitCode, 0) << statement.toStdString() << result.err.toStdString();
        return result;
    }
    testsupport::ProcessResult report(const QStringList& args) {
        return runCli(m_temp.path(), QStringList{"report"} + args);
    }

    TempFolder m_temp;
    QString dossier, contract;
};

} // namespace

TEST_F(ReportCommand, WritesEachReportAsAPdfFile) {
    const QString pdf = m_temp.file(QStringLiteral("liste.pdf"));
    auto result = report({"list", "--dossier", dossier, "--pdf", pdf});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // 80 rows of 5 mm, 32 to a landscape page, hold on three pages.
    EXPECT_EQ(pdfPages(pdf), 3);
    // The French message gives the page count and the exact path passed with --pdf.
    EXPECT_EQ(result.out, QStringLiteral("3 page(s) écrite(s) dans %1\n").arg(pdf));

    search::TSearchCriteria criteria;
    // Designation LIKE "Contrat 1%" matches only the title Contrat 1 among Contrat 1 to 5. That
    // leaves its 16 rows, which fit on one page.
    criteria.appendRow(QStringLiteral("Désignation"), QStringLiteral("Contrat 1%"), QStringLiteral("="),
                       QStringLiteral("ET"));
    const QString req = m_temp.file(QStringLiteral("choix.req"));
    search::WriteCriteriaFile(req, criteria);
    // Each run overwrites the same PDF path, so the page count is that of the latest report.
    result = report({"list", "--dossier", dossier, "--criteria", req, "--pdf", pdf});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(pdfPages(pdf), 1); // the sixteen "Contrat 1"

    // The fich report of the single contract found in SetUp.
    result = report({"fich", "--dossier", dossier, "--contract", contract, "--pdf", pdf});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(pdfPages(pdf), 1);
}

TEST_F(ReportCommand, AnEmptyListWritesNothingAndFails) {
    const QString pdf = m_temp.file(QStringLiteral("personnes.pdf"));
    auto result = report({"people", "--dossier", dossier, "--pdf", pdf});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("Il n'y a pas d'enregistrements dans cette liste.")))
        << result.err.toStdString();
    // A refused empty list must not leave a PDF behind.
    EXPECT_FALSE(QFile::exists(pdf));

    // A company stored with Id_File -1 is still listed in this dossier's companies report, so the
    // report is not empty and succeeds.
    sql("INSERT INTO COMPANY (Id_File, Title) VALUES (-1, 'Garage')");
    result = report({"companies", "--dossier", dossier, "--pdf", pdf});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(pdfPages(pdf), 1);
}

TEST_F(ReportCommand, BadOptionsAreRefused) {
    const QString pdf = m_temp.file(QStringLiteral("x.pdf"));
    // A contract id that is not in the dossier is a data refusal (exit 1), and the message names
    // the number.
    auto result = report({"fich", "--dossier", dossier, "--contract", "99999", "--pdf", pdf});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("Le contrat n° 99999 n'est pas dans le dossier")))
        << result.err.toStdString();
    // Wrong uses, each exiting 2 with a message: no subcommand, the unknown report kind graph,
    // list without --pdf, fich without --contract, a non-numeric dossier, and a --criteria path
    // that is not a criteria file.
    for (const QStringList& args :
         {QStringList{}, QStringList{"graph", "--dossier", dossier, "--pdf", pdf},
          QStringList{"list", "--dossier", dossier}, QStringList{"fich", "--dossier", dossier, "--pdf", pdf},
          QStringList{"list", "--dossier", "x", "--pdf", pdf},
          QStringList{"people", "--dossier", dossier, "--criteria", pdf, "--pdf", pdf}}) {
        result = report(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty()) << args.join(' ').toStdString();
    }
}
