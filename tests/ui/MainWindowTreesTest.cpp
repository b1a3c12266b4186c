// The trees and pick lists as the contract record reaches them: the category and location selection
// buttons, the tree editors from the menu and from Ed_Location, and the pick-list editor on a double-click.
#include "MainWindowTestFixture.h"

#include "models/TreeEditModel.h"
#include "ui/NavigationTree.h"
#include "ui/TComboList.h"
#include "ui/TEnterTreeNode.h"
#include "ui/TSelectTree.h"
#include "ui/TSelectTreeLocation.h"
#include "ui/TTree.h"
#include "ui/TTreeLocation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>

namespace {

using mainwindow::MainWindowFixture;

// Each test gets a dossier with the category Assurances > Habitation and the location tree
// Localisations > Siège > Bureau 12, all before openWindow.
class MainWindowTreesTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        m_dossier = addDossier(QStringLiteral("Bureau"));
        addCategory(m_dossier, QStringLiteral("Assurances"), 0, 0);
        addCategory(m_dossier, QStringLiteral("Habitation"), 1, 1);
        // The Localisations row is the root. Location paths stored on records start below it, as
        // in "Siège/Bureau 12".
        m_connection.executeNative(QStringLiteral(
            "INSERT INTO TREE_LOCATION (NodeTitle, NodeLevel, NodePos) VALUES ('Localisations', 0, 0), "
            "('Siège', 1, 1), ('Bureau 12', 2, 2)"));
    }
    // Text of a line edit of the open window, found by name.
    QString shown(const char* edit) const { return find<QLineEdit>(edit)->text(); }
    // Captions of the children of a node of the navigation tree, found by its path of captions.
    QStringList navigationChildren(const QString& path) {
        auto* tree = find<ui::NavigationTree>("Tree_Global");
        QAbstractItemModel* model = tree->model();
        QModelIndex node;
        // A missing caption comes back as a single "<no node …>" entry instead of an empty list. A
        // failed comparison then shows which step of the path failed.
        for (const QString& caption : path.split(QLatin1Char('/'))) {
            const QModelIndexList found =
                model->match(model->index(0, 0, node), Qt::DisplayRole, caption, 1, Qt::MatchExactly);
            if (found.isEmpty())
                return {QStringLiteral("<no node %1>").arg(caption)};
            node = found.front();
        }
        QStringList captions;
        for (int row = 0; row < model->rowCount(node); ++row)
            captions << model->index(row, 0, node).data().toString();
        return captions;
    }

    int m_dossier = -1;
};

} // namespace

// Each selection dialog is scripted before its button is clicked. Choosing a node and pressing OK
// writes its path both to the stored record and to the edit.
TEST_F(MainWindowTreesTest, TheSelectionButtonsFileTheContractInTheTrees) {
    const qint64 id = addContract(m_dossier, QStringLiteral("Alpha"));
    openWindow();
    m_modals.expect<ui::TSelectTree>([](ui::TSelectTree& dialog) {
        EXPECT_EQ(dialog.Lab_Title->text(), "Sélectionnez un dossier");
        dialog.Tree->setCurrentIndex(dialog.model->find(QStringLiteral("Assurances/Habitation")));
        dialog.Btn_Ok->click();
    });
    find<QToolButton>("Btn_Select_Category")->click();
    EXPECT_EQ(stored(QStringLiteral("Category"), id).toString(), "Assurances/Habitation");
    EXPECT_EQ(shown("Ed_Category"), "Assurances/Habitation");

    // The handler drives the location dialog through the category dialog's type, using the members
    // they share.
    m_modals.expect<ui::TSelectTreeLocation>([](ui::TSelectTree& dialog) {
        EXPECT_EQ(dialog.Lab_Title->text(), "Sélectionnez une localisation");
        dialog.Tree->setCurrentIndex(dialog.model->find(QStringLiteral("Siège/Bureau 12")));
        dialog.Btn_Ok->click();
    });
    find<QToolButton>("Btn_Select_Location")->click();
    EXPECT_EQ(stored(QStringLiteral("Location"), id).toString(), "Siège/Bureau 12");
    EXPECT_EQ(shown("Ed_Location"), "Siège/Bureau 12");

    // A cancelled choice changes nothing.
    m_modals.reject<ui::TSelectTree>();
    find<QToolButton>("Btn_Select_Category")->click();
    EXPECT_EQ(stored(QStringLiteral("Category"), id).toString(), "Assurances/Habitation");
}

