// The page "Evénements", the alarm list and the side calendar of the main window.
#include "MainWindowTestFixture.h"

#include "base/Clock.h"
#include "ui/MiniCalendar.h"
#include "ui/SideCalendar.h"
#include "ui/TContractList.h"
#include "ui/TEnterEvents.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

using mainwindow::MainWindowFixture;

// Each test starts with the clock pinned and one dossier, "Bureau", whose id every helper uses for
// the rows it writes; the window is opened by each test, after its data is in place.
class MainWindowEventsTest : public MainWindowFixture {
  protected:
    // The base set-up runs first so the dossier goes into the fixture's database; the fixed time
    // (12/12/2026 10:30:05) is what the event dialog offers as today and what the alarm dates are
    // measured against.
    void SetUp() override {
        MainWindowFixture::SetUp();
        base::clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 30, 5)));
        m_dossier = addDossier(QStringLiteral("Bureau"));
    }
    // The fixed time is cleared after the base tear-down, so it lasts for the whole test and no
    // longer.
    void TearDown() override {
        MainWindowFixture::TearDown();
        base::clock::clearFixed();
    }
    // Writes the row straight into EVENT for the fixture's dossier, with the date in ISO form as
    // stored; the text is placed between quotes as is, so callers pass texts without single
    // quotes.
    void addEvent(qint64 contract, const QString& isoDate, const QString& text) {
        m_connection.executeNative(
            QStringLiteral("INSERT INTO EVENT (Id_File, Id_Ref, DateEvent, Description) "
                           "VALUES (%1, %2, '%3', '%4')")
                .arg(m_dossier)
                .arg(contract)
                .arg(isoDate, text));
    }
    // A signed contract with an alarm of that many months and that term.
    qint64 addSigned(const QString& title, int alarm, const QString& isoTerm) {
        // The contract is made in state "SIGNE", then its alarm months and term are set by a
        // second statement on the new id.
        const qint64 id = addContract(m_dossier, title, QString(), QStringLiteral("SIGNE"));
        m_connection.executeNative(QStringLiteral("UPDATE CONTRACT SET Alarm=%1, Date_Term='%2' WHERE Id=%3")
                                       .arg(alarm)
                                       .arg(isoTerm)
                                       .arg(id));
        return id;
    }
    QTableView* grid() { return find<QTableView>("Grid_Event"); }
    // The display text of one cell, so dates are compared in their shown form, e.g. "15/01/2026".
    QString cell(int row, int column) { return grid()->model()->index(row, column).data().toString(); }
    QString heading() const { return find<QLabel>("Lab_Title_Mat")->text(); }

    // -1 until set-up has added the dossier.
    int m_dossier = -1;
};

TEST_F(MainWindowEventsTest, TheGridFollowsTheCurrentContractAndItsCommandsNeedEvents) {
    const qint64 alpha = addContract(m_dossier, QStringLiteral("Alpha"));
    addContract(m_dossier, QStringLiteral("Bravo"));
    addEvent(alpha, QStringLiteral("2026-05-02"), QStringLiteral("Relance"));
    addEvent(alpha, QStringLiteral("2026-01-15"), QStringLiteral("Signature"));
    openWindow();
    ASSERT_EQ(heading(), "Contrat (Alpha)");
    // The events were added May first, January second, yet January comes out on top: the grid is
    // ordered by date and shows it as day/month/year.
    ASSERT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 0), "15/01/2026");
    EXPECT_EQ(cell(0, 1), "Signature");
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(), "Date");
    EXPECT_TRUE(enabled("Btn_Event_Add") && enabled("Btn_Event_Edit") && enabled("Btn_Event_Delete"));

    // Bravo has no events: adding stays possible because a contract is current, while editing and
    // deleting need a row.
    find<QToolButton>("Btn_Main_Next")->click();
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_TRUE(enabled("Btn_Event_Add"));
    EXPECT_FALSE(enabled("Btn_Event_Edit") || enabled("Btn_Event_Delete"));

    // A dossier without contracts: nothing to show, nothing to do.
    m_connection.execute(QStringLiteral("DELETE FROM CONTRACT"));
    // The dossier is opened directly, without the file list, and has no contract at all, so even
    // the grid and its Add button go off.
    const int empty = addDossier(QStringLiteral("Vide"));
    m_window->OpenDossierContracts(empty, QStringLiteral("Vide"));
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_FALSE(enabled("Grid_Event") || enabled("Btn_Event_Add") || enabled("Btn_Event_Edit"));
}

