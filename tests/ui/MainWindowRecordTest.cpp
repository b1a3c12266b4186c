// The contract record of the main window: adding, browsing, editing, recording, deleting, refused values,
// the heading, the state badge, the count buttons and the custom labels.
#include "MainWindowTestFixture.h"

#include "contracts/CustomLabels.h"
#include "ui/ContractEditor.h"
#include "ui/StateBadge.h"
#include "ui/TEnterStr.h"
#include "ui/TSelectDate.h"
#include "ui/TStrList.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <tuple>

namespace {

using mainwindow::MainWindowFixture;

class MainWindowRecordTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        m_dossier = addDossier(QStringLiteral("Bureau"));
    }
    QString heading() const { return find<QLabel>("Lab_Title_Mat")->text(); }
    QString shown(const char* edit) const { return find<QLineEdit>(edit)->text(); }
    // QToolButton::click() does nothing on a disabled button, so a click on a button the window
    // has turned off leaves everything unchanged.
    void click(const char* button) { find<QToolButton>(button)->click(); }
    // Types into a field as the user would: the field takes the focus, the text replaces what was there.
    void type(const char* edit, const QString& text) {
        QLineEdit* field = find<QLineEdit>(edit);
        field->setFocus(Qt::MouseFocusReason);
        // Select-all followed by Delete empties the field through key events before the new text
        // is typed in.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        mainwindow::typeText(field, text);
    }

    // Stays -1 until SetUp stores the id of the "Bureau" dossier; every addContract call and every
    // COUNT query in the tests uses it.
    int m_dossier = -1;
};

