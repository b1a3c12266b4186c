// Duplicating the current contract from the menu "Outils": the dialog, the copies and what stays current.
#include "MainWindowTestFixture.h"

#include "contracts/CodeNumbering.h"
#include "models/CheckListModel.h"
#include "ui/TEnterDuplicate.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

using mainwindow::MainWindowFixture;

class DuplicateCommandTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        // The base fixture's own setup runs first; then each test gets a dossier, a contract in it
        // and one event tied to that contract.
        MainWindowFixture::SetUp();
        m_dossier = addDossier(QStringLiteral("Bureau"));
        m_source = addContract(m_dossier, QStringLiteral("Bail"), QStringLiteral("N-1"));
        // A single event on the source contract, so copied events can be counted below.
        m_connection.execute(QStringLiteral("INSERT INTO EVENT (Id_File, Id_Ref, DateEvent, Description) "
                                            "VALUES (%1, %2, #1/15/2026#, 'Signature')")
                                 .arg(m_dossier)
                                 .arg(m_source));
    }
    QString heading() const { return find<QLabel>("Lab_Title_Mat")->text(); }

    int m_dossier = -1;
    qint64 m_source = -1;
};

TEST_F(DuplicateCommandTest, CopiesAreMadeFromTheEditedContractWhichStaysCurrent) {
    openWindow();
    ASSERT_TRUE(enabled("Popup_Tools_Copy"));
    // Prefix "C-", a three-digit format and a counter at 9: the dialog offers the next number, 10,
    // shown as "010".
    base::settings().codePrefix = QStringLiteral("C-");
    base::settings().formatCodeCount = 3;
    contracts::WriteCodeCounter(9);
    // A designation typed and not yet recorded goes into the copies.
    auto* designation = find<QLineEdit>("Ed_Designation");
    designation->setFocus(Qt::MouseFocusReason);
    designation->selectAll();
    QTest::keyClick(designation, Qt::Key_Delete);
    mainwindow::typeText(designation, QStringLiteral("Bail révisé"));

    // The up button raises the copy count from 1 to 2; the fifth line of the check list copies
    // events.
    m_modals.expect<ui::TEnterDuplicate>([](ui::TEnterDuplicate& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Duplication");
        EXPECT_EQ(dialog.Ed_Code->text(), "010"); // after the last number given
        EXPECT_EQ(dialog.Ed_Prefix->text(), "C-");
        EXPECT_EQ(dialog.Ed_Nb->text(), "1");
        EXPECT_FALSE(dialog.Ed_MainFile->isVisible());
        dialog.DebutBtnH->click();
        dialog.Check_Inc->setChecked(true);
        QAbstractItemModel* lines = dialog.CheckList_Copy->model();
        ASSERT_EQ(lines->rowCount(), 5);
        EXPECT_EQ(lines->index(4, 0).data().toString(), "Récupérer les événements");
        lines->setData(lines->index(4, 0), Qt::Checked, Qt::CheckStateRole);
        dialog.Btn_Ok->click();
    });
    trigger("Popup_Tools_Copy");

    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
    // Three rows: the source, saved with the typed designation, and its two copies.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Title='Bail révisé'")), 3);
    // The stored codes are "C-10" and "C-11", without the zero padding shown in the dialog, and
    // the counter moves on to 11.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Code IN ('C-10', 'C-11')")), 2);
    // The source's event plus one event for each of the two copies.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EVENT WHERE Description='Signature'")), 3);
    EXPECT_EQ(contracts::ReadCodeCounter(), 11);
    // The source is still the current contract, and the dataset holds the copies.
    EXPECT_EQ(contract().integer(QStringLiteral("Id")), m_source);
    EXPECT_FALSE(contract().isEditing());
    // The source and its two copies make three records.
    EXPECT_EQ(contract().recordCount(), 3);
    EXPECT_EQ(heading(), "Contrat (Bail révisé - N-1)");
}

TEST_F(DuplicateCommandTest, TheCountStaysBetweenOneAndNineHundredNinetyNine) {
    openWindow();
    int copies = -1;
    m_modals.expect<ui::TEnterDuplicate>([&copies](ui::TEnterDuplicate& dialog) {
        // The down button does not go below 1.
        dialog.DebutBtnB->click();
        EXPECT_EQ(dialog.Ed_Nb->text(), "1");
        dialog.Ed_Nb->setText(QStringLiteral("99"));
        dialog.DebutBtnH->click();
        // The up button is not held to two characters: 99 becomes 100, while 999 stays 999.
        EXPECT_EQ(dialog.Ed_Nb->text(), "100");
        dialog.Ed_Nb->setText(QStringLiteral("999"));
        dialog.DebutBtnH->click();
        EXPECT_EQ(dialog.Ed_Nb->text(), "999");
        // The popup of the check list ticks every line, and unticks them again.
        QMenu* popup = dialog.Popup_Check;
        popup->actions().value(0)->trigger();
        EXPECT_TRUE(dialog.lines()->isChecked(0) && dialog.lines()->isChecked(4));
        popup->actions().value(1)->trigger();
        EXPECT_FALSE(dialog.lines()->isChecked(0) || dialog.lines()->isChecked(4));
        // Typed: two characters at most; an empty or negative count is one copy.
        dialog.Ed_Nb->clear();
        QTest::keyClicks(dialog.Ed_Nb, "-123");
        // Only two characters are taken, so "-123" stops at "-1".
        EXPECT_EQ(dialog.Ed_Nb->text(), "-1");
        dialog.Btn_Ok->click();
        // OK turns the negative count into 1 before the request is read.
        EXPECT_EQ(dialog.Ed_Nb->text(), "1");
        copies = dialog.request().count;
    });
    trigger("Popup_Tools_Copy");
    EXPECT_EQ(copies, 1);
    // The source and one copy make 2 contracts; the event line was unticked, so the event count
    // stays at 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EVENT")), 1);

    // A count of 0 makes no copy; Annuler none either.
    m_modals.accept<ui::TEnterDuplicate>({{"Ed_Nb", QStringLiteral("0")}});
    trigger("Popup_Tools_Copy");
    m_modals.reject<ui::TEnterDuplicate>();
    trigger("Popup_Tools_Copy");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT")), 2);
}

TEST_F(DuplicateCommandTest, NothingToDuplicateWithoutAContract) {
    // All contracts are deleted before the window opens, leaving the dossier with none.
    m_connection.execute(QStringLiteral("DELETE FROM CONTRACT"));
    openWindow();
    EXPECT_EQ(base::globals().currentDossierId, m_dossier);
    // The dossier is still current, yet the copy command is disabled because there is no contract
    // to copy.
    EXPECT_FALSE(enabled("Popup_Tools_Copy"));
}

} // namespace
