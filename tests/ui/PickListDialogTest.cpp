/*
 * Tests the popup pick list and the date picker that open beside a line edit. The pure geometry
 * functions are checked against a fixed 1024 x 768 screen. ShowPickList and ShowDatePicker are
 * checked on a real edit placed by Host and bound to a field of the Contract dataset. Popups are
 * found among the visible top-level widgets by object name, so a null result after a click or key
 * means the popup has closed. Each pick writes into the dataset; the test then posts it and reads
 * the CONTRACT row back to see what reached the table.
 */
#include "DialogTestFixture.h"

#include "base/Clock.h"
#include "ui/PickList.h"
#include "ui/TSelectDate.h"
#include "ui/TStrList.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A window holding one edit, placed where the test wants it on the screen.
struct Host {
    // The window is declared before the edit, so it already exists when the edit is created with
    // it as parent; the edit is then owned by the window and destroyed with it.
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    explicit Host(QPoint position) {
        edit->setObjectName(QStringLiteral("Ed_Test"));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(edit);
        // The height is the edit's own size hint and the layout has no margins, so the window is
        // exactly the edit at the chosen screen position.
        window.setGeometry(QRect(position, QSize(240, edit->sizeHint().height())));
        window.show();
        // Lets the window be shown and placed before mapToGlobal is used, so editOnScreen reports
        // the real position.
        QApplication::processEvents();
    }
    // The edit's rectangle in global coordinates, which is the frame the popup geometry is
    // compared in.
    QRect editOnScreen() const { return QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()); }
    QRect screen() const { return edit->screen()->geometry(); }
};

// Returns the first visible top-level widget with that object name, cast to the popup type. It
// returns nullptr when none is visible or the cast fails.
template <typename Popup> Popup* openPopup(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(name) && window->isVisible())
            return qobject_cast<Popup*>(window);
    return nullptr;
}

class PickListDialogTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The shipped database holds the shared row of the lists, empty.
        m_connection.executeNative(QStringLiteral("UPDATE COMBOITEMS SET Contract_Title='Bail' || char(13, "
                                                  "10) || 'achat' || char(13, 10) || 'Maintenance'"));
        // One contract in dossier 1, titled Maintenance, with a term date on a leap day; the date
        // tests start from it. The date is passed as an SQL literal, quotes included.
        m_id = addContract(1, QStringLiteral("Maintenance"), QStringLiteral("Date_Term"),
                           QStringLiteral("'2008-02-29'"));
        // Limits the dataset to dossier 1 before opening it, so the new contract is its current
        // record.
        contract().replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE Id_File=1"));
        contract().open();
    }
    db::Dataset& contract() { return m_module->Contract; }
    QVariant storedValue(const QString& column) {
        // Reads straight from the table, so it shows only what post wrote, not the dataset's
        // pending values.
        return stored(QStringLiteral("SELECT %1 FROM CONTRACT WHERE Id=%2").arg(column).arg(m_id));
    }
    qint64 m_id = -1;
};