TEST_F(MainWindowRecordTest, AddingAContractGivesItsDefaultsShowsTheFirstPagesAndFocusesTheDesignation) {
    addContract(m_dossier, QStringLiteral("Bail"), QStringLiteral("B-1"));
    openWindow();
    // The three tab bars are moved off their first page before the add, so the checks after the
    // click show that adding puts each of them back on page 0.
    find<QTabBar>("Tab_Main")->setCurrentIndex(2);
    find<QTabBar>("Tab_Contract")->setCurrentIndex(1);
    find<QTabBar>("Tab_Img_File")->setCurrentIndex(1);
    // With Tab_Main on index 2, AANotebook1 is expected on page 2 as well, so the tab bar turns
    // the stacked pages.
    EXPECT_EQ(find<QStackedWidget>("AANotebook1")->currentIndex(), 2);
    // Nothing has been typed yet, so there is nothing to record.
    EXPECT_FALSE(enabled("Btn_Main_Record"));

    click("Btn_Main_Add");

    // Two rows: the contract added before the window opened and the one the click just added.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id_File=%1").arg(m_dossier)), 2);
    // The new contract has neither designation nor number, so the heading falls back to "Pas de
    // désignation".
    EXPECT_EQ(heading(), "Contrat (Pas de désignation)");
    EXPECT_EQ(shown("Ed_State"), "PROJET");
    EXPECT_EQ(shown("Ed_Length"), "12");
    EXPECT_EQ(shown("Ed_Alarm"), "0");
    EXPECT_EQ(shown("Ed_AnnualCost"), "0,00 €");
    EXPECT_TRUE(find<QCheckBox>("Check_TacitRenewal")->isChecked());
    for (const char* bar : {"Tab_Main", "Tab_Contract", "Tab_Img_File"})
        EXPECT_EQ(find<QTabBar>(bar)->currentIndex(), 0) << bar;
    for (const char* book : {"AANotebook1", "AANotebook2", "AANotebook3"})
        EXPECT_EQ(find<QStackedWidget>(book)->currentIndex(), 0) << book;
    EXPECT_EQ(QApplication::focusWidget(), find("Ed_Designation"));
    // The new contract is in edit state, the last of the dossier.
    EXPECT_TRUE(enabled("Btn_Main_Record"));
    // The new contract comes after the existing one, so First is on and Next is off.
    EXPECT_TRUE(enabled("Btn_Main_First"));
    EXPECT_FALSE(enabled("Btn_Main_Next"));
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

TEST_F(MainWindowRecordTest, TheBrowsingButtonsShowEachContractAndFollowThePosition) {
    addContract(m_dossier, QStringLiteral("Alpha"), QStringLiteral("A-1"));
    addContract(m_dossier, QStringLiteral("Bravo"));
    // Both designation and number are empty, so this contract's heading uses the "Pas de
    // désignation" fallback.
    addContract(m_dossier, QString(), QString());
    openWindow();

    // Each step gives the button to click (nullptr for the state just after opening), the heading
    // expected next, and whether First/Prior (backwards) and Next/Last (forwards) are enabled.
    const struct {
        const char* button;
        const char* heading;
        bool backwards, forwards;
    } steps[] = {{nullptr, "Contrat (Alpha - A-1)", false, true},
                 {"Btn_Main_Next", "Contrat (Bravo)", true, true},
                 {"Btn_Main_Next", "Contrat (Pas de désignation)", true, false},
                 {"Btn_Main_Prior", "Contrat (Bravo)", true, true},
                 {"Btn_Main_First", "Contrat (Alpha - A-1)", false, true},
                 {"Btn_Main_Last", "Contrat (Pas de désignation)", true, false}};
    // Trace: the window starts on Alpha with backwards off; two Nexts reach the third contract,
    // where forwards turns off; Last from First lands there again. Delete stays on at every step.
    for (const auto& step : steps) {
        if (step.button)
            click(step.button);
        // Names the step in failure output, with "start" for the step that clicks nothing.
        const std::string where = step.button ? step.button : "start";
        EXPECT_EQ(heading(), QString::fromUtf8(step.heading)) << where;
        EXPECT_EQ(enabled("Btn_Main_First"), step.backwards) << where;
        EXPECT_EQ(enabled("Btn_Main_Prior"), step.backwards) << where;
        EXPECT_EQ(enabled("Btn_Main_Next"), step.forwards) << where;
        EXPECT_EQ(enabled("Btn_Main_Last"), step.forwards) << where;
        EXPECT_TRUE(enabled("Btn_Main_Delete")) << where;
    }
}

TEST_F(MainWindowRecordTest, TypedValuesAreRecordedAndMovingOnPostsThem) {
    const qint64 first = addContract(m_dossier, QStringLiteral("Alpha"), QStringLiteral("A-1"));
    addContract(m_dossier, QStringLiteral("Bravo"));
    openWindow();

    type("Ed_Designation", QStringLiteral("Bail du dépôt"));
    type("Ed_No", QStringLiteral("2008-14"));
    // A two-digit year is accepted here: "25/3/07" is expected to be stored as 2007-03-25.
    type("Ed_Date_Term", QStringLiteral("25/3/07"));
    // Both the space used as a thousands separator and the dot as decimal point are accepted; the
    // value stored is 1250.5.
    type("Ed_AnnualCost", QStringLiteral("1 250.5"));
    click("Btn_Main_Record");

    EXPECT_EQ(stored(QStringLiteral("Title"), first), "Bail du dépôt");
    EXPECT_EQ(stored(QStringLiteral("NoContract"), first), "2008-14");
    // Dates are stored as yyyy-mm-dd, whatever form was typed.
    EXPECT_EQ(stored(QStringLiteral("Date_Term"), first), "2007-03-25");
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("AnnualCost"), first).toDouble(), 1250.5);
    EXPECT_EQ(heading(), "Contrat (Bail du dépôt - 2008-14)");
    // After recording, the typed "25/3/07" is shown again padded, with a four-digit year.
    EXPECT_EQ(shown("Ed_Date_Term"), "25/03/2007");
    EXPECT_EQ(shown("Ed_AnnualCost"), "1250,50"); // bare while it has the focus
    EXPECT_FALSE(enabled("Btn_Main_Record"));

    // Typing, then moving to another contract, records too.
    type("Ed_Reference", QStringLiteral("REF-9"));
    // Once the focus has moved to Ed_Reference, the amount is shown with its euro sign.
    EXPECT_EQ(shown("Ed_AnnualCost"), "1250,50 €");
    // Moving to the next contract posts the pending Reference edit before Bravo is shown.
    click("Btn_Main_Next");
    EXPECT_EQ(stored(QStringLiteral("Reference"), first), "REF-9");
    EXPECT_EQ(heading(), "Contrat (Bravo)");
    EXPECT_EQ(shown("Ed_Reference"), "");
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

