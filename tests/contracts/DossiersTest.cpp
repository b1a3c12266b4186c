/*
 * Covers the life of a dossier: adding and listing it in PROFILES, and reading its password while
 * leaving the MainFile dataset as it was. It also opens a dossier's contracts into the module's
 * datasets and closes it, saving pending edits and the numbering settings to the settings INI. The
 * deletion tests remove a dossier with its contracts, their links, tree rows, custom labels and
 * the five AutoCalc keys. OpenDossierContracts sets base::globals().currentDossierId, and closing
 * or deleting the open dossier puts it back to -1. A deletion that fails must leave the database,
 * the open dataset and the INI unchanged.
 */
#include "contracts/Dossiers.h"

#include "ContractsFixture.h"
#include "base/AppError.h"
#include "base/IniFile.h"
#include "contracts/CustomLabels.h"
#include "contracts/DossierOpening.h"

using namespace contracts;

namespace {

// The five per-dossier key stems of the AutoCalc section; each key is a stem followed by the
// dossier id, so "CodeCount#" and dossier 4 give "CodeCount#4".
const char* const NumberingKeys[] = {"AutoCalcCode#", "CodePrefix#", "CodeSufix#", "FormatCodeCount#",
                                     "CodeCount#"};

class DossiersTest : public ContractsFixture {
  protected:
    // The title is pasted into the SQL between quotes, so it must hold no quote; the result is the
    // new contract's Id.
    qint64 contract(int dossier, const QString& title) {
        return insert(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title) VALUES (%1, '%2')")
                          .arg(dossier)
                          .arg(title));
    }
    // Returns the stems that still have a key for the dossier, in NumberingKeys order; an empty
    // list means all five keys were removed.
    QStringList numberingKeys(const base::IniFile& ini, int dossier) {
        QStringList present;
        for (const char* key : NumberingKeys)
            if (ini.contains("AutoCalc", QLatin1String(key) + QString::number(dossier)))
                present << QLatin1String(key);
        return present;
    }
};

// Records the messages and counts the advance calls, ignoring the maximum, so a test can check how
// many steps a deletion reported.
class CountingProgress : public db::DeletionProgress {
  public:
    void setMessage(const QString& text) override { messages << text; }
    void setMaximum(int) override {}
    void advance() override { ++steps; }
    QStringList messages;
    int steps = 0;
};

} // namespace

// Ids grow with each addition, and the list follows that order. Only the second dossier has a
// password, so only it has hasPassword set. The full name and comment are stored in PROFILES under
// the new id, and MainFile is left closed.
TEST_F(DossiersTest, AddedDossiersAreListedWithWhetherTheyHaveAPassword) {
    EXPECT_EQ(CountDossiers(connection()), 0);
    EXPECT_TRUE(ListDossiers(connection()).isEmpty());
    const int first = AddDossier(*module, "Maison", "", "Marie", "Observations");
    const int second = AddDossier(*module, "Société", "Secret");
    EXPECT_GT(second, first);
    EXPECT_EQ(CountDossiers(connection()), 2);
    const QList<DossierSummary> list = ListDossiers(connection());
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].id, first);
    EXPECT_EQ(list[0].name, "Maison");
    EXPECT_FALSE(list[0].hasPassword);
    EXPECT_EQ(list[1].name, "Société");
    EXPECT_TRUE(list[1].hasPassword);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PROFILES WHERE FullName='Marie' AND "
                                   "Comment='Observations' AND Id=%1")
                        .arg(first)),
              1);
    EXPECT_FALSE(module->MainFile.isOpen());

    // A name made only of spaces is refused, and the count stays at 2.
    EXPECT_THROW(AddDossier(*module, "  ", ""), base::AppError);
    EXPECT_EQ(CountDossiers(connection()), 2);
}

