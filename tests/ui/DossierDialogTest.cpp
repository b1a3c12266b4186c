/*
 * Tests the dossier dialogs: the list of dossiers, the dossier editor bound to the module's
 * MainFile dataset, the password prompt and the single-line text prompt. Dossiers are added
 * through contracts::AddDossier, and most dialogs run through their static entry points with
 * ScriptedModals handlers that type, click and press keys in them. Stored values are read back
 * from the PROFILES table with the fixture's stored helper. Each dialog is checked both on OK and
 * on what Cancel or Escape leaves behind, in the dataset and in the values passed back.
 */
#include "DialogTestFixture.h"

#include "contracts/Dossiers.h"
#include "ui/TEnterFile.h"
#include "ui/TEnterPassWord.h"
#include "ui/TEnterStr.h"
#include "ui/TFileList.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

using DossierDialogTest = DialogTest;

TEST_F(DossierDialogTest, WithoutDossiersTheListIsEmptyAndOkStaysDisabled) {
    ui::TFileList list;
    EXPECT_EQ(list.windowTitle(), "Liste des dossiers");
    // No dossier is added here, so the fresh database copy gives an empty list.
    EXPECT_EQ(list.Tree_Global->model()->rowCount(), 0);
    EXPECT_FALSE(list.Btn_Ok->isEnabled());
    EXPECT_EQ(list.Btn_Ok->text(), " &Ok");
    EXPECT_EQ(list.Btn_Cancel->text(), " &Annuler");
}

