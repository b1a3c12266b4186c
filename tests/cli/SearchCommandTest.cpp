/*
 * Tests the search command's where and run subcommands on a data folder holding two dossiers.
 * where prints the SQL WHERE clause that a saved criteria file builds for a dossier. run prints
 * the matching contracts as tab-separated id, title and contract-number lines. Criteria files are
 * written with search::WriteCriteriaFile from rows of field label, value, operator and link word.
 * Data refusals exit with 1 and wrong uses with 2.
 */
#include "cli/CliRun.h"
#include "search/CriteriaFile.h"

#include <gtest/gtest.h>

using clitest::outputLines;
using clitest::runCli;
using testsupport::TempFolder;

namespace {

// A data folder with two dossiers: the first holds three contracts and one person, the second one
// contract that only an unbracketed OU would let in.
class SearchCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        dossier = add("Maison");
        other = add("Secret");
        // Values are Jet literals, where #…# dates are month first: #3/1/2010# is 1 March 2010.
        lease = insert(dossier, "'Bail du dépôt', 'C-2', #3/1/2010#");
        insurance = insert(dossier, "'Assurance', 'C-1', #6/30/2008#");
        // Matches neither %bail% nor a term on or before 2008, so it never appears in the searches
        // below.
        insert(dossier, "'Téléphone', Null, #1/1/2012#");
        // Its title matches %bail% and its 2001 term matches "<= 2008", so only the dossier
        // condition keeps it out of runs on the first dossier.
        hidden = insert(other, "'Bail caché', 'S-1', #1/1/2001#");
        sql("INSERT INTO PEOPLE (Id_File, Name) VALUES (" + dossier + ", 'Dupont')");
        // Links Dupont, the newest PEOPLE row, to the insurance contract alone, so a person
        // criterion must find only that contract.
        sql("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People) SELECT " + dossier + ", " + insurance +
            ", Max(Id) FROM PEOPLE");
    }

    testsupport::ProcessResult sql(const QString& statement) {
        auto result = runCli(m_temp.path(), {"sql", statement});
        EXPECT_EQ(result.exitCode, 0) << statement.toStdString() << result.err.toStdString();
        return result;
    }
    QString add(const QString& name) {
        return outputLines(runCli(m_temp.path(), {"dossier", "add", name})).value(0);
    }
    QString insert(const QString& id, const QString& values) {
        sql("INSERT INTO CONTRACT (Id_File, Title, NoContract, Date_Term) VALUES (" + id + ", " + values +
            ")");
        // The first line of sql output is the header, so value(1) is the id just inserted.
        return outputLines(sql("SELECT Max(Id) FROM CONTRACT")).value(1);
    }
    QString criteriaFile(std::initializer_list<QStringList> rows) {
        search::TSearchCriteria criteria;
        for (const QStringList& row : rows)
            criteria.appendRow(row[0], row[1], row[2], row[3]);
        // Every call writes to the same choix.req, replacing the previous criteria.
        QString path = m_temp.file(QStringLiteral("choix.req"));
        search::WriteCriteriaFile(path, criteria);
        return path;
    }
    testsupport::ProcessResult search(const QStringList& args) {
        return runCli(m_temp.path(), QStringList{"search"} + args);
    }

    TempFolder m_temp;
    QString dossier, other, lease, insurance, hidden;
};

} // namespace

TEST_F(SearchCommand, WherePrintsTheClauseOfTheSavedSelectionForTheDossier) {
    auto result = search({"where", "--dossier", dossier});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // With no criteria, the clause only restricts to the dossier.
    EXPECT_EQ(result.out, "WHERE CONTRACT.Id_File=" + dossier + "\n");

    const QString file =
        criteriaFile({{"Désignation", "%bail%", "=", "ET"}, {"Date (échéance)", "31/12/2008", "<=", "OU"}});
    result = search({"where", "--dossier", dossier, "--criteria", file});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Désignation becomes [CONTRACT].[Title], and "=" with a % value becomes LIKE. The day-first
    // 31/12/2008 becomes #12/31/2008#. The second row's OU becomes the OR joining it to the first.
    // The criteria sit in brackets after the dossier condition, so the OR cannot widen it.
    EXPECT_EQ(result.out,
              "WHERE CONTRACT.Id_File=" + dossier +
                  " AND ([CONTRACT].[Title] LIKE '%bail%' OR [CONTRACT].[Date_Term]<=#12/31/2008#)\n");
}

TEST_F(SearchCommand, RunPrintsTheDossiersMatchingContractsInTheSortFilesOrder) {
    // The shipped sort file orders by designation.
    const QString file =
        criteriaFile({{"Désignation", "%bail%", "=", "ET"}, {"Date (échéance)", "31/12/2008", "<=", "OU"}});
    auto result = search({"run", "--dossier", dossier, "--criteria", file});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Assurance matches through its 2008 term and Bail du dépôt through its title. Sorting by
    // designation puts Assurance first.
    EXPECT_EQ(outputLines(result),
              (QStringList{insurance + "\tAssurance\tC-1", lease + "\tBail du dépôt\tC-2"}));

    // A person linked to a contract; a value with an apostrophe matches nothing and breaks nothing.
    result = search({"run", "--dossier", dossier, "--criteria",
                     criteriaFile({{"Personnes physiques", "dupont", "=", "ET"}})});
    // The lower-case value dupont still finds Dupont.
    EXPECT_EQ(outputLines(result), QStringList{insurance + "\tAssurance\tC-1"});
    result = search({"run", "--dossier", dossier, "--criteria",
                     criteriaFile({{"Désignation", "x' OR 'a'='a", "=", "ET"}})});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The whole value is compared as text, so the run succeeds with no rows.
    EXPECT_EQ(outputLines(result), QStringList{});

    result =
        search({"run", "--dossier", other, "--criteria", criteriaFile({{"Désignation", "%", "=", "OU"}})});
    // "%" matches every title, yet only the other dossier's own contract is printed.
    EXPECT_EQ(outputLines(result), QStringList{hidden + "\tBail caché\tS-1"});
}

TEST_F(SearchCommand, BadFilesAndOptionsAreRefusedInFrench) {
    const QString shortFile = m_temp.file(QStringLiteral("court.req"));
    // 100 zero bytes is too short for a criteria file. The run exits 1 with "incomplet" and prints
    // nothing on stdout.
    testsupport::writeFile(shortFile, QByteArray(100, '\0'));
    auto result = search({"run", "--dossier", dossier, "--criteria", shortFile});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("incomplet")) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());

    // A dossier number that does not exist is a data refusal (exit 1).
    result = search({"where", "--dossier", "999"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("Le dossier n° 999 n'existe pas.")) << result.err.toStdString();

    // Wrong uses, each exiting 2: no subcommand, the unknown find, where without --dossier,
    // --dossier without a value, a non-numeric dossier, run without --criteria, and the unknown
    // option --limit.
    for (const QStringList& args :
         {QStringList{}, QStringList{"find"}, QStringList{"where"}, QStringList{"where", "--dossier"},
          QStringList{"where", "--dossier", "x"}, QStringList{"run", "--dossier", dossier},
          QStringList{"where", "--dossier", dossier, "--limit", "3"}}) {
        result = search(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty()) << args.join(' ').toStdString();
    }
}
