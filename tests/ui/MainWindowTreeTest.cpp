// The navigation tree of the main window: its build, the grouping nodes loaded on click, and the contract
// nodes that follow the record (designation, state, deletion, category removal).
#include "MainWindowTestFixture.h"

#include "ui/NavigationTree.h"
#include "ui/TStrList.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>

namespace {

using mainwindow::MainWindowFixture;

// Each test starts with a dossier named Bureau. Categories, contracts and people are added before
// openWindow, so the tree is built with them.
class MainWindowTreeTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        m_dossier = addDossier(QStringLiteral("Bureau"));
    }
    // Each call looks the tree up again by name in the open window.
    ui::NavigationTree* tree() const { return find<ui::NavigationTree>("Tree_Global"); }
    QAbstractItemModel* model() const { return tree()->model(); }
    // The node at a path of captions ("Statut/Signé").
    QModelIndex node(const QString& path) const {
        QModelIndex found;
        // Each caption is matched only among the children of the previous match, taking the first
        // exact hit. So "Bureaux/Paris" skips any Paris elsewhere. A miss stops the walk and fails
        // the expectation with the whole path.
        for (const QString& caption : path.split(QLatin1Char('/'))) {
            const QModelIndexList matches =
                model()->match(model()->index(0, 0, found), Qt::DisplayRole, caption, 1, Qt::MatchExactly);
            found = matches.isEmpty() ? QModelIndex() : matches.front();
            if (!found.isValid())
                break;
        }
        EXPECT_TRUE(found.isValid()) << path.toStdString();
        return found;
    }
    QStringList children(const QModelIndex& parent) const {
        QStringList captions;
        // Captions are read live from the model, so nodes loaded by a click show up on the next
        // call.
        for (int row = 0; row < model()->rowCount(parent); ++row)
            captions << model()->index(row, 0, parent).data().toString();
        return captions;
    }
    QStringList topCaptions() const { return children(QModelIndex()); }
    // A click of the mouse on the node, as the user gives it.
    void click(const QModelIndex& index) {
        // The ASSERT returns from click only. An invalid node fails the test but does not stop it.
        ASSERT_TRUE(index.isValid());
        // Scrolled into view first so the visual rect is on screen and the click lands on the
        // node.
        tree()->scrollTo(index);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(index).center());
    }
    // The caption above the record, which names the contract shown.
    QString heading() const { return find<QLabel>("Lab_Title_Mat")->text(); }

    // Id of the Bureau dossier, -1 until SetUp adds it.
    int m_dossier = -1;
};

// Categories nest by NodeLevel in NodePos order. Levels 0, 1, 2 give Bureaux > Paris > Etage 1,
// Lyon at level 1 goes back under Bureaux, and Véhicules at level 0 starts a new top node. The
// other dossier's category must not appear.
TEST_F(MainWindowTreeTest, TheTreeShowsCategoriesByLevelThenPartiesLocationsStatesAndAll) {
    addCategory(m_dossier, QStringLiteral("Bureaux"), 0, 0);
    addCategory(m_dossier, QStringLiteral("Paris"), 1, 1);
    addCategory(m_dossier, QStringLiteral("Etage 1"), 2, 2);
    addCategory(m_dossier, QStringLiteral("Lyon"), 1, 3);
    addCategory(m_dossier, QStringLiteral("Véhicules"), 0, 4);
    const int other = addDossier(QStringLiteral("Autre"));
    addCategory(other, QStringLiteral("Pas ici"), 0, 0);
    const qint64 contractId = addContract(m_dossier, QStringLiteral("Bail"));
    // The person and the link row both use Id_File -1. The link takes the person's id from
    // lastInsertId read right after the person's insert.
    m_connection.executeNative(QStringLiteral("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, 'Durand')"));
    m_connection.executeNative(
        QStringLiteral("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People) VALUES (-1, %1, %2)")
            .arg(contractId)
            .arg(m_connection.lastInsertId()));
    openWindow();

    // Categories come first, then the fixed headings in this order.
    EXPECT_EQ(topCaptions(), (QStringList{"Bureaux", "Véhicules", "Personnes physiques", "Personnes morales",
                                          "Localisations", "Statut", "Tous les contrats"}));
    EXPECT_EQ(children(node(QStringLiteral("Bureaux"))), (QStringList{"Paris", "Lyon"}));
    EXPECT_EQ(children(node(QStringLiteral("Bureaux/Paris"))), QStringList{"Etage 1"});
    // Durand shows because the link row ties him to a contract of the dossier.
    EXPECT_EQ(children(node(QStringLiteral("Personnes physiques"))), QStringList{"Durand"});
    EXPECT_EQ(children(node(QStringLiteral("Statut"))), (QStringList{"Projet", "Signé", "Archivé"}));
    EXPECT_EQ(ui::NavigationTree::nodeKind(node(QStringLiteral("Bureaux/Paris"))), "category");
    EXPECT_EQ(ui::NavigationTree::nodeKind(node(QStringLiteral("Personnes physiques/Durand"))), "people");
    EXPECT_EQ(ui::NavigationTree::nodeKind(node(QStringLiteral("Localisations"))), "location");
    EXPECT_EQ(ui::NavigationTree::nodeKind(node(QStringLiteral("Tous les contrats"))), "all");

    // The location tree's top row is created once, then found by every rebuild.
    tree()->Popup_Tree_Reset->trigger();
    EXPECT_EQ(topCaptions().size(), 7);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TREE_LOCATION WHERE NodeTitle='Localisations'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TREE_LOCATION WHERE Id_File=-1")), 1);
}

