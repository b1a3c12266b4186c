// The dossier commands of the main window: start-up opening, choosing and opening with a password,
// creating, deleting, and the command states with and without a dossier.
#include "MainWindowTestFixture.h"

#include "base/IniFile.h"
#include "ui/TEnterFile.h"
#include "ui/TEnterPassWord.h"
#include "ui/TFileList.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <optional>

namespace {

using mainwindow::MainWindowFixture;

class MainWindowDossierTest : public MainWindowFixture {
  protected:
    // Chooses the dossier of that name in the dossier list; with a password, the password dialog is
    // expected and the password typed in it (a null text cancels the dialog).
    void chooseDossier(const QString& name, const std::optional<QString>& password = std::nullopt) {
        m_modals.expect<ui::TFileList>([name](ui::TFileList& list) {
            const QAbstractItemModel* dossiers = list.Tree_Global->model();
            const QModelIndexList found =
                dossiers->match(dossiers->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty()) << name.toStdString();
            list.Tree_Global->setCurrentIndex(found.front());
            list.Btn_Ok->click();
        });
        if (password && password->isNull())
            m_modals.reject<ui::TEnterPassWord>();
        else if (password)
            m_modals.accept<ui::TEnterPassWord>({{"Ed_PassWord", *password}});
        trigger("Popup_File_Open");
    }
    QString title() const { return m_window->windowTitle(); }

    static inline const QString VanishedMessage = QStringLiteral(
        "Le dossier « Bureau » a été supprimé depuis un autre poste : il est fermé dans cette fenêtre.");
};

TEST_F(MainWindowDossierTest, StartUpOpensTheFirstDossierOnlyWhenItHasNoPassword) {
    const int open = addDossier(QStringLiteral("Bureau"));
    addContract(open, QStringLiteral("Bail"), QStringLiteral("B-1"));
    openWindow();
    EXPECT_EQ(base::globals().currentDossierId, open);
    EXPECT_EQ(title(), "Mantivo Zadovada 1.34 - Bureau");
    EXPECT_EQ(find<QLabel>("Title")->text(), " Mantivo Zadovada 1.34 - Bureau");
    EXPECT_EQ(find<QLabel>("Lab_Title_Mat")->text(), "Contrat (Bail - B-1)");
    EXPECT_GT(find<QTreeView>("Tree_Global")->model()->rowCount(), 0);
    // The dossier's label row exists from its first opening on.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CUSTOMLAB WHERE Id_File=%1").arg(open)), 1);
    m_window.reset();

    m_connection.executeNative(QStringLiteral("UPDATE PROFILES SET LoginPassword='x'"));
    openWindow();
    EXPECT_EQ(base::globals().currentDossierId, -1);
    EXPECT_EQ(title(), "Mantivo Zadovada 1.34");
    EXPECT_TRUE(contract().isOpen());
    EXPECT_TRUE(db::IsDatasetEmpty(contract()));
    EXPECT_EQ(find<QTreeView>("Tree_Global")->model()->rowCount(), 0);
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

// Without a dossier, the record area says which command of the file menu to use, and it follows the
// dossiers as they come and go.
TEST_F(MainWindowDossierTest, AWindowWithoutADossierSaysWhichCommandToUse) {
    openWindow();
    auto* hint = find<QLabel>("Lab_Hint");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().contains(QStringLiteral("Fichier › Créer un dossier")))
        << hint->text().toStdString();
    EXPECT_FALSE(find("AANotebook1")->isVisible());
    m_window.reset();

    addDossier(QStringLiteral("Secret"), QStringLiteral("x"));
    openWindow();
    hint = find<QLabel>("Lab_Hint");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().contains(QStringLiteral("Fichier › Ouvrir un dossier")))
        << hint->text().toStdString();
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

TEST_F(MainWindowDossierTest, AProtectedDossierOpensWithItsExactPasswordOnly) {
    const int first = addDossier(QStringLiteral("Bureau"));
    const int secret = addDossier(QStringLiteral("Coffre"), QStringLiteral("Sésame"));
    addContract(secret, QStringLiteral("Titre de propriété"));
    openWindow();
    ASSERT_EQ(base::globals().currentDossierId, first);

    // The open dossier is closed before the password is asked: a refused one leaves none open.
    chooseDossier(QStringLiteral("Coffre"), QStringLiteral("sésame"));
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Mot de passe incorrect !"});
    EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Information);
    EXPECT_EQ(base::globals().currentDossierId, -1);
    EXPECT_EQ(title(), "Mantivo Zadovada 1.34");
    EXPECT_FALSE(enabled("Popup_File_Close"));

    m_dialogs.clear();
    chooseDossier(QStringLiteral("Coffre"), QString());
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_EQ(base::globals().currentDossierId, -1);