TEST_F(MainWindowRecordTest, ARefusedValueStaysTypedInItsFieldWithAMessageThatNamesTheField) {
    const qint64 id = addContract(m_dossier, QStringLiteral("Alpha"));
    addContract(m_dossier, QStringLiteral("Bravo"));
    // The term date gets a stored value so that the check after the loop shows each Escape
    // restored it rather than clearing it.
    m_connection.executeNative(
        QStringLiteral("UPDATE CONTRACT SET Date_Term='2030-06-30' WHERE Id=%1").arg(id));
    openWindow();

    // Each case gives the field, its column, the text typed and the error message expected; "inf"
    // and "nan" are refused even though a plain number parser would read them, "31/02/2030" is not
    // a real day, "1/2/3" has a one-digit year, and "99999999999" is beyond the 32-bit int range.
    const struct {
        const char* edit;
        const char* column;
        const char* typed;
        const char* message;
    } cases[] = {
        {"Ed_AnnualCost", "AnnualCost", "12x", "Montant annuel : un montant est attendu."},
        {"Ed_AnnualCost", "AnnualCost", "inf", "Montant annuel : un montant est attendu."},
        {"Ed_AnnualCost", "AnnualCost", "nan", "Montant annuel : un montant est attendu."},
        {"Ed_Date_Term", "Date_Term", "31/02/2030", "Date (échéance) : une date jj/mm/aaaa est attendue."},
        {"Ed_Date_Sign", "Date_Sign", "1/2/3", "Date (signature) : une date jj/mm/aaaa est attendue."},
        {"Ed_Length", "Length", "douze", "Durée (mois) : un nombre entier est attendu."},
        {"Ed_Length", "Length", "99999999999",
         "Durée (mois) : un nombre entier de -2147483648 à 2147483647 est attendu."},
        {"Ed_Alarm", "Alarm", "99999999999",
         "Alerte (mois) : un nombre entier de -2147483648 à 2147483647 est attendu."}};
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.typed);
        m_dialogs.clear();
        // The stored value before typing; it is compared again after the refused Record to show
        // that nothing reached the database.
        const QVariant before = stored(QString::fromLatin1(refused.column), id);
        // Typed, then left for another field: the value waits in its field, marked, without a box.
        type(refused.edit, QString::fromUtf8(refused.typed));
        // Tab focus moves away the way the keyboard would move it, which should mark the field but
        // not raise a box.
        find("Ed_Reference")->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(m_dialogs.shown().empty());
        // The field's tooltip carries the same message that Record will show.
        EXPECT_EQ(find(refused.edit)->toolTip(), QString::fromUtf8(refused.message));

        click("Btn_Main_Record");
        // Only Record raises the box: exactly one error for the one refused field.
        ASSERT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Error);
        EXPECT_EQ(m_dialogs.shown().front().text, QString::fromUtf8(refused.message));
        EXPECT_EQ(shown(refused.edit), QString::fromUtf8(refused.typed));
        // Focus goes back to the refused field so the user can correct it.
        EXPECT_EQ(QApplication::focusWidget(), find(refused.edit));
        EXPECT_EQ(stored(QString::fromLatin1(refused.column), id), before);
        // Until it is corrected or given up, it is refused again.
        click("Btn_Main_Next");
        // Leaving the contract with a refused value pending raises the same error a second time.
        EXPECT_EQ(m_dialogs.shown().size(), 2u);
        // Escape in the refused field gives up the whole edit and clears its mark, so the next
        // case starts from a contract that is not being edited.
        QTest::keyClick(find(refused.edit), Qt::Key_Escape);
        EXPECT_FALSE(contract().isEditing());
        EXPECT_EQ(find(refused.edit)->toolTip(), QString());
    }
    // Every case was given up, so the term date still shows the stored 2030-06-30.
    EXPECT_EQ(shown("Ed_Date_Term"), "30/06/2030");

    // Corrected, the values are taken, in the form the field shows them.
    m_dialogs.clear();
    // Each correction gives the text typed and the text shown once Tab leaves the field: two-digit
    // years go to both centuries (26 becomes 2026, 99 becomes 1999), and the largest 32-bit int is
    // accepted as a length.
    const struct {
        const char* edit;
        const char* typed;
        const char* shown;
    } taken[] = {{"Ed_Date_Term", "1/2/26", "01/02/2026"},
                 {"Ed_Date_Sign", "15/6/99", "15/06/1999"},
                 {"Ed_AnnualCost", "1234,56", "1234,56 €"},
                 {"Ed_Length", "2147483647", "2147483647"}};
    for (const auto& value : taken) {
        type(value.edit, QString::fromUtf8(value.typed));
        QTest::keyClick(find(value.edit), Qt::Key_Tab);
        EXPECT_EQ(shown(value.edit), QString::fromUtf8(value.shown)) << value.edit;
    }
    // A single Record posts all four corrected fields together.
    click("Btn_Main_Record");
    EXPECT_EQ(stored(QStringLiteral("Date_Term"), id), "2026-02-01");
    EXPECT_EQ(stored(QStringLiteral("Date_Sign"), id), "1999-06-15");
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("AnnualCost"), id).toDouble(), 1234.56);
    EXPECT_EQ(stored(QStringLiteral("Length"), id).toLongLong(), 2147483647);
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

