// The database commands of the tools menu, the history dialog, and the backup made before a dossier is
// deleted.
#include "MainWindowTestFixture.h"
#include "app/MaintenancePaths.h"

#include "base/Clock.h"
#include "contracts/Cabinet.h"
#include "maintenance/BackupHistory.h"
#include "maintenance/Maintenance.h"
#include "ui/MaintenanceActions.h"
#include "ui/TBackupList.h"

#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace {

using mainwindow::MainWindowFixture;

// Runs each test at a fixed time with an existing Backup folder under the temporary directory.
// Helpers queue the file dialog's answer, read the logged runs and check the window is usable
// again.
class MaintenanceWindowsTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The fixed time makes the proposed archive name predictable (09_12_2026). TearDown clears
        // it so later tests see the real time again.
        base::clock::setFixed(QDateTime(QDate(2026, 12, 9), QTime(17, 5, 30)));
        // The folder must exist, because chooseFile expects each dialog to open there. The
        // failing-delete test replaces it with a plain file.
        QDir().mkpath(m_temp.file(QStringLiteral("Backup")));
    }
    void TearDown() override {
        base::clock::clearFixed();
        MainWindowFixture::TearDown();
    }

    // The next file dialog is the one named, opening in the backup folder: the file is chosen in it.
    void chooseFile(const char* name, const QString& file, QString* proposed = nullptr) {
        // The pointers are copied into the handler. proposed must therefore still point to a live
        // QString when the dialog opens; in the tests it is a local read after trigger returns.
        m_modals.expect<QFileDialog>([=, this](QFileDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QLatin1String(name));
            EXPECT_EQ(QDir(dialog.directory()).absolutePath(),
                      QDir(m_temp.file(QStringLiteral("Backup"))).absolutePath());
            // Read before selectFile, so it captures the name the application proposed, not the
            // test's file.
            if (proposed)
                *proposed = dialog.selectedFiles().value(0);
            dialog.selectFile(file);
            // Calls the dialog's accept slot as pressing OK would.
            QMetaObject::invokeMethod(&dialog, "accept");
        });
    }
    // Ordered by Id, so the list gives the logged runs in the order they were written; it is empty
    // when none was logged.
    QStringList history() {
        QStringList rows;
        db::SqliteStatement statement =
            m_connection.prepareNative(QStringLiteral("SELECT Description FROM BACKUP ORDER BY Id"));
        while (statement.step())
            rows << statement.textValue(0);
        return rows;
    }
    // Each command must leave the window enabled with no override cursor, after a failure too.
    void expectWindowRestored() {
        EXPECT_TRUE(m_window->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
};

TEST_F(MaintenanceWindowsTest, TheToolsMenuCarriesTheFourDatabaseCommands) {
    openWindow();
    auto* submenu = find<QMenu>("Popup_Tools_DataBase");
    ASSERT_NE(submenu, nullptr);
    QStringList captions;
    // The loop's order fixes the caption order compared below.
    for (const char* name : {"Popup_Tools_DataBase_Backup", "Popup_Tools_DataBase_restore",
                             "Popup_Tools_DataBase_History", "Popup_Tools_DataBase_Compact"}) {
        auto* action = find<QAction>(name);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(submenu->actions().contains(action)) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
        captions << action->text();
    }
    EXPECT_EQ(captions, (QStringList{"&Sauvegarde", "&Restauration", "&Historique", "&Compacter/Réparer"}));
}

// Backing up proposes a name from the fixed date, writes an archive holding CONTRACT.MDB and logs
// one run. The current dossier and contract stay open.
TEST_F(MaintenanceWindowsTest, BackupProposesTheDatedNameAndLeavesTheDossierOpen) {
    const int dossier = addDossier(QStringLiteral("Bureau"));
    addContract(dossier, QStringLiteral("Bail"));
    openWindow();
    const QString archive = m_temp.file(QStringLiteral("Backup/copie.bkp"));
    QString proposed;
    chooseFile("SaveDlg_Backup", archive, &proposed);
    trigger("Popup_Tools_DataBase_Backup");
    m_modals.verifyAllShown();

    // The fixed date 9 December 2026 gives 09_12_2026 in the proposed name.
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("CONTRACT_ACCESS_BACKUP_09_12_2026.bkp"));
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Sauvegarde effectuée."});
    EXPECT_EQ(contracts::CabinetReader(archive).members(), QStringList{"CONTRACT.MDB"});
    EXPECT_EQ(history(), QStringList{maintenance::BackupDescription});
    EXPECT_EQ(base::globals().currentDossierId, dossier);
    EXPECT_TRUE(contract().isOpen());
    expectWindowRestored();
}

