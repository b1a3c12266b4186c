/*
 * Tests the contract list window against a dossier named "Bureau" with two contracts, plus another
 * dossier whose contract must never appear. Each test queues a script for the modal TContractList,
 * and for TSortList when needed. It then opens the list through ShowAllContracts or
 * ShowContractList and checks the grid, the messages shown and the main Contract dataset
 * afterwards. The checks cover choosing a contract, a contract deleted while the list is open, an
 * empty list, re-sorting from the list, and the window's fit on an 800 by 600 screen.
 */
#include "DialogTestFixture.h"

#include "base/Win1252.h"
#include "contracts/DossierOpening.h"
#include "contracts/Dossiers.h"
#include "contracts/RecordEditing.h"
#include "ui/TContractList.h"
#include "ui/TSortList.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

namespace {

class ContractListDialogTest : public DialogTest {
  protected:
    // The sort file is written in Windows-1252 with CRLF line ends. The '*' line is the one in
    // force, so the contracts start sorted by designation, and "Achat copieur" comes first and is
    // current.
    void SetUp() override {
        DialogTest::SetUp();
        m_dossier = contracts::AddDossier(*m_module, QStringLiteral("Bureau"), QString());
        m_other = contracts::AddDossier(*m_module, QStringLiteral("Maison"), QString());
        m_bail = addContract(m_dossier, QStringLiteral("Bail du dépôt"),
                             QStringLiteral("NoContract, State, Date_Term, AnnualCost, TacitRenewal"),
                             QStringLiteral("'2008-14', 'SIGNE', '2009-02-28', 1250.5, 1"));
        m_achat = addContract(m_dossier, QStringLiteral("Achat copieur"));
        addContract(m_other, QStringLiteral("Autre dossier"));
        // Sorted by designation.
        testsupport::writeFile(m_temp.file(QStringLiteral("SortList.def")),
                               base::win1252::encode(QStringLiteral("*Désignation=CONTRACT.Title\r\n"
                                                                    " Numéro=CONTRACT.Id\r\n")));
        contracts::OpenDossierContracts(m_dossier, QStringLiteral("Bureau"));
    }

    // Display text of one grid cell.
    static QString cell(QTableView* grid, int row, int column) {
        return grid->model()->index(row, column).data().toString();
    }