TEST_F(MainWindowRecordTest, EscapeGivesUpTheChangesThatAnotherCopyMadeImpossibleToRecord) {
    const qint64 id = addContract(m_dossier, QStringLiteral("Alpha"));
    openWindow();
    type("Ed_Designation", QStringLiteral("Mon titre"));
    // Another writer changes the title of the same row through a native statement after the edit
    // has begun, so Record meets a row that changed under it.
    m_connection.executeNative(QStringLiteral("UPDATE CONTRACT SET Title='Leur titre' WHERE Id=%1").arg(id));
    click("Btn_Main_Record");
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_TRUE(m_dialogs.shown().front().text.contains(QStringLiteral("modifié par un autre utilisateur")));
    // The refused Record leaves the edit pending.
    EXPECT_TRUE(enabled("Btn_Main_Record"));

    // Escape is pressed in a field other than the one edited: it gives up the whole contract's
    // edit.
    find("Ed_Reference")->setFocus();
    QTest::keyClick(find("Ed_Reference"), Qt::Key_Escape);
    EXPECT_FALSE(contract().isEditing());
    EXPECT_FALSE(enabled("Btn_Main_Record"));
    // Giving up reloads the row, so the other writer's title is shown and goes into the heading.
    EXPECT_EQ(shown("Ed_Designation"), "Leur titre");
    EXPECT_EQ(heading(), "Contrat (Leur titre)");
}

TEST_F(MainWindowRecordTest, AContractDeletedByAnotherCopyIsGivenUpWithAFrenchMessage) {
    const qint64 gone = addContract(m_dossier, QStringLiteral("Alpha"));
    addContract(m_dossier, QStringLiteral("Bravo"));
    openWindow();
    type("Ed_Designation", QStringLiteral("Mon titre"));
    // The row under the pending edit is deleted, so leaving it cannot post the edit.
    m_connection.executeNative(QStringLiteral("DELETE FROM CONTRACT WHERE Id=%1").arg(gone));

    click("Btn_Main_Next");
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Error);
    EXPECT_TRUE(m_dialogs.shown().front().text.contains(QStringLiteral("supprimé par un autre utilisateur")));
    // Nothing is left to record the edit into: the window goes on with the contracts that exist.
    EXPECT_FALSE(contract().isEditing());
    // The deleted row is gone from the window's records as well, and only Bravo remains.
    EXPECT_EQ(contract().recordCount(), 1);
    EXPECT_EQ(heading(), "Contrat (Bravo)");
    // The pending edit was not written back as a new row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT")), 1);
    // close() returning true shows that no pending edit held the window open.
    EXPECT_TRUE(m_window->close());
}

TEST_F(MainWindowRecordTest, EnterInAFieldOpensItsListOrItsCalendar) {
    addContract(m_dossier, QStringLiteral("Alpha"));
    // The pick lists live in the first row of COMBOITEMS, which the shipped database holds.
    m_connection.executeNative(
        QStringLiteral("UPDATE COMBOITEMS SET Contract_Support='Papier' || char(13) || "
                       "char(10) || 'Electronique' WHERE Id=(SELECT MIN(Id) FROM COMBOITEMS)"));
    openWindow();
    // Return in a date field opens the calendar, found as a child of the main window.
    QTest::keyClick(find("Ed_Date_Sign"), Qt::Key_Return);
    EXPECT_NE(m_window->findChild<ui::TSelectDate*>(), nullptr);

    QTest::keyClick(find("Ed_Support"), Qt::Key_Return);
    auto* list = m_window->findChild<ui::TStrList*>();
    ASSERT_NE(list, nullptr);
    // The list is expected sorted and to start with an empty entry, although the stored value held
    // Papier before Electronique.
    EXPECT_EQ(list->lines()->stringList(), (QStringList{"", "Electronique", "Papier"}));
    // Row 2 of {"", "Electronique", "Papier"} is "Papier".
    list->List->setCurrentIndex(list->lines()->index(2));
    QTest::keyClick(list->List, Qt::Key_Return);
    EXPECT_EQ(shown("Ed_Support"), "Papier");
    click("Btn_Main_Record");
    // Reads back the value the contract recorded, not the field's text.
    EXPECT_EQ(contract().text(QStringLiteral("Support")), "Papier");
}