// The archive is made while only "Bureau" exists. A second dossier is then added, so one dossier
// after the restore shows that the archived database replaced the current one.
TEST_F(MaintenanceWindowsTest, RestoreClosesTheDossierAndBringsBackTheArchivedDatabase) {
    addDossier(QStringLiteral("Bureau"));
    const QString archive = m_temp.file(QStringLiteral("Backup/avant.bkp"));
    maintenance::Progress quiet;
    // Written directly through the maintenance layer, which also logs the first row of the history
    // expected after the restore.
    maintenance::BackupDatabase(m_connection, app::ProgramMaintenancePaths(), archive,
                                maintenance::BackupDescription, quiet);
    addDossier(QStringLiteral("Ajouté ensuite"));
    openWindow();
    // A dossier must be current here, so the -1 after the restore shows it was closed.
    ASSERT_NE(base::globals().currentDossierId, -1);

    chooseFile("OpenDlg_Backup", archive);
    trigger("Popup_Tools_DataBase_restore");
    m_modals.verifyAllShown();

    EXPECT_EQ(m_dialogs.texts(), QStringList{"Sauvegarde restaurée."});
    EXPECT_EQ(base::globals().currentDossierId, -1);
    EXPECT_EQ(contracts::CountDossiers(m_connection), 1);
    EXPECT_EQ(history(), (QStringList{maintenance::BackupDescription, maintenance::RestoreDescription}));
    expectWindowRestored();
}

// A text file named .bkp is refused with an error. The database keeps its one dossier and no run
// is logged.
TEST_F(MaintenanceWindowsTest, AnUnusableArchiveIsReportedAndChangesNothing) {
    addDossier(QStringLiteral("Bureau"));
    openWindow();
    const QString archive = m_temp.file(QStringLiteral("Backup/faux.bkp"));
    testsupport::writeFile(archive, "pas une archive");
    chooseFile("OpenDlg_Backup", archive);
    trigger("Popup_Tools_DataBase_restore");
    m_modals.verifyAllShown();

    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, base::MessageKind::Error);
    EXPECT_TRUE(m_dialogs.shown()[0].text.contains(QStringLiteral("ne peut pas être lue")));
    EXPECT_EQ(contracts::CountDossiers(m_connection), 1);
    EXPECT_EQ(history(), QStringList{});
    expectWindowRestored();
}

// Compaction runs only after a Yes. It keeps the same dossier current and the contract dataset on
// the record it was on.
TEST_F(MaintenanceWindowsTest, CompactionAsksFirstAndKeepsTheDossierOnItsContract) {
    const int dossier = addDossier(QStringLiteral("Bureau"));
    addContract(dossier, QStringLiteral("Premier"));
    const qint64 second = addContract(dossier, QStringLiteral("Second"));
    openWindow();
    // Moves to the second contract, so the check after compaction shows the position was restored,
    // not reset to the first record.
    ASSERT_TRUE(contract().locate(QStringLiteral("Id"), second));

    // The first answer is No: only the question appears and nothing is logged.
    m_dialogs.queueAnswer(false);
    trigger("Popup_Tools_DataBase_Compact");
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Confirmez-vous le compactage de la base de données ?"});
    EXPECT_EQ(history(), QStringList{});

    // Cleared so the texts checked next belong to the second run only.
    m_dialogs.clear();
    m_dialogs.queueAnswer(true);
    trigger("Popup_Tools_DataBase_Compact");
    EXPECT_EQ(m_dialogs.texts(),
              (QStringList{"Confirmez-vous le compactage de la base de données ?", "Compactage effectué."}));
    EXPECT_EQ(history(), QStringList{maintenance::CompactionDescription});
    EXPECT_EQ(base::globals().currentDossierId, dossier);
    EXPECT_EQ(contract().integer(QStringLiteral("Id")), second);
    expectWindowRestored();
}