    int m_dossier = -1, m_other = -1;
    qint64 m_bail = -1, m_achat = -1;
};

// Columns checked: 0 status, 1 designation, 2 number, 6 term date as dd/mm/yyyy, 9 amount in
// AmountText's format, and 11 tacit renewal as a check box. The double-click on row 1 makes "Bail
// du dépôt" the current contract, and no message is shown.
TEST_F(ContractListDialogTest, TheListShowsTheDossiersContractsInTheSortOrderAndOkMakesTheChoiceCurrent) {
    ASSERT_EQ(m_module->Contract.integer(QStringLiteral("Id")), m_achat);
    m_modals.expect<ui::TContractList>([](ui::TContractList& list) {
        EXPECT_EQ(list.windowTitle(), "Liste de tous les contrats");
        QTableView* grid = list.Grid_List;
        ASSERT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Statut");
        EXPECT_EQ(grid->model()->headerData(13, Qt::Horizontal).toString(), "Localisation");
        EXPECT_EQ(cell(grid, 0, 1), "Achat copieur");
        EXPECT_EQ(cell(grid, 1, 1), "Bail du dépôt");
        EXPECT_EQ(cell(grid, 1, 0), "SIGNE");
        EXPECT_EQ(cell(grid, 1, 2), "2008-14");
        EXPECT_EQ(cell(grid, 1, 6), "28/02/2009");
        EXPECT_EQ(cell(grid, 1, 9), contracts::AmountText(1250.5));
        EXPECT_EQ(grid->model()->index(1, 11).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        EXPECT_TRUE(list.Btn_Ok->isEnabled());
        const QRect row = grid->visualRect(grid->model()->index(1, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row.center());
    });
    ui::ShowAllContracts(nullptr);
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(m_module->Contract.integer(QStringLiteral("Id")), m_bail);
}

// The row is chosen, then deleted behind the list's back before Return confirms it. The user gets
// one information message. The current contract stays "Achat copieur", and the main dataset no
// longer holds the deleted row.
TEST_F(ContractListDialogTest, AContractDeletedMeanwhileIsReportedAndTheCurrentOneStays) {
    m_modals.expect<ui::TContractList>([this](ui::TContractList& list) {
        QTableView* grid = list.Grid_List;
        grid->selectRow(1);
        // Another copy of the program deletes it while the list is shown.
        m_connection.execute(QStringLiteral("DELETE FROM CONTRACT WHERE Id=%1").arg(m_bail));
        QTest::keyClick(grid, Qt::Key_Return);
    });
    ui::ShowAllContracts(nullptr);
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Information);
    EXPECT_EQ(m_dialogs.shown().front().text, "L'enregistrement a été supprimé.");
    EXPECT_EQ(m_module->Contract.integer(QStringLiteral("Id")), m_achat);
    EXPECT_EQ(m_module->Contract.recordCount(), 1);
}

TEST_F(ContractListDialogTest, AnEmptyListCannotBeConfirmed) {
    m_modals.expect<ui::TContractList>([](ui::TContractList& list) {
        EXPECT_EQ(list.windowTitle(), "Contrats vides");
        EXPECT_FALSE(list.Btn_Ok->isEnabled());
        QTest::keyClick(&list, Qt::Key_Escape);
    });
    // The filter selects a dossier with no contracts. The title's leading spaces do not appear in
    // the window title.
    ui::ShowContractList(nullptr, QStringLiteral("  Contrats vides"), QStringLiteral("WHERE Id_File=999"));
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_EQ(m_module->Contract.integer(QStringLiteral("Id")), m_achat);
}

// Both modal scripts are queued before the call and run in that order. Switching to creation order
// puts "Bail du dépôt", created first, in row 0, and the selection moves with it. Cancel leaves
// "Achat copieur" current, now in second position in the main dataset.
TEST_F(ContractListDialogTest, SortingFromTheListReordersItAndTheMainDatasetFollows) {
    m_modals.expect<ui::TContractList>([](ui::TContractList& list) {
        QTableView* grid = list.Grid_List;
        grid->selectRow(1); // Bail du dépôt
        list.Btn_Sort->click();
        EXPECT_EQ(cell(grid, 0, 1), "Bail du dépôt");
        EXPECT_EQ(cell(grid, 1, 1), "Achat copieur");
        EXPECT_EQ(grid->selectionModel()->selectedRows().value(0).row(), 0); // the choice follows its row
        list.Btn_Cancel->click();
    });
    // In the sort dialog: designation off, creation order on.
    m_modals.expect<ui::TSortList>([](ui::TSortList& sort) {
        QAbstractItemModel* lines = sort.List_Sort->model();
        lines->setData(lines->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
        lines->setData(lines->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        sort.Btn_Ok->click();
    });
    ui::ShowAllContracts(nullptr);
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
    // The main dataset is now in the new order too, on the same contract.
    EXPECT_EQ(m_module->Contract.integer(QStringLiteral("Id")), m_achat);
    EXPECT_EQ(m_module->Contract.recNo(), 1);
    m_module->Contract.first();
    EXPECT_EQ(m_module->Contract.integer(QStringLiteral("Id")), m_bail);
}

// Built directly rather than as a modal, so its sizes can be measured.
TEST_F(ContractListDialogTest, TheListFitsAScreenOfEightHundredBySixHundredAndItsGridScrolls) {
    ui::TContractList list(QStringLiteral(" Liste de tous les contrats"),
                           QStringLiteral("WHERE Id_File=%1").arg(m_dossier));
    // Room left for the window's frame.
    const QSize screen(800 - 20, 600 - 40);
    EXPECT_LE(list.width(), screen.width());
    EXPECT_LE(list.height(), screen.height());
    EXPECT_LE(list.minimumSizeHint().width(), screen.width());
    EXPECT_LE(list.minimumSizeHint().height(), screen.height());
    list.resize(screen);
    list.show();
    QApplication::processEvents();
    // Each button's rectangle, mapped into the window, must lie wholly inside it at this size.
    for (QPushButton* button : list.findChildren<QPushButton*>()) {
        const QRect shown(button->mapTo(&list, QPoint(0, 0)), button->size());
        EXPECT_TRUE(list.rect().contains(shown)) << button->objectName().toStdString();
    }
    EXPECT_GT(list.Grid_List->horizontalScrollBar()->maximum(), 0); // fourteen columns scroll sideways
    EXPECT_EQ(list.Grid_List->model()->rowCount(), 2);
}

} // namespace