// Tab walks the fields line by line, as they read, past the buttons beside them; it leaves a memo instead
// of typing into it.
TEST_F(MainWindowRecordTest, TabFollowsTheFormAndLeavesTheMemos) {
    const qint64 id = addContract(m_dossier, QStringLiteral("Alpha"));
    openWindow();
    // The expected Tab order, with the tacit-renewal checkbox taking its place among the line
    // edits.
    const QStringList fields{"Ed_Designation", "Ed_No",        "Ed_Reference",  "Ed_Code",
                             "Ed_Support",     "Ed_Date_Sign", "Ed_Length",     "Ed_Date_Start",
                             "Ed_Alarm",       "Ed_Date_Term", "Ed_AnnualCost", "Check_TacitRenewal",
                             "Ed_Category"};
    find("Ed_Designation")->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    // The walk stops after as many stops as there are names, so it checks the order up to
    // Ed_Category and not beyond.
    while (visited.size() < fields.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, fields);

    // Two memos on different Tab_Main pages, both on page 2 of Tab_Contract; each tuple gives the
    // Tab_Main index, the memo's name and the column it records into.
    for (const auto& [tab, memo, column] :
         {std::tuple{1, "Memo_Divers11", "Misc11"}, std::tuple{0, "Memo_Keyword", "Keyword"}}) {
        find<QTabBar>("Tab_Main")->setCurrentIndex(tab);
        find<QTabBar>("Tab_Contract")->setCurrentIndex(2);
        QWidget* field = find(memo);
        field->setFocus();
        mainwindow::typeText(field, QStringLiteral("note"));
        // Tab in a memo moves the focus on rather than inserting a tab character.
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), field) << memo;
        click("Btn_Main_Record");
        EXPECT_EQ(stored(QString::fromLatin1(column), id).toString(), "note") << memo;
    }
}

