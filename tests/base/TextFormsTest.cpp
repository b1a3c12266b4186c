/*
 * Checks the three text forms of a date: dd/MM/yyyy for display, ISO with a space before the time
 * for storage, and #M/d/yyyy# for Jet SQL text. The typed-date readers accept a one- or two-digit
 * day and month and a two- or four-digit year, and trim outer spaces. They give an invalid value
 * for impossible dates, other separators and other year lengths.
 */
#include "base/DateText.h"

#include <gtest/gtest.h>

using namespace base::datetext;

TEST(DateText, ShowsStoresAndWritesDatesInTheirThreeForms) {
    const QDate date(2007, 3, 25);
    EXPECT_EQ(toDisplay(date), "25/03/2007");
    EXPECT_EQ(toIso(date), "2007-03-25");
    // The month comes first, without leading zeros, so 25 March 2007 becomes #3/25/2007#.
    EXPECT_EQ(toJetLiteral(date), "#3/25/2007#");
    EXPECT_EQ(toDisplay(QDateTime(date, QTime(0, 0))), "25/03/2007");
    EXPECT_EQ(toIso(QDateTime(date, QTime(9, 5, 7))), "2007-03-25 09:05:07");
    EXPECT_EQ(fromIso("2007-03-25 09:05:07"), QDateTime(date, QTime(9, 5, 7)));
    EXPECT_EQ(fromDisplay("5/3/2007"), QDate(2007, 3, 5));
    // There is no 31 February, so the result is an invalid date.
    EXPECT_FALSE(fromDisplay("31/02/2007").isValid());
    EXPECT_FALSE(fromDisplay("2007-03-25").isValid());
    EXPECT_FALSE(fromIso("hier").isValid());
}

// Dates as they are typed: day and month of one or two digits, the year of four or of two.
TEST(DateText, ReadsTypedDatesWithTwoOrFourDigitYears) {
    const struct {
        const char* typed;
        QDate date;
    } cases[] = {{"1/2/26", QDate(2026, 2, 1)},
                 {"01/02/2026", QDate(2026, 2, 1)},
                 {" 31/12/00 ", QDate(2000, 12, 31)},
                 {"1/1/29", QDate(2029, 1, 1)},
                 {"1/1/30", QDate(1930, 1, 1)},
                 {"15/6/99", QDate(1999, 6, 15)},
                 {"29/2/08", QDate(2008, 2, 29)},
                 {"29/2/09", QDate()},
                 {"1/2/026", QDate()},
                 {"1/2/6", QDate()},
                 {"1/2/20266", QDate()},
                 {"1-2-26", QDate()}};
    // A two-digit year below 30 falls in the 2000s and one of 30 or more in the 1900s: 29 gives
    // 2029, 30 gives 1930.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(fromDisplay(QString::fromLatin1(c.typed)), c.date);
        EXPECT_EQ(fromDisplayMoment(QString::fromLatin1(c.typed)).date(), c.date);
    }
    // A time may follow the date after a space.
    EXPECT_EQ(fromDisplayMoment(QStringLiteral("1/2/26 9:05")), QDateTime(QDate(2026, 2, 1), QTime(9, 5)));
}

#include "base/Win1252.h"

// All 256 byte values, decoded and encoded again, must give back the same bytes; a character the
// code page lacks, such as ő, is written as '?'.
TEST(Win1252, EveryByteReadsAndWritesBackUnchanged) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = base::win1252::decode(all);
    EXPECT_EQ(text.mid(0x80, 1), QString(QChar(0x20AC)));
    EXPECT_EQ(base::win1252::encode(text), all);
    EXPECT_EQ(base::win1252::encode(QStringLiteral("œuvre ő")), QByteArray("\x9C"
                                                                           "uvre ?"));
}
