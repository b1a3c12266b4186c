/*
 * Runs the export and import commands of the command-line tool against a dossier set up afresh for
 * each test. SetUp makes two contracts, a person named Dupont in the shared directory, and a link
 * from the first contract to Dupont. sql() fails the test on a non-zero status, and query() drops
 * the header line. Export writes the chosen fields in order, encoded as Windows-1252 with CRLF
 * lines, and prints the row count. Import binds file columns to fields by header or by --link and
 * prints how many records went in.
 */
#include "base/Win1252.h"
#include "cli/CliRun.h"
#include "search/CriteriaFile.h"

#include <gtest/gtest.h>

using clitest::outputLines;
using clitest::runCli;
using testsupport::TempFolder;

namespace {

class ExchangeCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        dossier = outputLines(runCli(m_temp.path(), {"dossier", "add", "Maison"})).value(0);
        sql("INSERT INTO CONTRACT (Id_File, Title, NoContract, AnnualCost) VALUES (" + dossier +
            ", 'Bail', 'B-1', 12.5)");
        sql("INSERT INTO CONTRACT (Id_File, Title, NoContract) VALUES (" + dossier + ", 'Assurance', 'A-1')");
        // Id_File -1 puts Dupont in the shared directory rather than the dossier. The link below
        // joins the lowest contract Id, the Bail, to the highest person Id.
        sql("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, 'Dupont')");
        sql("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People) SELECT " + dossier +
            ", Min(CONTRACT.Id), Max(PEOPLE.Id) FROM CONTRACT, PEOPLE");
    }
    testsupport::ProcessResult sql(const QString& statement) {
        auto result = runCli(m_temp.path(), {"sql", statement});
        EXPECT_EQ(result.exitCode, 0) << statement.toStdString() << result.err.toStdString();
        return result;
    }
    QStringList query(const QString& statement) { return outputLines(sql(statement)).mid(1); }

    TempFolder m_temp;
    QString dossier;
};

} // namespace

TEST_F(ExchangeCommands, ExportWritesTheFieldsInOrderAndCriteriaMakeItPartial) {
    const QString out = m_temp.file("sortie.csv");
    auto result =
        runCli(m_temp.path(), {"export", "--dossier", dossier, "--field", "Montant annuel", "--field",
                               "Désignation", "--field", "Personnes physiques", "--sep", ";", out});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(outputLines(result), QStringList{"2"});
    // Bail's cost is written with a decimal comma. Assurance has no cost and no person, so its
    // first and last fields are empty.
    EXPECT_EQ(testsupport::readFile(out),
              base::win1252::encode("Montant annuel;Désignation;Personnes physiques\r\n12,5;Bail;Dupont\r\n"
                                    ";Assurance;\r\n"));

    search::TSearchCriteria criteria;
    // A criteria file that keeps only Assurance makes the export partial.
    criteria.appendRow("Désignation", "Assurance", "=", "ET");
    const QString req = m_temp.file("choix.req");
    search::WriteCriteriaFile(req, criteria);
    // "tab" names the tab separator.
    result = runCli(m_temp.path(), {"export", "--dossier", dossier, "--field", "Désignation", "--sep", "tab",
                                    "--criteria", req, out});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(testsupport::readFile(out), QByteArray(base::win1252::encode("Désignation\r\nAssurance\r\n")));

    // A field name the export does not know stops it with status 1 and appears in the message.
    result = runCli(m_temp.path(), {"export", "--dossier", dossier, "--field", "Couleur", "--sep", ";", out});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("Couleur")) << result.err.toStdString();
}

TEST_F(ExchangeCommands, ImportBindsByHeaderOrByColumnNumberAndPrintsTheCount) {
    const QString file = m_temp.file("entrée.txt");
    testsupport::writeFile(
        file,
        QStringLiteral("Désignation;N° du contrat;Qui\r\nPrêt;P-1;dupont\r\nDouble;B-1;x\r\n").toUtf8());
    // Columns are bound by header. Double carries B-1, the number of the existing Bail; one line
    // goes in and one is reported as ignored on stderr.
    auto result = runCli(m_temp.path(), {"import", "--dossier", dossier, file, "--sep", ";"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(outputLines(result), QStringList{"1"});
    EXPECT_TRUE(result.err.contains("1 enregistrement(s) ignoré(s)")) << result.err.toStdString();

    sql("DELETE FROM CONTRACT WHERE Title='Prêt'");
    // Column 1 gives the title and the column headed "Qui" gives the person's name. The auto code
    // is a prefix, a first number and a suffix.
    result =
        runCli(m_temp.path(), {"import", "--dossier", dossier, file, "--sep", ";", "--link", "Désignation=1",
                               "--link", "Personnes physiques n°1 (Nom)=Qui", "--auto-code", "C-,100,/A"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(outputLines(result), QStringList{"2"});
    // Codes count up from 100 in insertion order, giving C-100/A and C-101/A.
    EXPECT_EQ(query("SELECT Title, Code FROM CONTRACT WHERE Code Is Not Null ORDER BY Id"),
              (QStringList{"Prêt\tC-100/A", "Double\tC-101/A"}));
    // "dupont" is the Dupont already there; "x" is new, for the directory.
    EXPECT_EQ(query("SELECT Name, Id_File FROM PEOPLE ORDER BY Id"), (QStringList{"Dupont\t-1", "x\t-1"}));

    // Linking to an unknown field is a usage error.
    result =
        runCli(m_temp.path(), {"import", "--dossier", dossier, file, "--sep", ";", "--link", "Couleur=1"});
    EXPECT_EQ(result.exitCode, 2);
}

TEST_F(ExchangeCommands, ADecimalForAWholeNumberStopsTheImportNamingItsLine) {
    const QString file = m_temp.file("durées.txt");
    testsupport::writeFile(file, "Désignation\tDurée (mois)\r\nUn\t12\r\nDeux\t12,5\r\nTrois\t3\r\n");
    auto result = runCli(m_temp.path(), {"import", "--dossier", dossier, file, "--sep", "tab"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(outputLines(result), QStringList{"1"});
    EXPECT_TRUE(result.err.contains("ligne 3")) << result.err.toStdString();
    EXPECT_EQ(query("SELECT Title, Length FROM CONTRACT WHERE Length Is Not Null"), QStringList{"Un\t12"});
}