TEST_F(MainWindowEventsTest, AnEventIsAddedDatedTodayChangedAndDeleted) {
    const qint64 alpha = addContract(m_dossier, QStringLiteral("Alpha"));
    openWindow();
    // Shows the third tab of Tab_Main before the event commands are used.
    find<QTabBar>("Tab_Main")->setCurrentIndex(2);
    // Cancelled: nothing is left.
    m_modals.reject<ui::TEnterEvents>({{"Memo_Description", QStringLiteral("Oublié")}});
    find<QToolButton>("Btn_Event_Add")->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EVENT")), 0);

    m_modals.expect<ui::TEnterEvents>([](ui::TEnterEvents& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Saisie d'un événement");
        // The dialog proposes the pinned date, and the row below holds it as '2026-12-12' with the
        // current contract and dossier.
        EXPECT_EQ(dialog.Ed_Event_Date->text(), "12/12/2026");
        dialog.Memo_Description->setPlainText(QStringLiteral("Appel du bailleur"));
        dialog.Btn_Ok->click();
    });
    find<QToolButton>("Btn_Event_Add")->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EVENT WHERE Id_Ref=%1 AND Id_File=%2 AND "
                                   "DateEvent='2026-12-12' AND Description='Appel du bailleur'")
                        .arg(alpha)
                        .arg(m_dossier)),
              1);
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    EXPECT_TRUE(enabled("Btn_Event_Edit"));

    // A date the field refuses keeps the dialog open; a good one is recorded. A double click edits.
    m_modals.expect<ui::TEnterEvents>([this](ui::TEnterEvents& dialog) {
        EXPECT_EQ(dialog.Memo_Description->toPlainText(), "Appel du bailleur");
        dialog.Ed_Event_Date->setFocus();
        dialog.Ed_Event_Date->selectAll();
        QTest::keyClick(dialog.Ed_Event_Date, Qt::Key_Delete);
        QTest::keyClicks(dialog.Ed_Event_Date, "31/02/2026");
        dialog.Btn_Ok->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(m_dialogs.shown().size(), 1u);
        dialog.Ed_Event_Date->selectAll();
        QTest::keyClick(dialog.Ed_Event_Date, Qt::Key_Delete);
        QTest::keyClicks(dialog.Ed_Event_Date, "3/1/2027");
        dialog.Btn_Ok->click();
    });
    // A click first makes the row current, then the double click on its description opens the edit
    // dialog for that event.
    const QRect row = grid()->visualRect(grid()->model()->index(0, 1));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(cell(0, 0), "03/01/2027");
    // Drops the date message so the deletion checks see only their own question.
    m_dialogs.clear();

    // Deleting asks first: No keeps it, Yes deletes it.
    find<QToolButton>("Btn_Event_Delete")->click();
    EXPECT_EQ(m_dialogs.texts(), QStringList({"Désirez-vous supprimer cet événement ?"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EVENT")), 1);
    m_dialogs.queueAnswer(true);
    find<QToolButton>("Btn_Event_Delete")->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EVENT")), 0);
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    // With the last event gone, Delete has nothing to act on.
    EXPECT_FALSE(enabled("Btn_Event_Delete"));
}

TEST_F(MainWindowEventsTest, TheAlarmListShowsTheContractsInAlarmAndTheChoiceBecomesCurrent) {
    // Today is 2026-12-12: this term is more than 3 months away, so the list is empty and only an
    // information message appears.
    addSigned(QStringLiteral("Loin"), 3, QStringLiteral("2027-06-01"));
    openWindow();
    trigger("Popup_List_Alarm");
    EXPECT_EQ(m_dialogs.texts(), QStringList({"Il n'y a pas de contrats en alerte !"}));
    EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Information);
    m_dialogs.clear();

    // Within 3 months of its term (2027-02-01), so in alarm; "Passé" below, whose term is already
    // behind, is listed as well.
    const qint64 soon = addSigned(QStringLiteral("Bientôt"), 3, QStringLiteral("2027-02-01"));
    addSigned(QStringLiteral("Passé"), 1, QStringLiteral("2025-12-01"));
    QStringList titles;
    m_modals.expect<ui::TContractList>([&titles, soon](ui::TContractList& list) {
        EXPECT_EQ(list.windowTitle(), "Liste des contrats en alertes");
        const QAbstractItemModel* model = list.Grid_List->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            titles << model->index(row, 1).data().toString();
            // Column 1 holds the title; selecting the row is what sets chosenId, checked before
            // OK.
            if (model->index(row, 1).data().toString() == QLatin1String("Bientôt"))
                list.Grid_List->selectRow(row);
        }
        EXPECT_EQ(list.chosenId(), soon);
        list.Btn_Ok->click();
    });
    trigger("Popup_List_Alarm");
    titles.sort();
    EXPECT_EQ(titles, QStringList({"Bientôt", "Passé"}));
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
    // The chosen contract becomes the current one in the main window.
    EXPECT_EQ(heading(), "Contrat (Bientôt)");
}

