/*
 * Exercises the record rules of TDataModule1 on DbFixture's database: the defaults of a new
 * contract, the signals the windows hear, and how deleting a contract, person, company or whole
 * dossier takes its child rows and stored files along. SetUp opens dossier 3 with the Contract
 * dataset narrowed to it. The helpers add contracts, linked rows and stored pages or files, and
 * children() counts what still points at a contract. The deletion tests also check that a failure
 * leaves rows, files and the transaction depth as they were.
 */
#include "base/AppError.h"
#include "base/Settings.h"
#include "db/DbFixture.h"
#include "db/TDataModule1.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <algorithm>

using db::Dataset;
using db::TDataModule1;

namespace {

class RecordRulesTest : public DbFixture {
  protected:
    // Profile 3 must exist before contracts are added to it; the test that deletes it shows
    // append() then refuses.
    void SetUp() override {
        DbFixture::SetUp();
        connection.execute("INSERT INTO PROFILES (ID, LoginName) VALUES (3, 'Trois')");
        base::globals().currentDossierId = 3;
        base::settings() = base::Settings();
        // Data/ inside the fixture's folder becomes the module's data folder, and Contract is
        // narrowed to dossier 3 before it opens.
        module = std::make_unique<TDataModule1>(connection, folder.path() + QStringLiteral("Data/"));
        module->Contract.replaceSqlLine("WHERE", "WHERE Id_File=3");
        module->Contract.open();
    }
    void TearDown() override { base::globals().currentDossierId = -1; }

    // The dataset is left on the new row, whose key is returned.
    qint64 newContract(const QString& title) {
        module->Contract.append();
        module->Contract.setValue("Title", title);
        module->Contract.post();
        return module->Contract.currentKey();
    }
    // A page or an attached file of the contract, with its stored file on disk.
    qint64 addStored(const QString& table, qint64 contract, QString (TDataModule1::*path)(qint64) const) {
        // The new row's id names its file, and the path comes from the module's own method, so the
        // test writes where the module will look.
        connection.execute(QStringLiteral("INSERT INTO %1 (Id_File, Id_Ref, Title) VALUES (3, %2, 'x')")
                               .arg(table)
                               .arg(contract));
        const qint64 id = connection.lastInsertId();
        testsupport::writeFile((module.get()->*path)(id), "contenu");
        return id;
    }
    // A person link, a company link and an event: three of the rows children() counts.
    void addChildren(qint64 contract) {
        connection.execute(
            QStringLiteral("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People) VALUES (-1, %1, 1)")
                .arg(contract));
        connection.execute(
            QStringLiteral("INSERT INTO L_COMPANY (Id_File, Id_Ref, Id_Company) VALUES (-1, %1, 1)")
                .arg(contract));
        connection.execute(
            QStringLiteral("INSERT INTO EVENT (Id_File, Id_Ref, DateEvent) VALUES (3, %1, #1/2/2026#)")
                .arg(contract));
    }
    // Counts rows in five tables whose Id_Ref is the contract; after addChildren and one stored
    // page it reads 4.
    int children(qint64 contract) {
        int total = 0;
        for (const char* table : {"L_PEOPLE", "L_COMPANY", "EVENT", "CONTRACTIMG", "CONTRACTFILE"})
            total += count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_Ref=%2")
                               .arg(QLatin1String(table))
                               .arg(contract));
        return total;
    }

    std::unique_ptr<TDataModule1> module;
};

TEST_F(RecordRulesTest, ANewContractHasItsDefaultsAndIsAlreadyInTheTable) {
    // append() writes the row at once: it has a key and is in CONTRACT while the dataset is still
    // in Edit.
    module->Contract.append();
    Dataset& c = module->Contract;
    EXPECT_EQ(c.state(), Dataset::State::Edit);
    EXPECT_GT(c.currentKey(), 0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id=%1 AND Id_File=3").arg(c.currentKey())),
        1);
    EXPECT_EQ(c.text("State"), "PROJET");
    EXPECT_EQ(c.integer("Length"), 12);
    EXPECT_EQ(c.integer("Alarm"), 0);
    EXPECT_DOUBLE_EQ(c.number("AnnualCost"), 0);
    EXPECT_TRUE(c.boolean("TacitRenewal"));
    // Detail holds an empty string rather than a null QVariant.
    EXPECT_TRUE(c.text("Code").isEmpty());
    EXPECT_EQ(c.value("Detail"), QVariant(QString()));
    EXPECT_FALSE(c.isNull("Keyword"));
}

TEST_F(RecordRulesTest, NoContractIsAddedToADossierThatAnotherCopyDeleted) {
    // Deleting profile 3 behind the module's back must make append() throw, stay in Browse and
    // write nothing.
    connection.execute("DELETE FROM PROFILES WHERE ID=3");
    EXPECT_THROW(module->Contract.append(), base::AppError);
    EXPECT_EQ(module->Contract.state(), Dataset::State::Browse);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACT"), 0);
}