// The list opens just below the edit and is as wide as it. Its height is max(1, min(lines, 8))
// rows plus 3. For example, an edit at y 200 and 21 high gives top 221; 3 lines at 16 px give 51,
// and 20 lines are capped at 8 rows, giving 131.
TEST(PickListGeometry, BelowTheEditAsWideAsItAtMostEightRowsAboveWhenTheScreenEnds) {
    const QRect screen(0, 0, 1024, 768);
    const struct {
        QRect edit;
        int lines;
        QRect expected;
    } cases[] = {
        {QRect(100, 200, 150, 21), 3, QRect(100, 221, 150, 3 * 16 + 3)},
        {QRect(100, 200, 150, 21), 20, QRect(100, 221, 150, 8 * 16 + 3)},
        {QRect(100, 200, 150, 21), 0, QRect(100, 221, 150, 16 + 3)},
        {QRect(100, 200, 150, 21), 8, QRect(100, 221, 150, 8 * 16 + 3)},
        // 700 + 21 + 131 passes 768: the list opens above the edit.
        {QRect(10, 700, 300, 21), 12, QRect(10, 700 - 131, 300, 131)},
        // Exactly reaching the last line of the screen still fits below.
        {QRect(10, 768 - 21 - 131, 300, 21), 12, QRect(10, 768 - 131, 300, 131)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::PickListGeometry(c.edit, 16, c.lines, screen), c.expected) << c.lines;
}

TEST(DatePickerGeometry, FifteenPixelsBelowTheEditTopOrThirtyPixelsAboveTheScreenBottom) {
    const QRect screen(0, 0, 1024, 768);
    const QSize picker(250, 220);
    // Near the top the picker sits 15 px below the edit's top: 100 + 15 = 115. Near the bottom it
    // is raised to 768 − 30 − 220 = 518.
    EXPECT_EQ(ui::DatePickerGeometry(QRect(40, 100, 120, 21), picker, screen),
              QRect(QPoint(40, 115), picker));
    EXPECT_EQ(ui::DatePickerGeometry(QRect(40, 600, 120, 21), picker, screen),
              QRect(QPoint(40, 768 - 30 - 220), picker));
}

// The edit holds "maintenance" in lower case, yet row 3 ("Maintenance") is current, so the current
// value is matched without regard to case.
TEST_F(PickListDialogTest, TheListOpensUnderTheEditOnTheCurrentValueAndAClickSetsTheField) {
    Host host(QPoint(50, 60));
    host.edit->setText(QStringLiteral("maintenance"));
    ui::ShowPickList(host.edit, true, {}, &contract(), QStringLiteral("Title"),
                     QStringLiteral("Contract_Title"));

    auto* popup = openPopup<ui::TStrList>("StrList");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(contract().isEditing()); // put in edit state as it opens
    EXPECT_EQ(popup->lines()->stringList(), (QStringList{"", "achat", "Bail", "Maintenance"}));
    EXPECT_EQ(popup->List->currentIndex().row(), 3);
    EXPECT_EQ(popup->List->palette().color(QPalette::Base), QColor(255, 255, 242));
    // Four lines are expected: the three entries plus the blank line.
    EXPECT_EQ(popup->geometry(),
              ui::PickListGeometry(host.editOnScreen(), popup->rowHeight(), 4, host.screen()));
    // QRect::bottom is top + height − 1, so the +1 places the popup on the first pixel row under
    // the edit.
    EXPECT_EQ(popup->geometry().top(), host.editOnScreen().bottom() + 1);

    const QRect line = popup->List->visualRect(popup->lines()->index(2));
    // A click on row 2 ("Bail") closes the popup. It also writes the text into the edit, selected,
    // and into the dataset field; post then stores it.
    QTest::mouseClick(popup->List->viewport(), Qt::LeftButton, {}, line.center());
    QApplication::processEvents();
    EXPECT_EQ(openPopup<ui::TStrList>("StrList"), nullptr);
    EXPECT_EQ(host.edit->text(), "Bail");
    EXPECT_EQ(host.edit->selectedText(), "Bail");
    EXPECT_EQ(contract().text(QStringLiteral("Title")), "Bail");
    contract().post();
    EXPECT_EQ(storedValue(QStringLiteral("Title")).toString(), "Bail");
}

TEST_F(PickListDialogTest, TheBlankLineClearsTheFieldAndEscapeChangesNothing) {
    Host host(QPoint(50, 60));
    host.edit->setText(QStringLiteral("Maintenance"));
    ui::ShowPickList(host.edit, true, {}, &contract(), QStringLiteral("Title"),
                     QStringLiteral("Contract_Title"));
    auto* popup = openPopup<ui::TStrList>("StrList");
    ASSERT_NE(popup, nullptr);
    // Escape closes the popup and leaves the field as it was.
    QTest::keyClick(popup->List, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(openPopup<ui::TStrList>("StrList"), nullptr);
    EXPECT_EQ(contract().text(QStringLiteral("Title")), "Maintenance");

    ui::ShowPickList(host.edit, true, {}, &contract(), QStringLiteral("Title"),
                     QStringLiteral("Contract_Title"));
    popup = openPopup<ui::TStrList>("StrList");
    ASSERT_NE(popup, nullptr);
    // Row 0 is the blank line; Return confirms it, and the field is posted as an empty string.
    popup->List->setCurrentIndex(popup->lines()->index(0));
    QTest::keyClick(popup->List, Qt::Key_Return);
    EXPECT_EQ(host.edit->text(), "");
    contract().post();
    EXPECT_EQ(storedValue(QStringLiteral("Title")).toString(), "");
}

TEST_F(PickListDialogTest, TheStateListKeepsItsOrderOnWhiteAndOpensAboveAnEditAtTheScreenBottom) {
    // This window is used only to learn the screen's geometry, so the second edit can be placed 40
    // px above its bottom, where the list cannot fit below.
    Host probe(QPoint(0, 0));
    const QRect screen = probe.screen();
    Host host(QPoint(30, screen.bottom() - 40));
    host.edit->setText(QStringLiteral("PROJET"));
    ui::ShowPickList(host.edit, false, {"SIGNE", "PROJET", "ARCHIVE"}, &contract(), QStringLiteral("State"),
                     {}, Qt::white);
    auto* popup = openPopup<ui::TStrList>("StrList");
    ASSERT_NE(popup, nullptr);
    // With sorting off, the given order is kept and no blank line is added.
    EXPECT_EQ(popup->lines()->stringList(), (QStringList{"SIGNE", "PROJET", "ARCHIVE"}));
    EXPECT_EQ(popup->List->currentIndex().row(), 1);
    EXPECT_EQ(popup->List->palette().color(QPalette::Base), QColor(Qt::white));
    // Opened above: the popup's last row of pixels is the one just above the edit.
    EXPECT_EQ(popup->geometry().bottom(), host.editOnScreen().top() - 1);
    EXPECT_EQ(popup->height(), 3 * popup->rowHeight() + 3);

    popup->List->setCurrentIndex(popup->lines()->index(2));
    // Enter on the keypad confirms as Return does.
    QTest::keyClick(popup->List, Qt::Key_Enter);
    EXPECT_EQ(contract().text(QStringLiteral("State")), "ARCHIVE");
}

TEST_F(PickListDialogTest, AListOfOneLineStartsWithNothingSelected) {
    Host host(QPoint(50, 60));
    host.edit->setText(QStringLiteral("SEUL"));
    ui::ShowPickList(host.edit, false, {"SEUL"}, nullptr, {}, {});
    auto* popup = openPopup<ui::TStrList>("StrList");
    ASSERT_NE(popup, nullptr);
    // The edit's text equals the only line, yet neither a selection nor a current index is set.
    EXPECT_FALSE(popup->List->selectionModel()->hasSelection());
    EXPECT_FALSE(popup->List->currentIndex().isValid());
    EXPECT_EQ(popup->height(), popup->rowHeight() + 3);
    // Closed explicitly, since no pick closes it here.
    popup->close();
}

// However many lines, the popup shows whole lines from the first one, up to eight, with a scroll bar only
// beyond eight; an empty list shows one empty line as high as any other.
TEST_F(PickListDialogTest, ThePopupShowsUpToEightWholeLinesFromTheFirstAndAnEmptyListOneLine) {
    Host host(QPoint(50, 60));
    // Taken from the first popup (one line) and required of every later one. This shows that the
    // empty list's single blank line is as high as a real line.
    int lineHeight = -1;
    for (const int count : {1, 0, 3, 8, 9, 20}) {
        SCOPED_TRACE(count);
        QStringList items;
        for (int i = 0; i < count; ++i)
            items << QStringLiteral("Ligne %1").arg(i);
        // For a count of 0, value(-1) returns an empty QString, so the edit is empty.
        host.edit->setText(items.value(count - 1)); // the last line current: the list scrolls to it
        ui::ShowPickList(host.edit, false, items, nullptr, {}, {});
        auto* popup = openPopup<ui::TStrList>("StrList");
        ASSERT_NE(popup, nullptr);
        QApplication::processEvents();
        if (lineHeight < 0)
            lineHeight = popup->rowHeight();
        EXPECT_EQ(popup->rowHeight(), lineHeight);
        // For example, 20 lines show 8 rows and 0 lines show 1 row, each plus 3 px of frame.
        const int shown = std::clamp(count, 1, 8);
        EXPECT_EQ(popup->height(), shown * lineHeight + 3);
        EXPECT_GE(popup->List->viewport()->height(), shown * lineHeight);
        EXPECT_EQ(popup->List->verticalScrollBar()->isVisible(), count > 8);
        // When every line fits, the first line is at the viewport top, so no scrolling happened
        // even though the last line is current.
        if (count > 0 && count <= 8)
            EXPECT_EQ(popup->List->visualRect(popup->lines()->index(0)).top(), 0);
        popup->close();
        // Processes the close before the next count opens a new popup under the same object name.
        QApplication::processEvents();
    }
}

// The date picker of a field of the current contract.
class DatePickerTest : public PickListDialogTest {
  protected:
    // Opens the picker on the term date and returns it by object name, or nullptr if it did not
    // appear.
    ui::TSelectDate* open(Host& host) {
        ui::ShowDatePicker(host.edit, &contract(), QStringLiteral("Date_Term"));
        return openPopup<ui::TSelectDate>("SelectDate");
    }
};

TEST_F(DatePickerTest, YearAndMonthStepsKeepTheDayWithinTheMonthAndShowFrenchNames) {
    Host host(QPoint(50, 60));
    host.edit->setText(QStringLiteral("29/02/2008"));
    ui::TSelectDate* picker = open(host);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(contract().isEditing());
    // The picker's top-left is 15 px below the edit's top-left.
    EXPECT_EQ(picker->geometry().topLeft(), host.editOnScreen().topLeft() + QPoint(0, 15));
    EXPECT_EQ(picker->ShedYear_->text(), "2008");
    EXPECT_EQ(picker->ShedMonth_->text(), "FÉVRIER");
    EXPECT_EQ(picker->Btn_Clear->toolTip(), "Effacer la date");

    picker->IncShedYear_->click();
    // A year step from 29/02/2008 lands on 2009, which has no 29 February, so the day falls to 28.
    EXPECT_EQ(picker->date(), QDate(2009, 2, 28));
    EXPECT_EQ(picker->ShedYear_->text(), "2009");
    EXPECT_EQ(picker->Calendar->selectedDate(), QDate(2009, 2, 28));

    picker->setDate(QDate(2009, 1, 31));
    picker->IncShedMonth_->click();
    // The day is kept within the month: 31 January + 1 month gives 28 February 2009, and 31 March
    // 2008 − 1 month gives 29 February 2008.
    EXPECT_EQ(picker->date(), QDate(2009, 2, 28));
    picker->setDate(QDate(2008, 3, 31));
    picker->DecShedMonth_->click();
    EXPECT_EQ(picker->date(), QDate(2008, 2, 29));
    picker->setDate(QDate(2008, 12, 15));
    picker->IncShedMonth_->click();
    // 15 December 2008 + 1 month crosses into January 2009, and both the month and year labels
    // follow.
    EXPECT_EQ(picker->date(), QDate(2009, 1, 15));
    EXPECT_EQ(picker->ShedMonth_->text(), "JANVIER");
    EXPECT_EQ(picker->ShedYear_->text(), "2009");
    picker->DecShedYear_->click();
    EXPECT_EQ(picker->date(), QDate(2008, 1, 15));

    picker->Btn_Ok->click();
    QApplication::processEvents();
    EXPECT_EQ(openPopup<ui::TSelectDate>("SelectDate"), nullptr);
    // The edit shows the date as dd/MM/yyyy, while the table stores yyyy-MM-dd.
    EXPECT_EQ(host.edit->text(), "15/01/2008");
    EXPECT_EQ(host.edit->selectedText(), "15/01/2008");
    contract().post();
    EXPECT_EQ(storedValue(QStringLiteral("Date_Term")).toString(), "2008-01-15");
}

TEST_F(DatePickerTest, ClearSetsTheFieldToNullAndEscapeLeavesItAlone) {
    Host host(QPoint(50, 60));
    host.edit->setText(QStringLiteral("29/02/2008"));
    ui::TSelectDate* picker = open(host);
    ASSERT_NE(picker, nullptr);
    // A month is stepped before Escape, to show that an unconfirmed change is dropped.
    picker->IncShedMonth_->click();
    QTest::keyClick(picker->Calendar, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(openPopup<ui::TSelectDate>("SelectDate"), nullptr);
    EXPECT_EQ(host.edit->text(), "29/02/2008");
    EXPECT_EQ(contract().date(QStringLiteral("Date_Term")), QDate(2008, 2, 29));

    picker = open(host);
    ASSERT_NE(picker, nullptr);
    // Clear empties the edit and makes the field null, and post stores NULL rather than an empty
    // string.
    picker->Btn_Clear->click();
    EXPECT_EQ(host.edit->text(), "");
    EXPECT_TRUE(contract().isNull(QStringLiteral("Date_Term")));
    contract().post();
    EXPECT_TRUE(storedValue(QStringLiteral("Date_Term")).isNull());
}

TEST_F(DatePickerTest, AnUnreadableTextStartsFromTodayAndEnterConfirmsTheDay) {
    // The fixed clock supplies "today"; 31/02/20 is not a readable date, so the picker starts from
    // today.
    base::clock::setFixed(QDateTime(QDate(2026, 12, 9), QTime(17, 5)));
    Host host(QPoint(50, 60));
    host.edit->setText(QStringLiteral("31/02/20"));
    ui::TSelectDate* picker = open(host);
    // Cleared right after opening; the later checks still see 9 December 2026, so the date was
    // taken when the picker opened.
    base::clock::clearFixed();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->date(), QDate(2026, 12, 9));
    EXPECT_EQ(picker->ShedMonth_->text(), "DÉCEMBRE");
    // The calendar's day grid holds the focus.
    QWidget* days = picker->Calendar->focusProxy();
    ASSERT_NE(days, nullptr);
    // Return goes to the calendar's day grid and confirms the shown day into the edit and the
    // field.
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(host.edit->text(), "09/12/2026");
    EXPECT_EQ(contract().date(QStringLiteral("Date_Term")), QDate(2026, 12, 9));
}

} // namespace