// Grouping nodes are filled on click from the contracts filed on them. A second click adds no
// duplicates, and only a click on a contract node changes the record shown.
TEST_F(MainWindowTreeTest, ClickingAGroupingNodeListsItsContractsOnceAndAContractNodeShowsIt) {
    // The quote in L'Atelier checks that both the category insert and the lookup of its contracts
    // handle quoted titles.
    addCategory(m_dossier, QStringLiteral("L'Atelier"), 0, 0);
    addCategory(m_dossier, QStringLiteral("Paris"), 1, 1);
    addContract(m_dossier, QStringLiteral("Premier"));
    addContract(m_dossier, QStringLiteral("Loyer"), QStringLiteral("L-1"), QStringLiteral("SIGNE"),
                QStringLiteral("L'Atelier/Paris"));
    addContract(m_dossier, QStringLiteral("Chauffage"), QString(), QStringLiteral("PROJET"),
                QStringLiteral("L'Atelier"));
    openWindow();
    // At open the first contract is shown before any click.
    ASSERT_EQ(heading(), "Contrat (Premier)");

    const QModelIndex paris = node(QStringLiteral("L'Atelier/Paris"));
    // Clicking twice shows that the second click neither adds the child again nor closes the node.
    click(paris);
    click(paris);
    // Child captions read "title - number (state)", and the number part is left out when empty, as
    // in "Chauffage (PROJET)".
    EXPECT_EQ(children(paris), QStringList{"Loyer - L-1 (SIGNE)"});
    EXPECT_TRUE(tree()->isExpanded(paris));
    click(node(QStringLiteral("L'Atelier")));
    // A category lists only contracts filed directly on it. Loyer, filed under L'Atelier/Paris, is
    // not repeated here, and the Paris child node stays first.
    EXPECT_EQ(children(node(QStringLiteral("L'Atelier"))), (QStringList{"Paris", "Chauffage (PROJET)"}));
    // Loading a grouping node leaves the record on the first contract.
    EXPECT_EQ(heading(), "Contrat (Premier)");

    // The first child of Paris is the Loyer contract node.
    click(model()->index(0, 0, paris));
    // The heading leaves out the state: "Loyer - L-1".
    EXPECT_EQ(heading(), "Contrat (Loyer - L-1)");
    EXPECT_EQ(find<QLineEdit>("Ed_State")->text(), "SIGNE");
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

// Statut and the two people headings only hold other nodes. Clicking them leaves their child count
// and the record unchanged.
TEST_F(MainWindowTreeTest, TopNodesOfPartiesAndStatesLoadNothingWhileAStateNodeListsItsContracts) {
    addContract(m_dossier, QStringLiteral("Premier"));
    addContract(m_dossier, QStringLiteral("Signé un"), QString(), QStringLiteral("SIGNE"));
    openWindow();
    for (const char* top : {"Statut", "Personnes physiques", "Personnes morales"}) {
        const QModelIndex item = node(QString::fromUtf8(top));
        const int before = model()->rowCount(item);
        click(item);
        EXPECT_EQ(model()->rowCount(item), before) << top;
    }
    EXPECT_EQ(heading(), "Contrat (Premier)");
    // The Signé node matches the stored SIGNE, so only "Signé un" is listed, and Premier in PROJET
    // is not.
    click(node(QStringLiteral("Statut/Signé")));
    EXPECT_EQ(children(node(QStringLiteral("Statut/Signé"))), QStringList{"Signé un (SIGNE)"});
    click(node(QStringLiteral("Tous les contrats")));
    // Tous les contrats takes both contracts whatever their state.
    EXPECT_EQ(children(node(QStringLiteral("Tous les contrats"))).size(), 2);
}

// The contract's node is loaded in three places before it is edited, so the test can check that
// each copy follows.
TEST_F(MainWindowTreeTest, ContractNodesFollowTheDesignationTheStateAndTheDeletion) {
    const qint64 id = addContract(m_dossier, QStringLiteral("Alpha"), QStringLiteral("A-1"));
    addContract(m_dossier, QStringLiteral("Déjà signé"), QString(), QStringLiteral("SIGNE"));
    openWindow();
    click(node(QStringLiteral("Tous les contrats")));
    click(node(QStringLiteral("Statut/Projet")));
    click(node(QStringLiteral("Statut/Signé")));
    // Alpha is the only PROJET contract, so it is the first child of Projet.
    click(model()->index(0, 0, node(QStringLiteral("Statut/Projet"))));
    ASSERT_EQ(heading(), "Contrat (Alpha - A-1)");

    // A new designation recaptions every node of the contract, without the state while it is edited.
    auto* designation = find<QLineEdit>("Ed_Designation");
    designation->selectAll();
    // selectAll followed by typing replaces the whole designation.
    mainwindow::typeText(designation, QStringLiteral("Omega"));
    // The record button posts the new designation, which recaptions the nodes.
    find<QToolButton>("Btn_Main_Record")->click();
    EXPECT_EQ(children(node(QStringLiteral("Tous les contrats"))).front(), "Omega - A-1");
    EXPECT_EQ(children(node(QStringLiteral("Statut/Projet"))), QStringList{"Omega - A-1"});

    // Signing it through the state list moves its node from "Projet" to "Signé", and selects it there.
    find<QToolButton>("Btn_State")->click();
    auto* list = m_window->findChild<ui::TStrList*>();
    ASSERT_NE(list, nullptr);
    const QModelIndexList signedLine = list->lines()->match(list->lines()->index(0), Qt::DisplayRole,
                                                            QStringLiteral("SIGNE"), -1, Qt::MatchExactly);
    ASSERT_EQ(signedLine.size(), 1);
    list->List->setCurrentIndex(signedLine.front());
    // Return in the list applies the choice. It fills Ed_State and moves the node, all before
    // anything is posted.
    QTest::keyClick(list->List, Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>("Ed_State")->text(), "SIGNE");
    EXPECT_TRUE(children(node(QStringLiteral("Statut/Projet"))).isEmpty());
    EXPECT_EQ(children(node(QStringLiteral("Statut/Signé"))),
              (QStringList{"Déjà signé (SIGNE)", "Omega - A-1 (SIGNE)"}));
    // The moved node is the one selected in the tree.
    EXPECT_EQ(tree()->selectedContract(), id);
    // The record button writes the new state to the row.
    find<QToolButton>("Btn_Main_Record")->click();
    EXPECT_EQ(stored(QStringLiteral("State"), id), "SIGNE");

    // A deleted contract leaves every node.
    m_dialogs.queueAnswer(true);
    find<QToolButton>("Btn_Main_Delete")->click();
    EXPECT_EQ(children(node(QStringLiteral("Tous les contrats"))), QStringList{"Déjà signé (SIGNE)"});
    EXPECT_EQ(children(node(QStringLiteral("Statut/Signé"))), QStringList{"Déjà signé (SIGNE)"});
}

// Both removals run the same steps, taken from a table of node path, button, stored column, edit
// and expected question.
TEST_F(MainWindowTreeTest, RemovingTheCategoryOrTheLocationTakesTheContractOutOfItsNode) {
    addCategory(m_dossier, QStringLiteral("Bureaux"), 0, 0);
    // The location tree is inserted by hand, with the Localisations root at level 0 and Site A
    // under it at level 1.
    m_connection.executeNative(
        QStringLiteral("INSERT INTO TREE_LOCATION (NodeTitle, NodeLevel, NodePos) VALUES "
                       "('Localisations', 0, 0), ('Site A', 1, 1)"));
    const qint64 id = addContract(m_dossier, QStringLiteral("Loyer"), QString(), QStringLiteral("PROJET"),
                                  QStringLiteral("Bureaux"));
    // The location is set by SQL because addContract has no location parameter.
    m_connection.executeNative(QStringLiteral("UPDATE CONTRACT SET Location='Site A' WHERE Id=%1").arg(id));
    openWindow();

    const struct {
        const char *node, *button, *column, *edit, *question;
    } removals[] = {{"Bureaux", "Btn_Delete_Category", "Category", "Ed_Category",
                     "Désirez-vous supprimer le dossier sélectionné ?"},
                    {"Localisations/Site A", "Btn_Delete_Location", "Location", "Ed_Location",
                     "Désirez-vous supprimer la localisation ?"}};
    for (const auto& removal : removals) {
        const QString path = QString::fromUtf8(removal.node);
        const QString column = QString::fromLatin1(removal.column);
        click(node(path));
        ASSERT_EQ(children(node(path)), QStringList{"Loyer (PROJET)"}) << removal.node;
        // Read before the refused removal, so the check can show that the stored value did not
        // move.
        const QString before = stored(column, id).toString();

        // Cleared so the texts check below sees only this round's question.
        m_dialogs.clear();
        // First a no: the question is asked and the stored column keeps its value.
        m_dialogs.queueAnswer(false);
        find<QToolButton>(removal.button)->click();
        EXPECT_EQ(m_dialogs.texts(), QStringList{QString::fromUtf8(removal.question)});
        EXPECT_EQ(stored(column, id), before) << removal.column;

        // Then a yes: the column is emptied, the node loses its contract and the edit is blanked.
        // The dataset ends out of edit mode, so nothing is left to post.
        m_dialogs.queueAnswer(true);
        find<QToolButton>(removal.button)->click();
        EXPECT_EQ(stored(column, id), "") << removal.column;
        EXPECT_TRUE(children(node(path)).isEmpty()) << removal.node;
        EXPECT_EQ(find<QLineEdit>(removal.edit)->text(), "") << removal.edit;
        EXPECT_FALSE(contract().isEditing());
    }
}

// Recaptioning the "people" nodes reads their rows again. Durand's node becomes Durand-Leroy, and
// Martin's node goes because his row is gone.
TEST_F(MainWindowTreeTest, RecaptioningPartiesFollowsTheirRowsAndDropsTheGoneOnes) {
    const qint64 contractId = addContract(m_dossier, QStringLiteral("Bail"));
    // Both people are linked to the same contract, so both appear under Personnes physiques.
    for (const char* name : {"Durand", "Martin"}) {
        m_connection.executeNative(
            QStringLiteral("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, '%1')").arg(QLatin1String(name)));
        m_connection.executeNative(
            QStringLiteral("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People) VALUES (-1, %1, %2)")
                .arg(contractId)
                .arg(m_connection.lastInsertId()));
    }
    openWindow();
    ASSERT_EQ(children(node(QStringLiteral("Personnes physiques"))), (QStringList{"Durand", "Martin"}));

    m_connection.executeNative(QStringLiteral("UPDATE PEOPLE SET Name='Durand-Leroy' WHERE Name='Durand'"));
    m_connection.executeNative(QStringLiteral("DELETE FROM PEOPLE WHERE Name='Martin'"));
    tree()->RecaptionNodes(QStringLiteral("people"));
    EXPECT_EQ(children(node(QStringLiteral("Personnes physiques"))), QStringList{"Durand-Leroy"});
}

// A double click both closes the node and delivers a click, and that click must not reload or
// reopen it.
TEST_F(MainWindowTreeTest, TheClickThatComesWithACollapseLoadsNothing) {
    addContract(m_dossier, QStringLiteral("Premier"));
    addContract(m_dossier, QStringLiteral("Signé un"), QString(), QStringLiteral("SIGNE"));
    openWindow();
    const QModelIndex signedNode = node(QStringLiteral("Statut/Signé"));
    click(signedNode);
    ASSERT_TRUE(tree()->isExpanded(signedNode));

    // A double click closes the open node; the click it ends with does not open it again.
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(signedNode).center());
    EXPECT_FALSE(tree()->isExpanded(signedNode));
    // The heading shows that the closing click did not change the record.
    EXPECT_EQ(heading(), "Contrat (Premier)");
    // The next click is a click of its own.
    click(signedNode);
    EXPECT_TRUE(tree()->isExpanded(signedNode));
    // This click loads the node again without listing its contract twice.
    EXPECT_EQ(children(signedNode), QStringList{"Signé un (SIGNE)"});

    // "Rétracter" closes every node.
    click(node(QStringLiteral("Tous les contrats")));
    tree()->Popup_Tree_Collapse->trigger();
    EXPECT_FALSE(tree()->isExpanded(node(QStringLiteral("Tous les contrats"))));
    EXPECT_FALSE(tree()->isExpanded(node(QStringLiteral("Statut"))));
}

} // namespace
