/*
 * Tests CountAlarmContracts and AlarmWhereLine. A dossier's contract is in alarm when its state is
 * SIGNE, its Alarm months are above zero, and its term falls on or before now plus that many
 * months. A term already passed still counts. Each test fixes the clock with
 * base::clock::setFixed, so "now" is known.
 */
#include "contracts/Alarms.h"

#include "ContractsFixture.h"
#include "base/Clock.h"

using namespace contracts;

namespace {

class AlarmsTest : public ContractsFixture {
  protected:
    // Clears the fixed clock so later tests see the real time again.
    void TearDown() override {
        base::clock::clearFixed();
        ContractsFixture::TearDown();
    }
    // Whether a single contract of dossier 3 is in alarm at the given moment.
    bool inAlarm(const QDateTime& now, const char* state, int alarm, const char* term) {
        // Each call empties CONTRACT, so the count is 1 exactly when this one contract qualifies.
        connection().execute("DELETE FROM CONTRACT");
        // A null term becomes SQL NULL, and any other term becomes a quoted ISO date.
        const QString termValue =
            term ? QStringLiteral("'%1'").arg(QLatin1String(term)) : QStringLiteral("NULL");
        connection().executeNative(QStringLiteral("INSERT INTO CONTRACT (Id_File, State, Alarm, Date_Term) "
                                                  "VALUES (3, '%1', %2, %3)")
                                       .arg(QLatin1String(state))
                                       .arg(alarm)
                                       .arg(termValue));
        // The clock is fixed after the insert and before the count.
        base::clock::setFixed(now);
        return CountAlarmContracts(connection(), 3) == 1;
    }
};

} // namespace

TEST_F(AlarmsTest, ASignedContractIsInAlarmOnceItsTermComesWithinItsAlarmMonths) {
    const QDateTime dec12(QDate(2026, 12, 12), QTime(10, 30));
    const QDateTime nov30(QDate(2026, 11, 30), QTime(9, 0));
    const QDateTime jan31(QDate(2027, 1, 31), QTime(23, 59));
    const struct {
        const char* situation;
        QDateTime now;
        const char* state;
        int alarm;
        const char* term;
        bool expected;
    } cases[] = {
        {"term 2 months ahead, alarm 3", dec12, "SIGNE", 3, "2027-02-12", true},
        {"term 4 months ahead, alarm 3", dec12, "SIGNE", 3, "2027-04-12", false},
        {"alarm 0, term passed", dec12, "SIGNE", 0, "2026-01-01", false},
        {"negative alarm", dec12, "SIGNE", -2, "2026-12-13", false},
        {"term a year past, alarm 1", dec12, "SIGNE", 1, "2025-12-12", true},
        {"a project", dec12, "PROJET", 3, "2027-01-12", false},
        {"archived", dec12, "ARCHIVE", 3, "2027-01-12", false},
        {"no term", dec12, "SIGNE", 3, nullptr, false},
        {"term exactly alarm months ahead", dec12, "SIGNE", 2, "2027-02-12", true},
        {"term the day after", dec12, "SIGNE", 2, "2027-02-13", false},
        // Month ends: the limit is clamped to the end of a shorter month.
        {"30 Nov + 3 months reaches 28 Feb", nov30, "SIGNE", 3, "2027-02-28", true},
        {"30 Nov + 3 months stops before 1 Mar", nov30, "SIGNE", 3, "2027-03-01", false},
        {"31 Jan + 1 month reaches 28 Feb", jan31, "SIGNE", 1, "2027-02-28", true},
        {"31 Jan + 1 month stops before 1 Mar", jan31, "SIGNE", 1, "2027-03-01", false},
        {"31 Jan + 2 months reaches 31 Mar", jan31, "SIGNE", 2, "2027-03-31", true},
    };
    // From 12 Dec 2026, 2 months reach 12 Feb 2027, so a term on 02-12 counts and one on 02-13
    // does not. From 30 Nov, 3 months give 30 Feb, clamped to 28 Feb 2027 because that year has no
    // 29 February.
    for (const auto& c : cases)
        EXPECT_EQ(inAlarm(c.now, c.state, c.alarm, c.term), c.expected) << c.situation;
}

TEST_F(AlarmsTest, OnlyTheDossiersOwnContractsCount) {
    base::clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    for (int dossier : {3, 3, 4})
        connection().executeNative(
            QStringLiteral("INSERT INTO CONTRACT (Id_File, State, Alarm, Date_Term) VALUES "
                           "(%1, 'SIGNE', 1, '2026-12-20')")
                .arg(dossier));
    // Dossier 3 has two contracts in alarm, dossier 4 one, and dossier 5 none.
    EXPECT_EQ(CountAlarmContracts(connection(), 3), 2);
    EXPECT_EQ(CountAlarmContracts(connection(), 4), 1);
    EXPECT_EQ(CountAlarmContracts(connection(), 5), 0);
    // The clause puts the rule in Jet terms: Date_Term <= DATEADD of Alarm months to now().
    EXPECT_EQ(AlarmWhereLine(3), "WHERE Id_File=3 AND CONTRACT.State='SIGNE' AND CONTRACT.Alarm>0 AND "
                                 "CONTRACT.Date_Term<=DATEADD('m', CONTRACT.Alarm, now())");
}