// Reading both passwords must leave MainFile's SQL as it was and the dataset closed.
// PasswordMatches compares exactly: a different case, a trailing space or an empty entry all fail
// against "Secret".
TEST_F(DossiersTest, PasswordsAreReadThroughTheDossierListAndComparedExactly) {
    const int open = AddDossier(*module, "Libre", "");
    const int locked = AddDossier(*module, "Privé", "Secret");
    const QStringList sql = module->MainFile.sql();
    EXPECT_EQ(ReadDossierPassword(*module, open), "");
    EXPECT_EQ(ReadDossierPassword(*module, locked), "Secret");
    EXPECT_EQ(module->MainFile.sql(), sql);
    EXPECT_FALSE(module->MainFile.isOpen());

    EXPECT_TRUE(PasswordMatches("Secret", "Secret"));
    EXPECT_FALSE(PasswordMatches("secret", "Secret"));
    EXPECT_FALSE(PasswordMatches("Secret ", "Secret"));
    EXPECT_FALSE(PasswordMatches("", "Secret"));

    // A dossier deleted by another copy of the program cannot be opened as if it had no password.
    EXPECT_THROW(ReadDossierPassword(*module, locked + 10), base::AppError);
    EXPECT_EQ(module->MainFile.sql(), sql);
}

// The dossier has two contracts, and the third belongs to id + 1, so two records are expected.
// SortList.def lists a code entry and a title entry, the second marked with '*'. Opening is
// expected to order by title, putting "Abri" first, and to filter the Tree statement on this
// dossier.
TEST_F(DossiersTest, OpeningFiltersAndSortsTheContractsAndClosingSavesAndEmptiesThem) {
    const int id = AddDossier(*module, "Maison", "");
    contract(id, "Zinc");
    contract(id, "Abri");
    contract(id + 1, "Ailleurs");
    testsupport::writeFile(folder.file("SortList.def"), " Code=CONTRACT.Code\r\n*Titre=CONTRACT.Title\r\n");

    OpenDossierContracts(id, "Maison");
    db::Dataset& c = module->Contract;
    EXPECT_EQ(base::globals().currentDossierId, id);
    ASSERT_EQ(c.recordCount(), 2);
    EXPECT_EQ(c.text("Title"), "Abri");
    EXPECT_TRUE(module->ContractFile.isOpen());
    EXPECT_TRUE(module->Tree.sql().contains(QStringLiteral("WHERE Id_File=%1").arg(id)));

    // The Reference edit is still pending when CloseDossierData runs, and it must reach the table.
    // Contract then stays open but is empty, reopened on Id_File=-99. The numbering settings set
    // just before closing are written under this dossier's keys.
    base::settings().autoCalcCode = true;
    base::settings().codePrefix = "M-";
    c.setValue("Reference", "R1");
    CloseDossierData(*module);
    EXPECT_EQ(base::globals().currentDossierId, -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACT WHERE Title='Abri' AND Reference='R1'"), 1);
    EXPECT_TRUE(c.isOpen());
    EXPECT_TRUE(db::IsDatasetEmpty(c));
    EXPECT_TRUE(c.sql().contains("WHERE Id_File=-99"));
    EXPECT_FALSE(module->ContractFile.isOpen());
    const base::IniFile ini(base::SettingsFilePath());
    EXPECT_EQ(ini.value("AutoCalc", QStringLiteral("CodePrefix#%1").arg(id)), "M-");
    EXPECT_TRUE(ini.boolValue("AutoCalc", QStringLiteral("AutoCalcCode#%1").arg(id), false));
}

// Each of the five numbering keys is set for both dossiers, and each dossier gets a CUSTOMLAB row.
// After deletion only the kept dossier's rows, its link, its label row and its five keys must
// remain. The PEOPLE row belongs to no dossier (Id_File -1) and survives.
TEST_F(DossiersTest, DeletingTheOpenDossierTakesItsDataAndItsFiveNumberingKeys) {
    const int gone = AddDossier(*module, "Ancien", "");
    const int kept = AddDossier(*module, "Actuel", "");
    const qint64 goneContract = contract(gone, "Bail");
    contract(gone, "Assurance");
    const qint64 keptContract = contract(kept, "Reste");
    insert(QStringLiteral("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People) VALUES (-1, %1, 1)")
               .arg(goneContract));
    insert(QStringLiteral("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People) VALUES (-1, %1, 1)")
               .arg(keptContract));
    insert("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, 'Durand')");
    insert(
        QStringLiteral("INSERT INTO TREE (Id_File, NodeTitle, NodeLevel, NodePos) VALUES (%1, 'Baux', 0, 0)")
            .arg(gone));
    LoadCustomLabels(connection(), gone);
    LoadCustomLabels(connection(), kept);
    base::IniFile ini;
    for (int dossier : {gone, kept})
        for (const char* key : NumberingKeys)
            ini.setValue("AutoCalc", QLatin1String(key) + QString::number(dossier), "1");
    ini.save(base::SettingsFilePath());

    // The deleted dossier is the open one, so the deletion also empties Contract and resets
    // currentDossierId.
    OpenDossierContracts(gone, "Ancien");
    CountingProgress progress;
    DeleteDossierData(*module, gone, &progress);

    EXPECT_EQ(base::globals().currentDossierId, -1);
    EXPECT_TRUE(module->Contract.isOpen());
    EXPECT_TRUE(db::IsDatasetEmpty(module->Contract));
    EXPECT_FALSE(module->MainFile.isOpen());
    EXPECT_EQ(progress.steps, 3); // the step of the dossier's rows, then one per contract
    EXPECT_EQ(ListDossiers(connection()).size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id_File=%1").arg(gone)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_PEOPLE WHERE Id_Ref=%1").arg(goneContract)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TREE WHERE Id_File=%1").arg(gone)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CUSTOMLAB WHERE Id_File=%1").arg(gone)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id_File=%1").arg(kept)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_PEOPLE WHERE Id_Ref=%1").arg(keptContract)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CUSTOMLAB WHERE Id_File=%1").arg(kept)), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PEOPLE"), 1);

    const base::IniFile after(base::SettingsFilePath());
    EXPECT_TRUE(numberingKeys(after, gone).isEmpty()) << numberingKeys(after, gone).join(", ").toStdString();
    EXPECT_EQ(numberingKeys(after, kept).size(), 5);

    // Deleting an id that no longer exists throws, even without a progress object.
    EXPECT_THROW(DeleteDossierData(*module, gone, nullptr), base::AppError);
}