TEST_F(MainWindowRecordTest, DeletingAContractAsksFirstThenRemovesItAndShowsTheNextOne) {
    const qint64 doomed = addContract(m_dossier, QStringLiteral("Alpha"));
    addContract(m_dossier, QStringLiteral("Bravo"));
    // An EVENT row pointing at the doomed contract lets the test check that deleting the contract
    // removes its events too.
    m_connection.executeNative(
        QStringLiteral("INSERT INTO EVENT (Id_File, Id_Ref, Description) VALUES (%1, %2, 'x')")
            .arg(m_dossier)
            .arg(doomed));
    openWindow();

    // The queued false answers the confirmation with No.
    m_dialogs.queueAnswer(false);
    click("Btn_Main_Delete");
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Confirmez-vous la suppression de ce contrat ?"});
    // Answered No, the contract is still stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id=%1").arg(doomed)), 1);

    m_dialogs.clear();
    m_dialogs.queueAnswer(true);
    click("Btn_Main_Delete");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id=%1").arg(doomed)), 0);
    // The event that referred to the contract went with it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EVENT WHERE Id_Ref=%1").arg(doomed)), 0);
    EXPECT_EQ(heading(), "Contrat (Bravo)");
    // After the deletion the window is enabled again and no busy cursor is left in place.
    EXPECT_TRUE(m_window->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The last one gone, only adding is left.
    m_dialogs.queueAnswer(true);
    // Deleting Bravo, the last contract, leaves the dossier empty.
    click("Btn_Main_Delete");
    // With no contract, the heading has no bracketed part.
    EXPECT_EQ(heading(), "Contrat");
    EXPECT_TRUE(enabled("Btn_Main_Add"));
    for (const char* button : {"Btn_Main_Delete", "Btn_Main_First", "Btn_Main_Prior", "Btn_Main_Next",
                               "Btn_Main_Last", "Btn_Main_Record"})
        EXPECT_FALSE(enabled(button)) << button;
}

TEST_F(MainWindowRecordTest, TheBadgeTakesTheColourOfTheState) {
    // Each contract uses the state string as both its designation and its state, so the badge text
    // can be compared with the state; the loop below expects them in the order they were added.
    for (const char* state : {"SIGNE", "PROJET", "ARCHIVE", ""})
        addContract(m_dossier, QString::fromLatin1(state), QString(), QString::fromLatin1(state));
    openWindow();
    auto* badge = find<ui::StateBadge>("AquaImage_Status");
    const struct {
        const char* state;
        QColor colour;
    } expected[] = {{"SIGNE", QColor(0, 128, 0)},
                    {"PROJET", QColor(170, 170, 0)},
                    {"ARCHIVE", QColor(0, 0, 128)},
                    {"", QColor(254, 254, 254)}};
    // Keeps the SIGNE badge's gloss so that the PROJET badge's gloss, expected 17 lower, can be
    // compared against it.
    int signedGloss = 0;
    for (const auto& row : expected) {
        EXPECT_EQ(badge->text(), QString::fromLatin1(row.state));
        EXPECT_EQ(badge->colour(), row.colour) << row.state;
        if (QString::fromLatin1(row.state) == QLatin1String("SIGNE"))
            signedGloss = badge->gloss();
        if (QString::fromLatin1(row.state) == QLatin1String("PROJET")) {
            EXPECT_EQ(badge->gloss(), signedGloss - 17);
        }
        // On the last contract Next is disabled, so this final click changes nothing.
        click("Btn_Main_Next");
    }
}

TEST_F(MainWindowRecordTest, TheCountButtonsNeverGiveZero) {
    const qint64 id = addContract(m_dossier, QStringLiteral("Alpha"));
    // Length starts empty and Alarm at zero, the two starting points the buttons must not leave at
    // or below zero.
    m_connection.executeNative(
        QStringLiteral("UPDATE CONTRACT SET Length=NULL, Alarm=0 WHERE Id=%1").arg(id));
    openWindow();
    // Inc from an empty length gives 1, and Dec from 0 also gives 1: neither button gives a value
    // below 1.
    click("Btn_Length_Inc");
    click("Btn_Alarm_Dec");
    EXPECT_EQ(shown("Ed_Length"), "1");
    EXPECT_EQ(shown("Ed_Alarm"), "1");
    // Inc from 1 gives 2, the value recorded below.
    click("Btn_Length_Inc");
    click("Btn_Main_Record");
    EXPECT_EQ(stored(QStringLiteral("Length"), id).toInt(), 2);
    EXPECT_EQ(stored(QStringLiteral("Alarm"), id).toInt(), 1);

    // From the keyboard, the arrow keys in the field do the buttons' work.
    QTest::keyClick(find("Ed_Length"), Qt::Key_Up);
    QTest::keyClick(find("Ed_Alarm"), Qt::Key_Down);
    EXPECT_EQ(shown("Ed_Length"), "3");
    EXPECT_EQ(shown("Ed_Alarm"), "1");
}

TEST_F(MainWindowRecordTest, DoubleClickingACustomLabelRenamesItForTheDossier) {
    openWindow();
    // The seventh custom label before renaming.
    auto* label = find<QLabel>("Lab_Misc07");
    EXPECT_EQ(label->text(), "Divers 7");
    QString offered;
    // The handler runs when the rename dialog opens: it keeps the text offered, types the new name
    // and confirms.
    m_modals.expect<ui::TEnterStr>([&offered](ui::TEnterStr& dialog) {
        offered = dialog.Ed_Str->text();
        dialog.Ed_Str->setText(QStringLiteral("Centre de coût"));
        dialog.Btn_Ok->click();
    });
    // The label sits on Tab_Main page 1, which must be shown for the double click to reach it.
    find<QTabBar>("Tab_Main")->setCurrentIndex(1);
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_EQ(offered, "Divers 7");
    EXPECT_EQ(label->text(), "Centre de coût");
    // The labels are counted from zero, so Lab_Misc07 is entry 6.
    EXPECT_EQ(contracts::LoadCustomLabels(m_connection, m_dossier).at(6), "Centre de coût");
}

// Quitting, closing the dossier or opening another never drops an edit: a value the field refuses keeps
// the window on it until it is corrected or given up.
TEST_F(MainWindowRecordTest, QuittingFromTheKeyboardWithARefusedValueStaysOnItAndLosesNothing) {
    const qint64 id = addContract(m_dossier, QStringLiteral("Alpha"));
    // openWindow returns the window, which the lambda below holds by reference.
    ui::TMainForm& window = openWindow();
    type("Ed_Designation", QStringLiteral("Bail du dépôt"));
    type("Ed_AnnualCost", QStringLiteral("abc"));
    // Alt+F opens the File menu as a popup and Q picks Quit in it; the ASSERT inside the lambda
    // returns only from the lambda.
    const auto quitFromTheKeyboard = [&window] {
        QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_Q);
    };

    // The first quit meets the refused amount and stays.
    quitFromTheKeyboard();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Montant annuel : un montant est attendu."});
    EXPECT_EQ(QApplication::focusWidget(), find("Ed_AnnualCost"));
    EXPECT_EQ(shown("Ed_AnnualCost"), "abc");
    EXPECT_EQ(shown("Ed_Designation"), "Bail du dépôt");
    // The edit, designation included, is still pending.
    EXPECT_TRUE(contract().isEditing());

    // A comma decimal, read as 80.5.
    type("Ed_AnnualCost", QStringLiteral("80,5"));
    // Corrected, the quit records both fields and closes the window.
    quitFromTheKeyboard();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(stored(QStringLiteral("Title"), id), "Bail du dépôt");
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("AnnualCost"), id).toDouble(), 80.5);
    // Still the single message from the first attempt, since the list was not cleared; the
    // successful quit added none.
    EXPECT_EQ(m_dialogs.shown().size(), 1u);
}