TEST_F(RecordRulesTest, ChangingTheDesignationRecaptionsTheContract) {
    const qint64 id = newContract("Bail");
    QSignalSpy caption(module.get(), &TDataModule1::contractTitleChanged);
    // Only Title changes the caption, and the signal carries the contract's key.
    module->Contract.setValue("NoContract", QStringLiteral("N-1"));
    EXPECT_EQ(caption.count(), 0);
    module->Contract.setValue("Title", QStringLiteral("Assurance"));
    ASSERT_EQ(caption.count(), 1);
    EXPECT_EQ(caption[0][0].toLongLong(), id);
}

TEST_F(RecordRulesTest, DeletingAContractRemovesItsRowsPagesAndFiles) {
    const qint64 kept = newContract("Gardé");
    addChildren(kept);
    const qint64 keptPage = addStored("CONTRACTIMG", kept, &TDataModule1::pageImagePath);
    const qint64 gone = newContract("Supprimé");
    addChildren(gone);
    const qint64 page1 = addStored("CONTRACTIMG", gone, &TDataModule1::pageImagePath);
    const qint64 page2 = addStored("CONTRACTIMG", gone, &TDataModule1::pageImagePath);
    const qint64 file = addStored("CONTRACTFILE", gone, &TDataModule1::attachedFilePath);
    QFile::remove(module->pageImagePath(page2)); // a missing file is skipped

    QSignalSpy removedNodes(module.get(), &TDataModule1::contractsDeleted);
    ASSERT_TRUE(module->Contract.locateKey(gone));
    // gone must lose its three links, two pages and one file, together with the files on disk.
    // kept keeps its four rows and page, and the dataset stays on kept, now its only row.
    module->Contract.remove();

    ASSERT_EQ(removedNodes.count(), 1);
    EXPECT_EQ(removedNodes[0][0].value<QList<qint64>>(), QList<qint64>{gone});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id=%1").arg(gone)), 0);
    EXPECT_EQ(children(gone), 0);
    EXPECT_FALSE(QFile::exists(module->pageImagePath(page1)));
    EXPECT_FALSE(QFile::exists(module->attachedFilePath(file)));
    EXPECT_EQ(children(kept), 4);
    EXPECT_TRUE(QFile::exists(module->pageImagePath(keptPage)));
    EXPECT_EQ(module->Contract.recordCount(), 1);
    EXPECT_EQ(module->Contract.currentKey(), kept);
}

TEST_F(RecordRulesTest, AFailedContractDeletionLeavesTheContractWhole) {
    const qint64 id = newContract("Bail");
    addChildren(id);
    const qint64 page = addStored("CONTRACTIMG", id, &TDataModule1::pageImagePath);
    // The trigger aborts every EVENT deletion, so the contract deletion fails part way through.
    connection.executeNative(
        "CREATE TRIGGER refuse BEFORE DELETE ON EVENT BEGIN SELECT RAISE(ABORT, 'refusé'); END");
    QSignalSpy removedNodes(module.get(), &TDataModule1::contractsDeleted);

    EXPECT_THROW(module->Contract.remove(), base::AppError);
    EXPECT_EQ(removedNodes.count(), 0); // the tree keeps the contract that is still there
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id=%1").arg(id)), 1);
    EXPECT_EQ(children(id), 4);
    EXPECT_TRUE(QFile::exists(module->pageImagePath(page)));

    // A later deletion elsewhere does not take the surviving page's file with it.
    connection.execute("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, 'Alain')");
    // A later, successful deletion must not take with it the page file that the failed deletion
    // had in view.
    module->People.open();
    module->People.remove();
    EXPECT_TRUE(QFile::exists(module->pageImagePath(page)));
}

TEST_F(RecordRulesTest, ADeletionThatTheEngineRolledBackWhollyLeavesNoTransactionBehind) {
    const qint64 id = newContract("Bail");
    addChildren(id);
    // Some failures (a full disk, a trigger's ROLLBACK) make the engine end the whole transaction itself.
    connection.executeNative(
        "CREATE TRIGGER refuse BEFORE DELETE ON EVENT BEGIN SELECT RAISE(ROLLBACK, 'refusé'); END");

    // RAISE(ROLLBACK) ends the whole transaction inside the engine, and the module must not go on
    // counting one. children() is 3 here because no page was stored.
    EXPECT_THROW(module->Contract.remove(), base::AppError);
    EXPECT_EQ(connection.transactionDepth(), 0);
    EXPECT_EQ(children(id), 3);

    // What is deleted afterwards is committed and takes its file along.
    connection.execute("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, 'Alain')");
    // The new person's photo is written at its path; after the deletion both the row and the file
    // must be gone.
    const QString photo = module->personImagePath(connection.lastInsertId());
    testsupport::writeFile(photo, "jpeg");
    module->People.open();
    module->People.remove();
    EXPECT_FALSE(QFile::exists(photo));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PEOPLE"), 0);
}