// Deleting a dossier other than the open one keeps currentDossierId, the two records and the
// current record ("Second", reached by last()). The pending Reference edit still reaches the
// table, so the count of 'modifié' rows is 1.
TEST_F(DossiersTest, DeletingAnotherDossierLeavesTheOpenOneAsItWas) {
    const int open = AddDossier(*module, "Ouvert", "");
    const int other = AddDossier(*module, "Autre", "");
    contract(open, "Premier");
    contract(open, "Second");
    contract(other, "Ailleurs");
    OpenDossierContracts(open, "Ouvert");
    module->Contract.last();
    module->Contract.setValue("Reference", "modifié");

    DeleteDossierData(*module, other, nullptr);

    EXPECT_EQ(base::globals().currentDossierId, open);
    EXPECT_EQ(module->Contract.recordCount(), 2);
    EXPECT_EQ(module->Contract.text("Title"), "Second");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACT WHERE Reference='modifié'"), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id_File=%1").arg(other)), 0);
}

// A trigger makes every DELETE on CONTRACT abort, so the deletion fails partway. Afterwards the
// dossier row, both contracts, the open dataset on "Second" and the CodeCount key of "4" must all
// be as before.
TEST_F(DossiersTest, AFailedDeletionLeavesTheDossierWholeAndOpen) {
    const int id = AddDossier(*module, "Gardé", "");
    contract(id, "Premier");
    contract(id, "Second");
    base::IniFile ini;
    ini.setValue("AutoCalc", QStringLiteral("CodeCount#%1").arg(id), "4");
    ini.save(base::SettingsFilePath());
    OpenDossierContracts(id, "Gardé");
    module->Contract.last();
    // The trigger goes through executeNative, not the execute call that the fixture's helpers use
    // for their statements.
    connection().executeNative(
        "CREATE TRIGGER refus BEFORE DELETE ON CONTRACT BEGIN SELECT RAISE(ABORT, 'refus'); END");

    EXPECT_THROW(DeleteDossierData(*module, id, nullptr), base::AppError);

    EXPECT_EQ(base::globals().currentDossierId, id);
    EXPECT_EQ(CountDossiers(connection()), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id_File=%1").arg(id)), 2);
    EXPECT_EQ(module->Contract.recordCount(), 2);
    EXPECT_EQ(module->Contract.text("Title"), "Second");
    EXPECT_FALSE(module->MainFile.isOpen());
    EXPECT_EQ(
        base::IniFile(base::SettingsFilePath()).value("AutoCalc", QStringLiteral("CodeCount#%1").arg(id)),
        "4");
}
