/*
 * Checks the events of a contract. LoadEvents filters the module's Event dataset to one contract,
 * in date order, and an id of -1 leaves it empty. AppendEvent starts a record with the dossier,
 * the contract and today's date from base::clock. ComputeEventCommandStates maps whether the panel
 * is shown and whether events exist to four flags.
 */
#include "contracts/Events.h"

#include "ContractsFixture.h"
#include "base/Clock.h"

using namespace contracts;

namespace {

class EventsTest : public ContractsFixture {
  protected:
    // The fixed clock is cleared before the base teardown, so a fixed time does not reach later
    // tests.
    void TearDown() override {
        base::clock::clearFixed();
        ContractsFixture::TearDown();
    }
};

} // namespace

// The two events of bail are inserted out of date order, so the first record being "Signature"
// shows the sort. The other contract's event is left out. DateEvent reads back as day/month/year.
TEST_F(EventsTest, TheDatasetFollowsOneContractsEventsInDateOrder) {
    const qint64 bail = insert("INSERT INTO CONTRACT (Id_File, Title) VALUES (3, 'Bail')");
    const qint64 other = insert("INSERT INTO CONTRACT (Id_File, Title) VALUES (3, 'Autre')");
    insert(QStringLiteral(
               "INSERT INTO EVENT (Id_File, Id_Ref, DateEvent, Description) VALUES (3, %1, #5/2/2026#, "
               "'Relance')")
               .arg(bail));
    insert(QStringLiteral(
               "INSERT INTO EVENT (Id_File, Id_Ref, DateEvent, Description) VALUES (3, %1, #1/15/2026#, "
               "'Signature')")
               .arg(bail));
    insert(QStringLiteral(
               "INSERT INTO EVENT (Id_File, Id_Ref, DateEvent, Description) VALUES (3, %1, #1/1/2026#, "
               "'Autre')")
               .arg(other));
    db::Dataset& events = module->Event;
    LoadEvents(events, bail);
    ASSERT_EQ(events.recordCount(), 2);
    EXPECT_EQ(events.text("Description"), "Signature");
    EXPECT_EQ(events.text("DateEvent"), "15/01/2026");
    LoadEvents(events, -1);
    EXPECT_TRUE(db::IsDatasetEmpty(events));
    EXPECT_TRUE(events.sqlText().contains("WHERE EVENT.Id_Ref=-1"));
}

TEST_F(EventsTest, ANewEventBelongsToTheContractAndIsDatedToday) {
    const qint64 bail = insert("INSERT INTO CONTRACT (Id_File, Title) VALUES (3, 'Bail')");
    // The clock is fixed late in the evening, and the stored DateEvent must hold the date alone,
    // with no time.
    base::clock::setFixed(QDateTime(QDate(2026, 3, 9), QTime(23, 50)));
    db::Dataset& events = module->Event;
    LoadEvents(events, bail);
    AppendEvent(events, 3, bail);
    events.setValue("Description", "Appel du bailleur");
    events.post();
    EXPECT_EQ(
        column(QStringLiteral("SELECT Id_File || '|' || Id_Ref || '|' || DateEvent || '|' || Description "
                              "FROM EVENT")),
        QStringList({QStringLiteral("3|%1|2026-03-09|Appel du bailleur").arg(bail)}));
}

// Nothing is enabled unless the panel is shown. Shown alone enables the first two flags, and the
// last two also need events.
TEST(EventCommandStates, EditingAndDeletingNeedAnEvent) {
    const struct {
        bool shown, events;
        EventCommandStates expected;
    } cases[] = {{false, false, {false, false, false, false}},
                 {false, true, {false, false, false, false}},
                 {true, false, {true, true, false, false}},
                 {true, true, {true, true, true, true}}};
    for (const auto& c : cases)
        EXPECT_EQ(ComputeEventCommandStates(c.shown, c.events), c.expected) << c.shown << c.events;
}
