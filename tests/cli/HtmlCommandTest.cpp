/*
 * Runs the command-line html publisher against a data folder built through the sql command and
 * checks the pages it writes. SetUp creates one dossier with its contracts, a person and a company
 * before each test. Each test then calls html with a publication name, options and the output
 * folder. It reads the pages back through page, which decodes them from Windows-1252. The tests
 * cover successful output, a saved criteria file narrowing the list, and the exit status and
 * French message for each kind of misuse.
 */
#include "base/Win1252.h"
#include "cli/CliRun.h"
#include "search/CriteriaFile.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using clitest::outputLines;
using clitest::runCli;

namespace {

// A data folder with one dossier of two contracts, one person linked to the first, and a company.
class HtmlCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dossier add command prints the new id on its first output line; value(0) gives an
        // empty string if nothing was printed.
        dossier = outputLines(runCli(m_temp.path(), {"dossier", "add", "Maison"})).value(0);
        sql("INSERT INTO CONTRACT (Id_File, Title, NoContract) VALUES (" + dossier +
            ", 'Bail du dépôt', 'C-2')");
        lease = outputLines(sql("SELECT Max(Id) FROM CONTRACT")).value(1);
        sql("INSERT INTO CONTRACT (Id_File, Title, NoContract) VALUES (" + dossier + ", 'Assurance', 'C-1')");
        insurance = outputLines(sql("SELECT Max(Id) FROM CONTRACT")).value(1);
        sql("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, 'Dupont')");
        // Links the person just inserted, found again as Max(Id), to the lease only, so only the
        // lease's sheet is expected to name Dupont.
        sql("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People) SELECT -1, " + lease +
            ", Max(Id) FROM PEOPLE");
        sql("INSERT INTO COMPANY (Id_File, Title) VALUES (-1, 'Acme')");
    }
    // Marks the test as failed without stopping it when a statement exits non-zero, reporting the
    // statement and the error output.
    testsupport::ProcessResult sql(const QString& statement) {
        auto result = runCli(m_temp.path(), {"sql", statement});
        EXPECT_EQ(result.exitCode, 0) << statement.toStdString() << result.err.toStdString();
        return result;
    }
    testsupport::ProcessResult html(const QStringList& args) {
        return runCli(m_temp.path(), QStringList{"html"} + args);
    }
    QString page(const QString& name) const {
        return base::win1252::decode(testsupport::readFile(out + name));
    }

    testsupport::TempFolder m_temp;
    QString dossier, lease, insurance;
    // Declared after m_temp because members are initialised in declaration order and this path is
    // built from the temporary folder's path.
    const QString out = m_temp.path() + QStringLiteral("sortie/pages/");
};

TEST_F(HtmlCommand, EachPublicationIsSavedIntoTheOutputFolder) {
    auto result = html({"sheet", "--dossier", dossier, "--contract", lease, out});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(page("index.htm").contains(QStringLiteral(">Bail du dépôt<")));
    EXPECT_TRUE(page("index.htm").contains(QStringLiteral(">Dupont<")));
    // The sheet for a contract with a linked person is expected to write exactly one people
    // picture beside the page.
    EXPECT_EQ(QDir(out).entryList({QStringLiteral("people*.jpg")}).size(), 1);

    // Every publication rewrites index.htm in the same folder, so each check reads the page of the
    // command just run.
    result = html({"list", "--dossier", dossier, out});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(page("index.htm").contains(QStringLiteral("<title>Liste des contrats</title>")));
    // The list writes one fich<id>.htm detail page for each contract of the dossier.
    for (const QString& id : {lease, insurance})
        EXPECT_TRUE(
            page("fich" + id + ".htm").contains(QStringLiteral("<title>Fiche d'un document</title>")));

    result = html({"people", "--dossier", dossier, out});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(page("index.htm").contains(QStringLiteral("&nbsp;Dupont</font>")));
    result = html({"companies", "--dossier", dossier, out});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(page("index.htm").contains(QStringLiteral("&nbsp;Acme</font>")));
}

TEST_F(HtmlCommand, TheListTakesTheSavedSelection) {
    // A single criterion on the designation with a trailing % pattern, saved to a file, is
    // expected to keep only the contract titled Assurance.
    search::TSearchCriteria criteria;
    criteria.appendRow(QStringLiteral("Désignation"), QStringLiteral("Ass%"), QStringLiteral("="),
                       QStringLiteral("ET"));
    const QString file = m_temp.file(QStringLiteral("choix.req"));
    search::WriteCriteriaFile(file, criteria);
    const auto result = html({"list", "--dossier", dossier, "--criteria", file, out});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(page("index.htm").contains(QStringLiteral(">Assurance<")));
    EXPECT_FALSE(page("index.htm").contains(QStringLiteral(">Bail du dépôt<")));
    // A contract left out by the criteria gets no detail page.
    EXPECT_FALSE(QFileInfo::exists(out + "fich" + lease + ".htm"));
}

TEST_F(HtmlCommand, WrongUseIsRefusedInFrench) {
    // Status 2 marks wrong usage, such as a sheet without --contract or an unknown publication.
    // Status 1 marks a well-formed request that fails, such as an unknown dossier, a contract
    // outside the dossier or an absent criteria file.
    const struct {
        QStringList args;
        int status;
        const char* message;
    } cases[] = {
        {{"sheet", "--dossier", dossier, "sortie"}, 2, "Usage : html"},
        {{"page", "--dossier", dossier, "sortie"}, 2, "Usage : html"},
        {{"list", "--dossier", "x", "sortie"}, 2, "n'est pas un nombre entier positif"},
        {{"list", "--dossier", dossier, "--couleur", "bleu", "sortie"}, 2, "Option inconnue"},
        {{"list", "--dossier", "99", "sortie"}, 1, "Le dossier n° 99 n'existe pas."},
        {{"sheet", "--dossier", dossier, "--contract", "999", "sortie"}, 1, "n'est pas dans le dossier"},
        {{"list", "--dossier", dossier, "--criteria", "absent.req", "sortie"}, 1, "absent.req"},
    };
    for (const auto& c : cases) {
        const auto result = html(c.args);
        EXPECT_EQ(result.exitCode, c.status) << c.args.join(' ').toStdString();
        // Each message only needs to appear somewhere in the error output.
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
    }
}

} // namespace