// Renaming a category in the editor rewrites the path stored on the contract and in its edit.
// Assurances/Habitation becomes Garanties/Habitation, and the navigation tree follows.
TEST_F(MainWindowTreesTest, TheEditorsFromTheMenuAndFromTheLocationRewriteTheRecord) {
    const qint64 id = addContract(m_dossier, QStringLiteral("Alpha"), QString(), QStringLiteral("PROJET"),
                                  QStringLiteral("Assurances/Habitation"));
    // With no WHERE clause, the one contract in the database gets the location.
    m_connection.executeNative(QStringLiteral("UPDATE CONTRACT SET Location='Siège/Bureau 12'"));
    openWindow();
    EXPECT_TRUE(enabled("Popup_Parameters"));
    m_modals.expect<ui::TTree>([](ui::TTree& editor) {
        editor.selectPath(QStringLiteral("Assurances"));
        editor.renameNode(); // answered below
        editor.Btn_Close->click();
    });
    // Queued before the trigger because the rename asks for the new title while the editor is
    // still open. Ed_Title gets Garanties and the dialog is accepted.
    m_modals.accept<ui::TEnterTreeNode>({{"Ed_Title", QStringLiteral("Garanties")}});
    trigger("Popup_Parameters_Category");
    EXPECT_EQ(stored(QStringLiteral("Category"), id).toString(), "Garanties/Habitation");
    EXPECT_EQ(shown("Ed_Category"), "Garanties/Habitation");
    EXPECT_EQ(navigationChildren(QStringLiteral("Garanties")), QStringList({"Habitation"}));

    // A double-click on the location opens its editor on it.
    m_modals.expect<ui::TTreeLocation>([](ui::TTree& editor) {
        EXPECT_EQ(editor.selectedPath(), "Siège/Bureau 12");
        editor.Btn_Close->click();
    });
    // A double-click on the location edit opens the location editor with the contract's location
    // already selected.
    QTest::mouseDClick(find("Ed_Location"), Qt::LeftButton);
    m_modals.verifyAllShown();
}

// The stored list is CRLF-joined: "Bail", "bail", "Achat". The editor shows "Achat" and "Bail",
// sorted, with one of the two Bail entries dropped.
TEST_F(MainWindowTreesTest, ADoubleClickEditsThePickListOfTheField) {
    addContract(m_dossier, QStringLiteral("Alpha"));
    m_connection.executeNative(QStringLiteral(
        "UPDATE COMBOITEMS SET Contract_Title='Bail' || char(13,10) || 'bail' || char(13,10) || 'Achat'"));
    openWindow();
    m_modals.expect<ui::TComboList>([](ui::TComboList& editor) {
        EXPECT_EQ(editor.windowTitle(), "Désignations");
        EXPECT_EQ(editor.Memo->palette().color(QPalette::Base), QColor(255, 255, 242));
        EXPECT_EQ(editor.Memo->toPlainText(), "Achat\nBail");
        editor.Memo->setPlainText(QStringLiteral("Vente\nAchat\nBail"));
        editor.Btn_Ok->click();
    });
    QTest::mouseDClick(find("Ed_Designation"), Qt::LeftButton);
    // OK stores the lines in the order typed, CRLF-joined: Vente, Achat, Bail.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM COMBOITEMS WHERE Contract_Title='Vente' || "
                                   "char(13,10) || 'Achat' || char(13,10) || 'Bail'")),
              1);

    // A custom field's list goes under its label's caption; Annuler keeps the list.
    find<QTabBar>("Tab_Main")->setCurrentIndex(1);
    find<QLabel>("Lab_Misc03")->setText(QStringLiteral("Agence"));
    m_modals.expect<ui::TComboList>([](ui::TComboList& editor) {
        EXPECT_EQ(editor.windowTitle(), "Agence");
        editor.Memo->setPlainText(QStringLiteral("Lyon"));
        editor.Btn_Cancel->click();
    });
    QTest::mouseDClick(find("Ed_Misc03"), Qt::LeftButton);
    // Cancel leaves Contract_Misc03 NULL, so the typed Lyon is never stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM COMBOITEMS WHERE Contract_Misc03 IS NULL")), 1);
    m_modals.verifyAllShown();
}