TEST_F(MainWindowRecordTest, DossierCommandsAndQuitWaitForARefusedValueToBeCorrectedOrGivenUp) {
    const qint64 id = addContract(m_dossier, QStringLiteral("Alpha"));
    // A second dossier gives the open command something else to switch to.
    addDossier(QStringLiteral("Autre"));
    openWindow();
    // Each command is tried on a fresh refused edit, with the message list cleared, so each one
    // must raise exactly one message by itself.
    for (const char* command : {"Popup_File_Close", "Popup_File_Open", "Popup_File_Exit"}) {
        SCOPED_TRACE(command);
        m_dialogs.clear();
        type("Ed_Designation", QStringLiteral("Bail du dépôt"));
        // 30 February does not exist, so the term date is refused.
        type("Ed_Date_Term", QStringLiteral("30/02/2026"));
        trigger(command);
        EXPECT_EQ(m_dialogs.texts(), QStringList{"Date (échéance) : une date jj/mm/aaaa est attendue."});
        EXPECT_TRUE(m_window->isVisible());
        // The current dossier did not change: neither close nor open went ahead.
        EXPECT_EQ(base::globals().currentDossierId, m_dossier);
        EXPECT_EQ(shown("Ed_Designation"), "Bail du dépôt");
        EXPECT_EQ(shown("Ed_Date_Term"), "30/02/2026");
        EXPECT_EQ(QApplication::focusWidget(), find("Ed_Date_Term"));
    }
    // Given up with Escape, the edit leaves the contract as it was stored, and the window closes.
    QTest::keyClick(find("Ed_Date_Term"), Qt::Key_Escape);
    EXPECT_EQ(shown("Ed_Designation"), "Alpha");
    // The term date was never stored, so giving up leaves it empty.
    EXPECT_EQ(shown("Ed_Date_Term"), "");
    EXPECT_TRUE(m_window->close());
    EXPECT_EQ(stored(QStringLiteral("Title"), id), "Alpha");
    // The refused date never reached the row.
    EXPECT_TRUE(stored(QStringLiteral("Date_Term"), id).isNull());
}

// The end of the session cannot ask: what can be recorded is, the refused value is given up.
TEST_F(MainWindowRecordTest, TheEndOfTheSessionRecordsTheValidFieldsWithoutAsking) {
    const qint64 id = addContract(m_dossier, QStringLiteral("Alpha"));
    ui::TMainForm& window = openWindow();
    type("Ed_AnnualCost", QStringLiteral("abc"));
    type("Ed_Designation", QStringLiteral("Bail du dépôt"));
    // The end-of-session close, which asks nothing, unlike the quit commands above.
    window.closeForTermination();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(stored(QStringLiteral("Title"), id), "Bail du dépôt");
    // The refused "abc" is given up, so the amount is expected to be 100.0 rather than anything
    // typed, while the valid designation is recorded.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("AnnualCost"), id).toDouble(), 100.0);
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

TEST_F(MainWindowRecordTest, EscapeGivesTheTreeNodesTheCaptionOfTheStoredContract) {
    addContract(m_dossier, QStringLiteral("Alpha"), QStringLiteral("A-1"));
    openWindow();
    auto* tree = find<QAbstractItemView>("Tree_Global");
    QAbstractItemModel* model = tree->model();
    // Finds every node in the whole tree whose caption matches exactly; -1 asks for all matches
    // rather than the first.
    const auto nodes = [model](const QString& caption) {
        return model->match(model->index(0, 0), Qt::DisplayRole, caption, -1,
                            Qt::MatchExactly | Qt::MatchRecursive);
    };
    const QModelIndexList all = nodes(QStringLiteral("Tous les contrats"));
    ASSERT_EQ(all.size(), 1);
    tree->scrollTo(all.front());
    // Clicking "Tous les contrats" lists the contracts under it; a stored contract's node reads
    // "designation - number (state)".
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(all.front()).center());
    ASSERT_EQ(nodes(QStringLiteral("Alpha - A-1 (PROJET)")).size(), 1);

    type("Ed_Designation", QStringLiteral("Omega"));
    // Leaving the field updates the node at once; while the edit is pending its caption has no
    // state in brackets.
    QTest::keyClick(find("Ed_Designation"), Qt::Key_Tab);
    EXPECT_EQ(nodes(QStringLiteral("Omega - A-1")).size(), 1);
    // Escape gives up the edit and brings back the stored caption and heading.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(nodes(QStringLiteral("Omega - A-1")).isEmpty());
    EXPECT_EQ(nodes(QStringLiteral("Alpha - A-1 (PROJET)")).size(), 1);
    EXPECT_EQ(heading(), "Contrat (Alpha - A-1)");

    // A click in the tree with a refused value in the record says so once, and stays on it.
    m_dialogs.clear();
    type("Ed_AnnualCost", QStringLiteral("abc"));
    const QModelIndex node = nodes(QStringLiteral("Alpha - A-1 (PROJET)")).value(0);
    // The click on the contract's node tries to leave the record, which meets the refused amount.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Montant annuel : un montant est attendu."});
    EXPECT_EQ(QApplication::focusWidget(), find("Ed_AnnualCost"));
}