    chooseDossier(QStringLiteral("Coffre"), QStringLiteral("Sésame"));
    EXPECT_EQ(base::globals().currentDossierId, secret);
    EXPECT_EQ(title(), "Mantivo Zadovada 1.34 - Coffre");
    EXPECT_EQ(find<QLabel>("Lab_Title_Mat")->text(), "Contrat (Titre de propriété)");

    // A dossier without a password opens at once.
    chooseDossier(QStringLiteral("Bureau"));
    EXPECT_EQ(base::globals().currentDossierId, first);
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

TEST_F(MainWindowDossierTest, CreatingADossierNeedsANameAndOpensTheNewDossier) {
    openWindow();
    ASSERT_EQ(base::globals().currentDossierId, -1);
    bool okWithoutName = true;
    m_modals.expect<ui::TEnterFile>([&okWithoutName](ui::TEnterFile& dialog) {
        okWithoutName = dialog.Btn_Ok->isEnabled();
        mainwindow::typeText(dialog.Ed_File, QStringLiteral("Nouveau dossier"));
        dialog.Btn_Ok->click();
    });
    trigger("Popup_File_Add");

    EXPECT_FALSE(okWithoutName);
    const QList<contracts::DossierSummary> all = contracts::ListDossiers(m_connection);
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.front().name, "Nouveau dossier");
    EXPECT_EQ(base::globals().currentDossierId, all.front().id);
    EXPECT_EQ(title(), "Mantivo Zadovada 1.34 - Nouveau dossier");
    // Open now: creating another is not offered, adding a contract is.
    EXPECT_FALSE(enabled("Popup_File_Add"));
    EXPECT_TRUE(enabled("Btn_Main_Add"));

    // A cancelled dialog adds nothing.
    trigger("Popup_File_Close");
    m_modals.reject<ui::TEnterFile>();
    trigger("Popup_File_Add");
    EXPECT_EQ(contracts::CountDossiers(m_connection), 1);
    EXPECT_EQ(base::globals().currentDossierId, -1);
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

TEST_F(MainWindowDossierTest, EditingTheOpenDossierRecordsItsRowAndADossierGoneMeanwhileIsReported) {
    const int open = addDossier(QStringLiteral("Bureau"));
    openWindow();
    ASSERT_EQ(base::globals().currentDossierId, open);
    m_modals.accept<ui::TEnterFile>({{"Ed_Name", QStringLiteral("Mme Dupré")}});
    trigger("Popup_File_Edit");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PROFILES WHERE FullName='Mme Dupré'")), 1);
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();

    // Another copy of the program deleted the dossier: the command says so instead of doing nothing, and
    // the window lets the dossier go too.
    m_connection.executeNative(QStringLiteral("DELETE FROM PROFILES WHERE ID=%1").arg(open));
    trigger("Popup_File_Edit");
    ASSERT_EQ(m_dialogs.shown().size(), 2u);
    EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Error);
    EXPECT_TRUE(m_dialogs.shown().front().text.contains(QStringLiteral("n'existe plus")))
        << m_dialogs.shown().front().text.toStdString();
    EXPECT_EQ(m_dialogs.shown().back().text, VanishedMessage);
    EXPECT_EQ(base::globals().currentDossierId, -1);
}

// Another copy of the program deletes the open dossier with its contracts: the next command of this window,
// whether it fails on the vanished rows or not, closes the dossier here too and says so once, without
// writing the dossier's numbering keys back.
TEST_F(MainWindowDossierTest, ADossierDeletedByAnotherCopyIsClosedAtTheNextCommand) {
    for (const bool typing : {false, true}) {
        SCOPED_TRACE(typing ? "with a contract being typed into" : "browsing");
        m_dialogs.clear();
        const int dossier = addDossier(QStringLiteral("Bureau"));
        addContract(dossier, QStringLiteral("Un"));
        addContract(dossier, QStringLiteral("Deux"));
        openWindow();
        ASSERT_EQ(base::globals().currentDossierId, dossier);
        if (typing)
            mainwindow::typeText(find<QLineEdit>("Ed_Designation"), QStringLiteral(" bis"));

        m_connection.executeNative(QStringLiteral("DELETE FROM CONTRACT WHERE Id_File=%1").arg(dossier));
        m_connection.executeNative(QStringLiteral("DELETE FROM PROFILES WHERE ID=%1").arg(dossier));
        find<QToolButton>("Btn_Main_Next")->click();

        ASSERT_FALSE(m_dialogs.shown().empty());
        EXPECT_EQ(m_dialogs.texts().count(VanishedMessage), 1) << m_dialogs.texts().join('\n').toStdString();
        EXPECT_EQ(m_dialogs.shown().back().text, VanishedMessage);
        EXPECT_EQ(base::globals().currentDossierId, -1);
        EXPECT_EQ(title(), "Mantivo Zadovada 1.34");
        EXPECT_FALSE(enabled("Popup_File_Close"));
        EXPECT_FALSE(contract().isEditing());
        EXPECT_FALSE(testsupport::readFile(m_temp.file(base::SettingsFileName))
                         .contains("#" + QByteArray::number(dossier) + "="));
        m_window.reset();
    }
}