TEST_F(RecordRulesTest, PeopleAndCompaniesAreSharedAndTakeTheirPictureAlong) {
    // A new row gets Id_File -1, shared by every dossier. Removing it deletes its picture when one
    // exists, and quietly does nothing when none does.
    for (Dataset* dataset : {&module->People, &module->CompanyList}) {
        SCOPED_TRACE(dataset->name().toStdString());
        dataset->open();
        dataset->append();
        dataset->post();
        EXPECT_EQ(dataset->integer("Id_File"), -1);
        const qint64 id = dataset->currentKey();
        const QString picture =
            dataset == &module->People ? module->personImagePath(id) : module->companyImagePath(id);
        testsupport::writeFile(picture, "jpeg");
        dataset->remove();
        EXPECT_FALSE(QFile::exists(picture));
        dataset->append();
        dataset->post();
        dataset->remove(); // no picture: nothing to delete, no error
        EXPECT_TRUE(db::IsDatasetEmpty(*dataset));
    }
}

// Records each progress call as text, in order, and counts advances apart, so that the test can
// compare the whole sequence.
class DeletionSteps : public db::DeletionProgress {
  public:
    void setMessage(const QString& text) override { steps << text; }
    void setMaximum(int maximum) override { steps << QStringLiteral("max %1").arg(maximum); }
    void advance() override { ++advanced; }
    QStringList steps;
    int advanced = 0;
};

TEST_F(RecordRulesTest, DeletingADossierDeletesItsRowsAndKeepsTheSharedOnes) {
    // The second profile's key becomes the dossier to delete.
    connection.execute("INSERT INTO PROFILES (LoginName) VALUES ('Autre')");
    connection.execute("INSERT INTO PROFILES (LoginName) VALUES ('Supprimé')");
    const qint64 dossier = connection.lastInsertId();
    base::globals().currentDossierId = static_cast<int>(dossier);
    module->Contract.replaceSqlLine("WHERE", QStringLiteral("WHERE Id_File=%1").arg(dossier));
    module->Contract.open();
    const qint64 first = newContract("Un");
    const qint64 page = addStored("CONTRACTIMG", first, &TDataModule1::pageImagePath);
    const qint64 second = newContract("Deux");
    const QString d = QString::number(dossier);
    // The dossier's own rows sit beside rows that must survive: a TREE row of dossier 1, a shared
    // person and a TREE_LOCATION row. The COMBOITEMS update moves every row to the dossier, the
    // first one included.
    for (const QString& statement : QStringList{
             "INSERT INTO TREE (Id_File, NodeTitle) VALUES (" + d + ", 'Catégorie')",
             "INSERT INTO TREE (Id_File, NodeTitle) VALUES (1, 'Autre dossier')",
             "INSERT INTO CUSTOMLAB (Id_File) VALUES (" + d + ")",
             "INSERT INTO OBJECT_VAL_INT (ID_CLASS, ID_ATTRIBUTE, USERID, [VALUE]) VALUES (1, 1, " + d +
                 ", 5)",
             "INSERT INTO COMBOITEMS (Id_File) VALUES (" + d + ")", "UPDATE COMBOITEMS SET Id_File=" + d,
             QString("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, 'Partagé')"),
             QString("INSERT INTO TREE_LOCATION (NodeTitle) VALUES ('Armoire')")})
        connection.execute(statement);

    DeletionSteps progress;
    module->setDeletionProgress(&progress);
    module->MainFile.open();
    ASSERT_TRUE(module->MainFile.locate("ID", dossier));
    QSignalSpy removedNodes(module.get(), &TDataModule1::contractsDeleted);
    QSignalSpy contractShown(&module->Contract, &Dataset::dataChanged);
    // Removing the dossier's profile row drives the whole deletion.
    module->MainFile.remove();

    // The windows hear of it once, when the whole dossier is gone.
    ASSERT_EQ(removedNodes.count(), 1);
    // The signal's order of keys is not pinned, so the keys are sorted before the comparison.
    QList<qint64> removed = removedNodes[0][0].value<QList<qint64>>();
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (QList<qint64>{first, second}));
    // The Contract dataset reports a single change for the whole deletion.
    EXPECT_EQ(contractShown.count(), 1);

    // Two messages, the maxima 1 then 2, and three advances in all.
    EXPECT_EQ(progress.steps,
              (QStringList{"Suppression des contrats", "max 1", "max 2", "Suppression du dossier"}));
    EXPECT_EQ(progress.advanced, 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROFILES WHERE ID=" + d), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACT"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACTIMG"), 0);
    EXPECT_FALSE(QFile::exists(module->pageImagePath(page)));
    // Only dossier 1's TREE row is left; the dossier's TREE, CUSTOMLAB and OBJECT_VAL_INT rows are
    // gone, while the shared person and location stay.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TREE"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUSTOMLAB"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OBJECT_VAL_INT"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMBOITEMS"), 1); // the shared first row stays
    EXPECT_EQ(count("SELECT COUNT(*) FROM PEOPLE"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TREE_LOCATION WHERE Id_File=-1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OBJECT_VAL_STR WHERE USERID=-99"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROFILES"), 2); // "Trois" and "Autre"
}

} // namespace