TEST_F(DossierDialogTest, TheListSelectsTheTopDossierAndADoubleClickConfirmsTheOneClicked) {
    const int first = contracts::AddDossier(*m_module, QStringLiteral("Bureau"), QString());
    const int second = contracts::AddDossier(*m_module, QStringLiteral("Maison"), QStringLiteral("secret"));

    m_modals.expect<ui::TFileList>([](ui::TFileList& list) {
        QTreeView* tree = list.Tree_Global;
        const QAbstractItemModel* dossiers = tree->model();
        ASSERT_EQ(dossiers->rowCount(), 2);
        EXPECT_EQ(dossiers->index(0, 0).data().toString(), "Bureau");
        EXPECT_EQ(dossiers->index(1, 0).data().toString(), "Maison");
        // The top row is selected on opening, which is what enables OK.
        EXPECT_TRUE(tree->selectionModel()->isRowSelected(0));
        // Each row carries an icon in the decoration role.
        EXPECT_FALSE(dossiers->index(0, 0).data(Qt::DecorationRole).isNull());
        EXPECT_TRUE(list.Btn_Ok->isEnabled());
        const QRect rect = tree->visualRect(dossiers->index(1, 0));
        // The single click selects the second row first, so the double click confirms "Maison" and
        // not the selected top row.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    });
    int id = -1;
    QString name;
    // choose returns true and writes the chosen dossier's id and name into its arguments.
    ASSERT_TRUE(ui::TFileList::choose(nullptr, id, name));
    EXPECT_EQ(id, second);
    EXPECT_EQ(name, "Maison");

    // Cancel gives nothing back.
    m_modals.reject<ui::TFileList>();
    id = -1;
    EXPECT_FALSE(ui::TFileList::choose(nullptr, id, name));
    // id keeps its -1, so a cancelled choice writes nothing back.
    EXPECT_EQ(id, -1);
    // The two AddDossier calls gave distinct ids.
    EXPECT_NE(first, second);
}

TEST_F(DossierDialogTest, TheDossierDialogPostsWhatWasTypedAndOkWaitsForAName) {
    db::Dataset& dossiers = m_module->MainFile;
    dossiers.open();
    // The dataset is put in insert mode before the dialog is bound to it.
    dossiers.append();
    ui::TEnterFile dialog(dossiers);
    EXPECT_EQ(dialog.windowTitle(), "Dossier");
    EXPECT_FALSE(dialog.Btn_Ok->isEnabled());
    EXPECT_EQ(dialog.Ed_PassWord->echoMode(), QLineEdit::Normal); // the owner sees the password

    // typeText is used because the name holds an "é".
    typeText(dialog.Ed_File, QStringLiteral("Bureau d'études"));
    EXPECT_TRUE(dialog.Btn_Ok->isEnabled());
    QTest::keyClicks(dialog.Ed_PassWord, QStringLiteral("MotDePasse"));
    QTest::keyClicks(dialog.Ed_Name, QStringLiteral("Jeanne Martin"));
    QTest::keyClicks(dialog.Memo_Observation, QStringLiteral("Contrats du bureau"));
    // Emptying the name disables OK again.
    dialog.Ed_File->selectAll();
    // Selecting all and deleting empties the name field, which must turn OK off.
    QTest::keyClick(dialog.Ed_File, Qt::Key_Delete);
    EXPECT_FALSE(dialog.Btn_Ok->isEnabled());
    QTest::keyClicks(dialog.Ed_File, QStringLiteral("Bureau"));
    // tabOrder shows and activates the dialog before walking it.
    EXPECT_EQ(tabOrder(&dialog, dialog.Ed_File, 6),
              (QStringList{"Ed_File", "Ed_PassWord", "Ed_Name", "Memo_Observation", "Btn_Ok", "Btn_Cancel"}));
    dialog.Btn_Ok->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // OK posted the new row, so the dataset left insert mode.
    EXPECT_FALSE(dossiers.isEditing());
    // The new row's ID is read from the dataset's current record and used to look it up in
    // PROFILES.
    const qint64 id = dossiers.integer(QStringLiteral("ID"));
    EXPECT_EQ(stored(QStringLiteral("SELECT LoginName FROM PROFILES WHERE ID=%1").arg(id)).toString(),
              "Bureau");
    EXPECT_EQ(stored(QStringLiteral("SELECT LoginPassword FROM PROFILES WHERE ID=%1").arg(id)).toString(),
              "MotDePasse");
    EXPECT_EQ(stored(QStringLiteral("SELECT FullName FROM PROFILES WHERE ID=%1").arg(id)).toString(),
              "Jeanne Martin");
    EXPECT_EQ(stored(QStringLiteral("SELECT Comment FROM PROFILES WHERE ID=%1").arg(id)).toString(),
              "Contrats du bureau");
}

TEST_F(DossierDialogTest, CancellingTheDossierDialogLeavesTheRowAsItWas) {
    const int id = contracts::AddDossier(*m_module, QStringLiteral("Bureau"), QStringLiteral("abc"));
    db::Dataset& dossiers = m_module->MainFile;
    dossiers.open();
    ASSERT_TRUE(dossiers.locate(QStringLiteral("ID"), id));
    // The dataset is in edit mode on the dossier when the dialog is opened.
    dossiers.edit();

    m_modals.expect<ui::TEnterFile>([](ui::TEnterFile& dialog) {
        EXPECT_EQ(dialog.Ed_File->text(), "Bureau");
        EXPECT_EQ(dialog.Ed_PassWord->text(), "abc");
        dialog.Ed_File->clear();
        QTest::keyClicks(dialog.Ed_File, QStringLiteral("Autre nom"));
        // Escape rejects the dialog after the name was changed.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(ui::TEnterFile::edit(nullptr, dossiers));
    // Cancelling ends the edit: the dataset leaves edit mode and the stored name stays "Bureau".
    EXPECT_FALSE(dossiers.isEditing());
    EXPECT_EQ(stored(QStringLiteral("SELECT LoginName FROM PROFILES WHERE ID=%1").arg(id)).toString(),
              "Bureau");

    // A new row given up is not stored.
    dossiers.append();
    // The dialog is rejected with its name field filled in.
    m_modals.reject<ui::TEnterFile>({{"Ed_File", QStringLiteral("Nouveau")}});
    EXPECT_FALSE(ui::TEnterFile::edit(nullptr, dossiers));
    // One row: only the dossier added at the start; the appended one was never stored.
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM PROFILES")).toInt(), 1);
}

TEST_F(DossierDialogTest, ThePasswordIsHiddenAndEnterConfirmsItOnceTyped) {
    m_modals.expect<ui::TEnterPassWord>([](ui::TEnterPassWord& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Identification");
        EXPECT_NE(dialog.Lab_PassWord, nullptr);
        QLineEdit* field = dialog.Ed_PassWord;
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(dialog.Btn_Ok->isEnabled());
        // Return does nothing while the field is empty, so the dialog stays open.
        QTest::keyClick(field, Qt::Key_Return); // nothing to confirm yet
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClicks(field, QStringLiteral("Secret"));
        EXPECT_TRUE(dialog.Btn_Ok->isEnabled());
        // Once text is typed, Return confirms it like OK.
        QTest::keyClick(field, Qt::Key_Return);
    });
    QString typed;
    // ask returns true and writes the typed password into its argument.
    ASSERT_TRUE(ui::TEnterPassWord::ask(nullptr, typed));
    EXPECT_EQ(typed, "Secret");

    m_modals.expect<ui::TEnterPassWord>([](ui::TEnterPassWord& dialog) {
        QTest::keyClicks(dialog.Ed_PassWord, QStringLiteral("x"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    typed.clear();
    EXPECT_FALSE(ui::TEnterPassWord::ask(nullptr, typed));
    // A cancelled prompt leaves typed empty.
    EXPECT_TRUE(typed.isEmpty());
}

TEST_F(DossierDialogTest, TheTextDialogShowsItsTitleAndRefusesAnEmptyText) {
    m_modals.expect<ui::TEnterStr>([](ui::TEnterStr& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Saisie d'une chaine de caractère");
        EXPECT_EQ(dialog.Lab_Title->text(), "Modifiez le libellé");
        QLineEdit* field = dialog.Ed_Str;
        // The field opens with the text passed in to ask.
        EXPECT_EQ(field->text(), "Divers 3");
        field->clear();
        EXPECT_FALSE(dialog.Btn_Ok->isEnabled());
        // typeText again, for the accented letter.
        typeText(field, QStringLiteral("Assureur é"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    QString text = QStringLiteral("Divers 3");
    // ask edits the passed string in place and returns true on OK.
    ASSERT_TRUE(ui::TEnterStr::ask(nullptr, QStringLiteral("Modifiez le libellé"), text));
    EXPECT_EQ(text, "Assureur é");
}

} // namespace