// An empty dossier says how to add a contract, instead of showing fields that take no typing.
TEST_F(MainWindowRecordTest, AnEmptyDossierSaysHowToAddAContract) {
    openWindow();
    auto* hint = find<QLabel>("Lab_Hint");
    EXPECT_TRUE(hint->isVisible());
    // The hint's text is printed if it lacks the phrase.
    EXPECT_TRUE(hint->text().contains(QStringLiteral("aucun contrat"))) << hint->text().toStdString();
    EXPECT_TRUE(hint->text().contains(QStringLiteral("Ctrl+N")));
    EXPECT_FALSE(find("AANotebook1")->isVisible());

    // The button pressed by its key clicks once its press has been shown.
    QTest::keyClick(m_window.get(), Qt::Key_N, Qt::ControlModifier);
    // qWaitFor polls because the add happens only after the button's press has been shown, not
    // during keyClick.
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id_File=%1").arg(m_dossier)) == 1;
    }));
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(find("Ed_Designation")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), find("Ed_Designation"));

    m_dialogs.queueAnswer(true);
    click("Btn_Main_Delete");
    // Deleting the only contract empties the dossier again, and the hint comes back.
    EXPECT_TRUE(hint->isVisible());
}

// The tree keeps the width the user gave it; extra width goes to the text fields, not to the numbers.
TEST_F(MainWindowRecordTest, TheTreeKeepsItsDrawnWidthAndExtraWidthGoesToTheTextFields) {
    addContract(m_dossier, QStringLiteral("Alpha"));
    // The settings file is written before the window opens so that TreeWidth=260 is read at start;
    // its lines end in CRLF like the file the window writes.
    testsupport::writeFile(m_temp.file(base::SettingsFileName), "[Windows]\r\nTreeWidth=260\r\n");
    openWindow();
    auto* splitter = find<QSplitter>("Splitter_Main");
    // Waits 20 ms for the layout to settle before the widths are read.
    const auto widths = [this] {
        QTest::qWait(20);
        return std::tuple{find("Ed_Designation")->width(), find("Ed_Length")->width(),
                          find("Ed_Alarm")->width()};
    };
    m_window->resize(1100, 600);
    const auto [designation, length, alarm] = widths();
    EXPECT_EQ(splitter->sizes().value(0), 260);
    m_window->resize(1400, 600);
    const auto [widerDesignation, widerLength, widerAlarm] = widths();
    EXPECT_EQ(splitter->sizes().value(0), 260);
    // Widening the window by 300 px must leave the tree at 260 and give more than 250 px of it to
    // the designation, none to the length or alarm fields.
    EXPECT_GT(widerDesignation, designation + 250);
    EXPECT_EQ(widerLength, length);
    EXPECT_EQ(widerAlarm, alarm);

    // The width the user drags is the one written back: closing stores TreeWidth=300.
    splitter->setSizes({300, 800});
    EXPECT_TRUE(m_window->close());
    const QByteArray ini = testsupport::readFile(m_temp.file(base::SettingsFileName));
    EXPECT_TRUE(ini.contains("TreeWidth=300\r\n")) << ini.constData();
}

} // namespace