TEST_F(MainWindowDossierTest, DeletingTheOpenDossierAsksBacksUpAndTakesItsContractsAndKeysAlong) {
    const int doomed = addDossier(QStringLiteral("Bureau"));
    const int kept = addDossier(QStringLiteral("Archives"));
    addContract(doomed, QStringLiteral("Un"));
    addContract(doomed, QStringLiteral("Deux"));
    addContract(kept, QStringLiteral("Gardé"));
    openWindow();
    ASSERT_EQ(base::globals().currentDossierId, doomed);
    // The dossier's numbering keys are in the settings file.
    base::settings().codePrefix = QStringLiteral("BU-");
    base::SaveSettings();
    ASSERT_TRUE(testsupport::readFile(m_temp.file(base::SettingsFileName)).contains("CodePrefix#"));

    m_dialogs.queueAnswer(false);
    trigger("Popup_File_Delete");
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Confirmez-vous la suppression de ce dossier ?"});
    EXPECT_EQ(contracts::CountDossiers(m_connection), 2);

    m_dialogs.clear();
    m_dialogs.queueAnswer(true);
    trigger("Popup_File_Delete");
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Confirmez-vous la suppression de ce dossier ?"});
    // The backup was made first: its archive holds the dossier that is now gone.
    const QStringList backups =
        QDir(m_temp.file(QStringLiteral("Backup"))).entryList({QStringLiteral("DEL_FILE_BACKUP_*_.bkp")});
    ASSERT_EQ(backups.size(), 1) << backups.join(' ').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BACKUP WHERE Description = "
                                   "'Sauvagarde automatique (suppression d''un dossier)'")),
              1);
    EXPECT_EQ(contracts::CountDossiers(m_connection), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id_File=%1").arg(doomed)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id_File=%1").arg(kept)), 1);
    const QByteArray ini = testsupport::readFile(m_temp.file(base::SettingsFileName));
    for (const char* key : {"AutoCalcCode#", "CodePrefix#", "CodeSufix#", "FormatCodeCount#", "CodeCount#"})
        EXPECT_FALSE(ini.contains(QByteArray(key) + QByteArray::number(doomed) + '=')) << key;
    EXPECT_EQ(base::globals().currentDossierId, -1);
    EXPECT_EQ(title(), "Mantivo Zadovada 1.34");
    EXPECT_EQ(find<QTreeView>("Tree_Global")->model()->rowCount(), 0);
    EXPECT_TRUE(m_window->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The enabled state of the commands in the three situations that matter: no dossier in the database,
// dossiers but none open, an empty dossier open.
TEST_F(MainWindowDossierTest, CommandStatesFollowTheDossierAndItsContracts) {
    const char* const dossierCommands[] = {
        "Tree_Global",    "Tab_Main",         "Tab_Contract",        "Tab_Img_File",    "Btn_State",
        "Ed_Designation", "Btn_Date_Sign",    "Btn_Delete_Category", "Btn_Main_Add",    "Popup_List",
        "Btn_List",       "Popup_Tools_Sort", "Popup_File_Close",    "Popup_File_Edit", "Popup_File_Delete"};
    const char* const contractCommands[] = {"Btn_Main_Delete",   "Btn_Main_First", "Btn_Main_Prior",
                                            "Btn_Main_Next",     "Btn_Main_Last",  "Btn_Main_Record",
                                            "Grid_PeopleList",   "Grid_Event",     "ListView_Document_Img",
                                            "Grid_Document_File"};

    openWindow();
    for (const char* name : dossierCommands)
        EXPECT_FALSE(enabled(name)) << "no dossier: " << name;
    for (const char* name : contractCommands)
        EXPECT_FALSE(enabled(name)) << "no dossier: " << name;
    EXPECT_FALSE(enabled("Popup_File_Open")); // nothing to open
    EXPECT_TRUE(enabled("Popup_File_Add"));
    EXPECT_TRUE(enabled("Popup_File_Properties"));
    EXPECT_TRUE(enabled("Popup_File_Exit"));
    m_window.reset();

    addDossier(QStringLiteral("Coffre"), QStringLiteral("x"));
    openWindow();
    EXPECT_TRUE(enabled("Popup_File_Open"));
    EXPECT_FALSE(enabled("Btn_Main_Add"));
    m_window.reset();

    m_connection.executeNative(QStringLiteral("UPDATE PROFILES SET LoginPassword=''"));
    openWindow();
    ASSERT_NE(base::globals().currentDossierId, -1);
    for (const char* name : dossierCommands)
        EXPECT_TRUE(enabled(name)) << "empty dossier: " << name;
    for (const char* name : contractCommands)
        EXPECT_FALSE(enabled(name)) << "empty dossier: " << name;
    EXPECT_TRUE(enabled("Popup_File_Open"));
    EXPECT_FALSE(enabled("Popup_File_Add"));
}

} // namespace