// Two runs are logged directly, so the history grid must list them in order, with the description
// in column 2.
TEST_F(MaintenanceWindowsTest, TheHistoryShowsEveryRunAndIsPurgedOnlyAfterConfirmation) {
    maintenance::AddBackupHistory(m_connection, maintenance::BackupDescription, QStringLiteral("/d/a.bkp"));
    maintenance::AddBackupHistory(m_connection, maintenance::CompactionDescription,
                                  QStringLiteral("/d/b.mdb"));
    openWindow();
    m_modals.expect<ui::TBackupList>([this](ui::TBackupList& list) {
        EXPECT_EQ(list.windowTitle().trimmed(), QStringLiteral("Historique des sauvegardes"));
        // Asked to shrink to 100 x 50, the dialog stays at least 400 x 200.
        list.resize(100, 50);
        EXPECT_GE(list.width(), 400);
        EXPECT_GE(list.height(), 200);
        EXPECT_EQ(list.Grid_Backup->model()->rowCount(), 2);
        EXPECT_EQ(list.Grid_Backup->model()->index(1, 2).data().toString(),
                  maintenance::CompactionDescription);
        ASSERT_TRUE(list.Btn_Delete->isEnabled());
        // No keeps both rows; Yes then empties the grid and disables Delete, since nothing is left
        // to purge.
        m_dialogs.queueAnswer(false);
        list.Btn_Delete->click();
        EXPECT_EQ(list.Grid_Backup->model()->rowCount(), 2);
        m_dialogs.queueAnswer(true);
        list.Btn_Delete->click();
        EXPECT_EQ(list.Grid_Backup->model()->rowCount(), 0);
        EXPECT_FALSE(list.Btn_Delete->isEnabled());
        list.Btn_Close->click();
    });
    trigger("Popup_Tools_DataBase_History");
    m_modals.verifyAllShown();
    // The purge question is shown once per click and no other message appears.
    EXPECT_EQ(m_dialogs.texts(), (QStringList{"Désirez-vous purger l'historique des sauvegardes ?",
                                              "Désirez-vous purger l'historique des sauvegardes ?"}));
    EXPECT_EQ(history(), QStringList{});
    // The Backup dataset is closed again once the dialog has closed.
    EXPECT_FALSE(m_module->Backup.isOpen());
}

// When the backup made before deleting a dossier cannot be written, the deletion is abandoned with
// an error. The dossier, its contract and the current dossier all remain.
TEST_F(MaintenanceWindowsTest, ADossierWhoseBackupFailsIsNotDeleted) {
    const int dossier = addDossier(QStringLiteral("Bureau"));
    addContract(dossier, QStringLiteral("Bail"));
    openWindow();
    // A file where the backups go: no archive can be written there.
    QDir(m_temp.file(QStringLiteral("Backup"))).removeRecursively();
    testsupport::writeFile(m_temp.file(QStringLiteral("Backup")), "un fichier, pas un dossier");

    // Yes answers the delete question, which is the first message; the error is the second.
    m_dialogs.queueAnswer(true);
    trigger("Popup_File_Delete");
    ASSERT_EQ(m_dialogs.shown().size(), 2u);
    EXPECT_EQ(m_dialogs.shown()[1].kind, base::MessageKind::Error);
    EXPECT_TRUE(m_dialogs.shown()[1].text.contains(QStringLiteral("Le dossier n'a pas été supprimé")))
        << m_dialogs.shown()[1].text.toStdString();
    EXPECT_EQ(contracts::CountDossiers(m_connection), 1);
    // The contract row is kept along with its dossier.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT")), 1);
    EXPECT_EQ(base::globals().currentDossierId, dossier);
    expectWindowRestored();
}

} // namespace