TEST_F(MainWindowEventsTest, OpeningADossierShowsItsAlarmsWhenTheSettingAsks) {
    // "Maison" gets no contract; the signed one in alarm goes into "Bureau".
    const int other = addDossier(QStringLiteral("Maison"));
    addSigned(QStringLiteral("Bientôt"), 3, QStringLiteral("2027-02-01"));
    // At start-up, the first dossier opens with its alarms.
    base::settings().alarm = true;
    base::SaveSettings();
    // Each reject is registered before the action that should show the list, and verifyAllShown
    // fails if the list did not appear.
    m_modals.reject<ui::TContractList>();
    openWindow();
    m_modals.verifyAllShown();
    m_modals.reject<ui::TContractList>();
    // Opening "Bureau" again shows its alarms again, not only at start-up.
    m_window->OpenDossierContracts(m_dossier, QStringLiteral("Bureau"));
    m_modals.verifyAllShown();
    // A dossier with no contract in alarm opens in silence, and so does any with the setting off.
    m_window->OpenDossierContracts(other, QStringLiteral("Maison"));
    base::settings().alarm = false;
    base::SaveSettings();
    m_window->OpenDossierContracts(m_dossier, QStringLiteral("Bureau"));
    // Neither the quiet opening of "Maison" nor the reopening with the setting off may show
    // anything.
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

TEST_F(MainWindowEventsTest, TheCalendarAndTheBlinkingClockShowOnlyWhenTheSettingAsks) {
    openWindow();
    auto* side = find<ui::SideCalendar>("Pan_LeftBar_Top");
    auto* calendar = find<ui::MiniCalendar>("MiniCalendar");
    auto* time = find<QLabel>("DigitalTime");
    base::settings().showCalendar = true;
    // The setting is read when applySettings runs, so it is set first.
    side->applySettings();
    EXPECT_TRUE(calendar->isVisible() && time->isVisible());
    EXPECT_FALSE(calendar->isEnabled());
    EXPECT_EQ(calendar->height(), 43);
    EXPECT_EQ(calendar->toolTip(), "Calendrier\nperpétuel");
    EXPECT_EQ(calendar->date(), QDate(2026, 12, 12));
    EXPECT_TRUE(side->Clock->isActive());
    EXPECT_EQ(side->Clock->interval(), 1000);
    // Each tick redraws the time; with the clock pinned at 10:30, one of two ticks shows the colon
    // and the other a space, in either order, so the clock blinks.
    side->tick();
    const QString first = time->text();
    side->tick();
    const QString second = time->text();
    EXPECT_EQ(QStringList({first, second}).join('|').count(':'), 1)
        << first.toStdString() << second.toStdString();
    EXPECT_TRUE((first == "10:30" && second == "10 30") || (first == "10 30" && second == "10:30"));
    // Months are short forms that keep their accents.
    EXPECT_EQ(ui::MiniCalendar::monthText(QDate(2026, 12, 1)), "déc");
    EXPECT_EQ(ui::MiniCalendar::monthText(QDate(2026, 8, 1)), "aoû");
    EXPECT_EQ(ui::MiniCalendar::dayPointSize(43), 16);

    base::settings().showCalendar = false;
    // Turning the setting off hides both widgets and stops the timer.
    side->applySettings();
    EXPECT_FALSE(calendar->isVisible() || time->isVisible());
    EXPECT_FALSE(side->Clock->isActive());
}

} // namespace
