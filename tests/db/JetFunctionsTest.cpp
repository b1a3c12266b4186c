/*
 * Checks that Jet's functions, operators, Like and text comparisons give Jet's answers when run
 * through SqliteConnection on a copy of the shipped empty database. JetEngineTest copies that
 * database into a temporary folder and opens it before each test. Its column and scalar helpers
 * run one Jet statement and read the first column as text. Tests that fix the clock rely on
 * TearDown to clear it. The collation tests fill PEOPLE through addPeople and set translated
 * statements against the engine's own SQL from prepareNative, where INDEXED BY and NOT INDEXED
 * force or forbid the index.
 */
#include "base/AppError.h"
#include "base/Clock.h"
#include "db/DbFixture.h"
#include "db/engine/SqliteConnection.h"
#include "support/TestSupport.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A copy of the shipped empty database, opened as the program opens it.
class JetEngineTest : public ::testing::Test {
  protected:
    // Each test starts from a fresh copy, so rows inserted by one test never reach another.
    void SetUp() override {
        const QString path = m_folder.file(QStringLiteral("Access/CONTRACT.MDB"));
        testsupport::copyShippedDatabase(path);
        m_db.open(path);
    }
    // Clears any time set with base::clock::setFixed, so later tests see the real clock again.
    void TearDown() override { base::clock::clearFixed(); }

    // The first column of every row, as text ("NULL" for a Null).
    QStringList column(const QString& jetSql) {
        db::SqliteStatement statement = m_db.prepare(jetSql);
        QStringList values;
        // A Null becomes "NULL" so that expected strings can tell it from an empty text, as
        // Nz(Null) giving "" shows.
        while (statement.step())
            values << (statement.isNull(0) ? QStringLiteral("NULL") : statement.textValue(0));
        return values;
    }
    QString scalar(const QString& jetSql) {
        const QStringList values = column(jetSql);
        // An empty result gives the marker <no row>, which no expected value equals, so a missing
        // row fails the comparison instead of throwing.
        return values.isEmpty() ? QStringLiteral("<no row>") : values.first();
    }
    void run(const char* jetSql) { m_db.execute(QString::fromUtf8(jetSql)); }

    // Declared before m_db, so members are destroyed in reverse order and the connection closes
    // before the folder object goes.
    testsupport::TempFolder m_folder;
    db::SqliteConnection m_db;
};

QString u(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TEST_F(JetEngineTest, JetFunctionsGiveJetsResults) {
    // Fixed so that Now(), Date() and DateAdd on now() have known answers; TearDown clears it.
    base::clock::setFixed(QDateTime(QDate(2007, 3, 25), QTime(10, 20, 30)));
    // DateSerial lets days and months overflow: 31 February 2007 runs 3 days past 28 February,
    // giving 03/03/2007; day 0 is the last day of the month before; year 7 reads as 2007. Weekday
    // counts from Sunday unless its second argument is 2, so Monday 26/03/2007 is 2, then 1.
    struct Case {
        const char* expression;
        const char* expected;
    };
    // Month steps clamp to the month's last day: 31/01/2007 plus one month is 28/02/2007, plus 13
    // months 29/02/2008, and 'q' adds three months. 'y' and 'w' step by days, 'ww' by weeks.
    // DateDiff counts boundaries crossed, not whole spans: 23:00 to 01:00 the next day is 1 day,
    // 31/01 to 01/02 is 1 month, and 10:00:00 to 09:58:59 goes from minute 600 to minute 598,
    // giving -2. 'ww' counts Sundays, so Saturday 24/03 to Sunday 25/03 is 1.
    const Case cases[] = {
        // month and year steps keep the day within the month
        {"DateAdd('m', 1, #1/31/2007#)", "2007-02-28"},
        {"DATEADD('m', 1, #1/31/2008#)", "2008-02-29"},
        {"DateAdd('m', -1, #3/31/2007#)", "2007-02-28"},
        {"DateAdd('q', 1, #11/30/2007#)", "2008-02-29"},
        {"DateAdd('yyyy', 1, #2/29/2008#)", "2009-02-28"},
        {"DateAdd('m', 13, #1/31/2007#)", "2008-02-29"},
        {"DateAdd('m', 1, #1/31/2007 10:20:00#)", "2007-02-28 10:20:00"},
        {"DateAdd('d', 1, #12/31/2007#)", "2008-01-01"},
        {"DateAdd('y', -1, #1/1/2008#)", "2007-12-31"},
        {"DateAdd('w', 7, #3/25/2007#)", "2007-04-01"},
        {"DateAdd('ww', 2, #3/25/2007#)", "2007-04-08"},
        {"DateAdd('h', 25, #3/25/2007#)", "2007-03-26 01:00:00"},
        {"DateAdd('n', -1, #3/25/2007#)", "2007-03-24 23:59:00"},
        {"DateAdd('s', 30, '2007-03-25 23:59:30')", "2007-03-26"},
        {"DateAdd('m', 1, Null)", "NULL"},
        {"DateAdd('m', 2, now())", "2007-05-25 10:20:30"},
        {"Now()", "2007-03-25 10:20:30"},
        {"Date()", "2007-03-25"},
        {"DateDiff('d', #3/25/2007#, #4/1/2007#)", "7"},
        {"DateDiff('d', #3/25/2007 23:00:00#, #3/26/2007 01:00:00#)", "1"},
        {"DateDiff('m', #1/31/2007#, #2/1/2007#)", "1"},
        {"DateDiff('yyyy', #12/31/2007#, #1/1/2008#)", "1"},
        {"DateDiff('q', #3/31/2007#, #4/1/2007#)", "1"},
        {"DateDiff('ww', #3/24/2007#, #3/25/2007#)", "1"},
        {"DateDiff('w', #3/24/2007#, #3/31/2007#)", "1"},
        {"DateDiff('h', #3/25/2007 10:59:00#, #3/25/2007 11:00:00#)", "1"},
        {"DateDiff('n', '2007-03-25 10:00:00', '2007-03-25 09:58:59')", "-2"},
        {"DatePart('q', #5/1/2007#)", "2"},
        {"DatePart('w', #3/25/2007#)", "1"},
        {"DatePart('y', #2/1/2007#)", "32"},
        {"DatePart('ww', #1/7/2007#)", "2"},
        {"DateSerial(2007, 2, 31)", "2007-03-03"},
        {"DateSerial(2007, 13, 1)", "2008-01-01"},
        {"DateSerial(2007, 3, 0)", "2007-02-28"},
        {"DateSerial(7, 1, 1)", "2007-01-01"},
        {"Year(#3/25/2007#) & '-' & Month(#3/25/2007#) & '-' & Day(#3/25/2007#)", "2007-3-25"},
        {"Hour('2007-03-25 10:20:30') + Minute('2007-03-25 10:20:30') + Second('2007-03-25 10:20:30')", "60"},
        {"Weekday(#3/26/2007#)", "2"},
        {"Weekday(#3/26/2007#, 2)", "1"},
        {"Year('25/03/2007')", "2007"},
        {"CDate('25/03/2007')", "2007-03-25"},
        {"DateValue('2007-03-25 10:20:30') & ' ' & TimeValue('2007-03-25 10:20:30')", "25/03/2007 10:20:30"},
        // Format
        {"Format(#3/25/2007#, 'dd/mm/yyyy')", "25/03/2007"},
        {"Format(#3/5/2007#, \"d/m/yy\")", "5/3/07"},
        {"Format(#3/25/2007 10:05:09#, 'dddd d mmmm yyyy hh:nn:ss')", "dimanche 25 mars 2007 10:05:09"},
        {"Format(#8/1/2007 9:07:00#, 'ddd dd mmm yyyy h:mm')", "mer. 01 août 2007 9:07"},
        {"Format(#3/25/2007#, 'Short Date')", "25/03/2007"},
        {"Format(1234.5, '#,##0.00')", "1 234,50"},
        {"Format(0.256, '0.0%')", "25,6%"},
        {"Format(-3, '0;(0)')", "(3)"},
        {"Format(7, '000')", "007"},
        {"Format(Null, 'dd/mm/yyyy')", "NULL"},
        // text
        {"IIf(1=2, 'a', 'b')", "b"},
        {"IIf(Null, 'a', 'b')", "b"},
        {"Nz(Null, 'x')", "x"},
        {"Nz(Null)", ""},
        {"Nz('y', 'x')", "y"},
        {"UCase('élise œuvre')", "ÉLISE ŒUVRE"},
        {"LCase('ÉLISE')", "élise"},
        {"UCase(Null)", "NULL"},
        {"Len('été')", "3"},
        {"Len(Null)", "NULL"},
        {"Mid('abcdef', 2, 3)", "bcd"},
        {"Mid('abcdef', 3)", "cdef"},
        {"Mid('abc', 5, 2)", ""},
        {"Left('été', 2)", "ét"},
        {"Right('abc', 2)", "bc"},
        {"Right('abc', 9)", "abc"},
        {"Trim('  a b  ') & '|' & LTrim('  a ') & '|' & RTrim(' a  ') & '|'", "a b|a | a|"},
        {"InStr('abcABC', 'C')", "3"},
        {"InStr(4, 'abcABC', 'c')", "6"},
        {"InStr(1, 'abc', 'C', 0)", "0"},
        {"InStr('Élise', 'éli')", "1"},
        {"InStr('abc', 'z')", "0"},
        {"Replace('aAbB', 'a', 'x')", "xxbB"},
        {"Space(3) & '|'", "   |"},
        {"CStr(1.5)", "1,5"},
        {"CStr(12)", "12"},
        {"CStr(#3/25/2007#)", "25/03/2007"},
        {"CInt(2.5)", "2"},
        {"CInt(3.5)", "4"},
        {"CInt('-7')", "-7"},
        {"CLng('12')", "12"},
        {"CDbl('1,5') * 2", "3.0"},
        {"Val('12abc')", "12"},
        {"Val(' 1 2.5x')", "12.5"},
        {"Val('abc')", "0"},
        {"Int(-2.5)", "-3.0"},
        {"Fix(-2.5)", "-2.0"},
        {"Sgn(-4)", "-1"},
        {"IsNull(Null)", "-1"},
        {"IsNull('')", "0"},
        {"'a' & Null & 'b'", "ab"},
        {"1 + 2 & 3", "33"},
        {"\"it's\" & ' ok'", "it's ok"},
        {"'one statement'; ", "one statement"},
        {"True + False", "-1"},
    };
    // Each expression is wrapped in SELECT and read through scalar; an AppError is reported with
    // its expression, so the remaining cases still run.
    for (const Case& c : cases) {
        // Number traces from the cases: CInt rounds halves to even, 2.5 to 2 and 3.5 to 4; Val
        // skips spaces and stops at the first other character, so ' 1 2.5x' is 12.5; Int floors
        // -2.5 to -3 while Fix cuts it to -2; True and False are -1 and 0, hence -1.
        const QString sql = QStringLiteral("SELECT ") + u(c.expression);
        try {
            EXPECT_EQ(scalar(sql).toStdString(), c.expected) << c.expression;
        } catch (const base::AppError& error) {
            ADD_FAILURE() << c.expression << ": " << error.text().toStdString();
        }
    }
}

// The functions a query author reaches for, with Jet's answers on a French system.
TEST_F(JetEngineTest, QueryAuthorsFunctionsGiveJetsResults) {
    // Round takes halves to even, 0.125 to 0.12 and 0.135 to 0.14. Numbers joined with & take the
    // French decimal comma, while Round(1234.5678, 2) returned alone reads 1234.57 with a point.
    // IsNumeric accepts ' 1 250 ' with its spaces.
    struct Case {
        const char* expression;
        const char* expected;
    };
    // Str puts a space before a number that is not negative. StrComp returns 0, -1 and 1, which &
    // joins into 0-111; a last argument of 0 compares codes, so abc against ABC gives 1. InStrRev
    // searches from the end: the last '-' is at 4, and searching from position 3 finds the one at
    // 2. Choose truncates 2.7 to 2; Switch and Choose give Null when nothing is chosen.
    const Case cases[] = {
        // characters of the Windows code page
        {"Chr(65) & Chr(128) & Chr(233)", "A€é"},
        {"Asc('A') & ' ' & Asc('€uro') & ' ' & Asc('é')", "65 128 233"},
        {"String(3, 'ab') & String(2, 65)", "aaaAA"},
        {"StrReverse('Été')", "étÉ"},
        {"Str(12) & '|' & Str(-1.5) & '|' & Str(1.5)", " 12|-1.5| 1.5"},
        // comparisons ignore case unless told to compare codes
        {"StrComp('abc', 'ABC') & StrComp('a', 'b') & StrComp('b', 'a') & StrComp('abc', 'ABC', 0)", "0-111"},
        {"StrComp(Null, 'a')", "NULL"},
        {"InStrRev('a-b-c', '-') & InStrRev('a-b-c', '-', 3) & InStrRev('abc', 'x') & InStrRev('aBc', 'b')",
         "4202"},
        {"InStrRev('aBc', 'b', -1, 0)", "0"},
        // choices
        {"Switch(1 > 2, 'a', 2 > 1, 'b', True, 'c')", "b"},
        {"Switch(False, 'a')", "NULL"},
        {"Choose(2, 'a', 'b', 'c') & Choose(2.7, 'a', 'b', 'c')", "bb"},
        {"Choose(4, 'a', 'b')", "NULL"},
        // numbers: natural logarithm, halves rounded to even
        {"Sqr(16) & ' ' & Exp(0) & ' ' & Round(Log(10), 6)", "4 1 2,302585"},
        {"Abs(-3) & ' ' & Abs(-2.5) & ' ' & Abs('-4')", "3 2,5 4"},
        {"Round(2.5) & ' ' & Round(3.5) & ' ' & Round(-2.5) & ' ' & Round(0.125, 2) & ' ' & Round(0.135, 2)",
         "2 4 -2 0,12 0,14"},
        {"Round(1234.5678, 2)", "1234.57"},
        {"IsNumeric('12,5') & ' ' & IsNumeric(' 1 250 ') & ' ' & IsNumeric('abc') & ' ' & IsNumeric(Null) & "
         "' ' & "
         "IsNumeric(3)",
         "-1 -1 0 0 -1"},
        {"IsDate('31/12/2026') & ' ' & IsDate('12/31/2026 10:00') & ' ' & IsDate('hier') & ' ' & "
         "IsDate(Null)",
         "-1 -1 0 0"},
        {"CBool(5) & ' ' & CBool(0) & ' ' & IIf(IsNull(Null) = True, 'oui', 'non')", "-1 0 oui"},
        // French names; the week starts on Monday unless told otherwise
        {"MonthName(2) & ' ' & MonthName(12, True)", "février déc."},
        {"WeekdayName(1) & ' ' & WeekdayName(7) & ' ' & WeekdayName(1, False, 1) & ' ' & WeekdayName(2, "
         "True)",
         "lundi dimanche dimanche mar."},
        // a day over 12 can only come first
        {"#31/12/2026# & ' ' & #12/31/2026# & ' ' & #2/3/2026#", "31/12/2026 31/12/2026 03/02/2026"},
    };
    for (const Case& c : cases) {
        const QString sql = QStringLiteral("SELECT ") + u(c.expression);
        try {
            EXPECT_EQ(scalar(sql).toStdString(), c.expected) << c.expression;
        } catch (const base::AppError& error) {
            ADD_FAILURE() << c.expression << ": " << error.text().toStdString();
        }
    }
    // Every expression here must fail with the same invalid-argument message: Chr beyond 255, Asc
    // of an empty text, Switch with a condition but no value, InStrRev starting at 0, among
    // others.
    const char* const refused[] = {"Chr(256)",       "Asc('')",         "Sqr(-1)",
                                   "Log(0)",         "Switch(True)",    "MonthName(13)",
                                   "WeekdayName(0)", "String(-1, 'a')", "InStrRev('a', 'a', 0)"};
    for (const char* expression : refused) {
        try {
            scalar(QStringLiteral("SELECT ") + u(expression));
            ADD_FAILURE() << "no error for " << expression;
        } catch (const base::AppError& error) {
            EXPECT_TRUE(error.text().contains(u("Argument ou appel de procédure incorrect")))
                << expression << " gave " << error.text().toStdString();
        }
    }
}

TEST_F(JetEngineTest, DateFunctionsCountWallClockTimeAcrossSummerTimeChanges) {
    // Constructed first and destroyed only when the test ends, so it spans every case.
    const SummerTimeClock clock;
    // Results keep wall-clock time: one hour after 01:30 on 31/03/2024 is 02:30 even though the
    // local clock skips that hour, and DateDiff in hours over that day is 24, not 23.
    // CDate(45382.5) reads the fraction as noon.
    struct Case {
        const char* expression;
        const char* expected;
    };
    // 31 March 2024: the local clock jumps from 02:00 to 03:00; 27 October 2024: from 03:00 back to 02:00.
    const Case cases[] = {
        {"DateAdd('h', 1, '2024-03-31 01:30:00')", "2024-03-31 02:30:00"},
        {"DateAdd('h', 12, #3/31/2024#)", "2024-03-31 12:00:00"},
        {"DateAdd('d', 1, '2024-03-30 02:30:00')", "2024-03-31 02:30:00"},
        {"DateAdd('n', 90, '2024-10-27 01:00:00')", "2024-10-27 02:30:00"},
        {"CDate(45382.5)", "2024-03-31 12:00:00"},
        {"CDate('31/03/2024 02:30')", "2024-03-31 02:30:00"},
        {"Hour('2024-03-31 02:30:00')", "2"},
        {"DateDiff('h', #3/31/2024#, #4/1/2024#)", "24"},
        {"DateAdd('m', 1, '2024-02-29 02:15:00')", "2024-03-29 02:15:00"},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(scalar(QStringLiteral("SELECT ") + u(c.expression)).toStdString(), c.expected)
                << c.expression;
        } catch (const base::AppError& error) {
            ADD_FAILURE() << c.expression << ": " << error.text().toStdString();
        }
    }
}

TEST_F(JetEngineTest, EngineAndFunctionErrorsReachTheCallerAsAppError) {
    struct Case {
        const char* sql;
        const char* part; // a part of the message
    };
    // Both the engine's own messages and the functions' French messages arrive as AppError text.
    // An ESCAPE of two characters is refused, and a WHERE with nothing after it is incomplete
    // input.
    const Case cases[] = {
        {"SELECT * FROM NoSuchTable", "no such table: NoSuchTable"},
        {"SELECT CInt(40000)", "Dépassement de capacité"},
        {"SELECT DateAdd('x', 1, Date())", "Intervalle de date incorrect"},
        {"SELECT DateAdd('d', 1, 'demain')", "n'est pas une date"},
        {"SELECT CDbl('abc')", "n'est pas un nombre"},
        {"SELECT Mid('abc', 0)", "Argument ou appel de procédure incorrect"},
        {"SELECT 'a' LIKE 'a' ESCAPE 'xy'", "ESCAPE"},
        {"SELECT Title FROM CONTRACT WHERE", "incomplete input"},
        {"SELECT Title FROM CONTRACT WHERE Title = = 1", "syntax error"},
        // a misspelt bracketed name is an error, never a text that matches nothing
        {"SELECT Title FROM CONTRACT WHERE [Titel]='Titel'", "no such column: Titel"},
        {"SELECT Title FROM CONTRACT ORDER BY [Titel]", "no such column: Titel"},
        // the engine would run the first statement and drop the second without a word
        {"SELECT Title FROM CONTRACT; DELETE FROM PROFILES", "plusieurs instructions"},
        {"UPDATE CONTRACT SET Title='x'; DELETE FROM NoSuchTable", "plusieurs instructions"},
    };
    for (const Case& c : cases) {
        try {
            // column both prepares and steps, so errors found when preparing, such as syntax, and
            // errors found when running, such as an overflow, must all surface here.
            scalar(u(c.sql));
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const base::AppError& error) {
            EXPECT_TRUE(error.text().contains(u(c.part))) << c.sql << " gave " << error.text().toStdString();
        }
    }
}

TEST_F(JetEngineTest, TextFunctionsRefuseAResultLongerThanAValueMayBeBeforeBuildingIt) {
    // Refused before anything is allocated: the count alone is past any value's length.
    for (const char* sql : {"SELECT Space(2147483647)", "SELECT Len(Space(2147483647))"}) {
        try {
            scalar(u(sql));
            ADD_FAILURE() << "no error for " << sql;
        } catch (const base::AppError& error) {
            EXPECT_TRUE(error.text().contains(u("Texte trop long : le résultat de Space")))
                << error.text().toStdString();
        }
    }
    // The bound is the connection's: a smaller one shows it without large texts.
    sqlite3_limit(m_db.handle(), SQLITE_LIMIT_LENGTH, 100000);
    struct Case {
        const char* sql;
        const char* result; // nullptr: refused with this part of the message
        const char* part;
    };
    // With the limit at 100000, Space(100000) still fits while 100001 is refused. Replacing 50000
    // spaces by ab gives exactly 100000, and 50001 spaces give 100002. Replace(Space(99999) & 'x',
    // ' ', '') shows that only the result's length counts: an input of 100000 shrinks to 1. Two
    // texts of 60000 spaces joined with & pass the limit only through the concatenation.
    const Case cases[] = {
        {"SELECT Len(Space(100000))", "100000", nullptr},
        {"SELECT Space(100001)", nullptr, "le résultat de Space"},
        {"SELECT Len(Replace(Space(50000), ' ', 'ab'))", "100000", nullptr},
        {"SELECT Replace(Space(50001), ' ', 'ab')", nullptr, "le résultat de Replace"},
        {"SELECT Len(Replace(Space(99999) & 'x', ' ', ''))", "1", nullptr},
        {"SELECT Space(60000) & Space(60000)", nullptr, "Texte trop long"},
    };
    for (const Case& c : cases) {
        // The outcome holds either the value or the error text, so one check serves both kinds of
        // case.
        QString outcome;
        try {
            outcome = scalar(u(c.sql));
        } catch (const base::AppError& error) {
            outcome = error.text();
        }
        if (c.result)
            EXPECT_EQ(outcome.toStdString(), c.result) << c.sql;
        else
            EXPECT_TRUE(outcome.contains(u(c.part))) << c.sql << ": " << outcome.toStdString();
    }
}

TEST_F(JetEngineTest, ReplaceChangesEveryOccurrenceWhateverTheLengths) {
    struct Case {
        const char* expression;
        const char* expected;
    };
    // Text is matched without case, so 'FRAIS' replaces both Frais and frais, and 'é' replaces É.
    // Matches do not overlap and the result is not searched again: 'aaaa' holds two 'aa', each
    // becoming 'a'. An empty search text leaves the input unchanged.
    const Case cases[] = {
        {"Replace('aAbB', 'a', 'x')", "xxbB"},
        {"Replace('Frais de frais', 'FRAIS', 'Coût')", "Coût de Coût"},
        {"Replace('été Été', 'é', 'e')", "ete ete"},
        {"Replace('aaaa', 'aa', 'a')", "aa"},
        {"Replace('abc', '', 'x')", "abc"},
        {"Replace('abc', 'b', '')", "ac"},
        {"Replace('abc', 'z', 'y')", "abc"},
        {"Replace(Null, 'a', 'b')", "NULL"},
    };
    // With no try here, an AppError ends the test at the first failing case.
    for (const Case& c : cases)
        EXPECT_EQ(scalar(QStringLiteral("SELECT ") + u(c.expression)).toStdString(), c.expected)
            << c.expression;
}

namespace {

// People whose names only differ by case or accents, in a shuffled order.
void addPeople(db::SqliteConnection& connection) {
    // Inserted with Id_File -1; later tests read the rows by Id in this insertion order, as the
    // '%' Like case shows.
    const char* const names[] = {"Zoé",   "élise", "Erica", "Éric",  "Eric",
                                 "ÉLISE", "andre", "André", "Œdipe", "Oscar"};
    db::SqliteStatement insert =
        connection.prepare(QStringLiteral("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, ?)"));
    // One prepared insert is reused: reset after each run lets the next bind and run start again.
    for (const char* name : names) {
        insert.bind(1, QString::fromUtf8(name));
        insert.run();
        insert.reset();
    }
}

} // namespace

TEST_F(JetEngineTest, TextColumnsCompareAndSortTheFrenchWayWithOrWithoutTheirIndex) {
    addPeople(m_db);
    // The French order ignores case and weighs accents only after the letters: Eric sorts before
    // Éric, which sorts before the longer Erica, and Œdipe sorts as oe before Oscar. élise and
    // ÉLISE compare equal, so Id settles their order.
    const QStringList french = {u("andre"), u("André"), u("élise"), u("ÉLISE"), u("Eric"),
                                u("Éric"),  u("Erica"), u("Œdipe"), u("Oscar"), u("Zoé")};
    EXPECT_EQ(column(u("SELECT Name FROM PEOPLE ORDER BY Name, Id")), french);
    // The engine's own SQL, to force the index or keep it out: both must agree.
    auto native = [this](const QString& sql) {
        db::SqliteStatement statement = m_db.prepareNative(sql);
        QStringList values;
        while (statement.step())
            values << statement.textValue(0);
        return values;
    };
    EXPECT_EQ(native(u("SELECT Name FROM PEOPLE INDEXED BY PEOPLE_Name ORDER BY Name, Id")), french);
    EXPECT_EQ(native(u("SELECT Name FROM PEOPLE NOT INDEXED ORDER BY Name, Id")), french);
    const char* const conditions[] = {"Name = 'élise'",
                                      "Name = 'Eric'",
                                      "Name >= 'e' AND Name < 'f'",
                                      "Name > 'Éric'",
                                      "Name BETWEEN 'ANDRE' AND 'elise'",
                                      "Name IN ('ZOÉ', 'oscar')"};
    for (const char* condition : conditions) {
        const QString where = u(" WHERE ") + u(condition) + u(" ORDER BY Id");
        const QStringList indexed = native(u("SELECT Name FROM PEOPLE INDEXED BY PEOPLE_Name") + where);
        EXPECT_EQ(indexed, native(u("SELECT Name FROM PEOPLE NOT INDEXED") + where)) << condition;
        // Checking that the result is not empty keeps a condition from passing just because both
        // ways find nothing.
        EXPECT_FALSE(indexed.isEmpty()) << condition;
    }
    EXPECT_EQ(column(u("SELECT Name FROM PEOPLE WHERE Name='ÉLISE' ORDER BY Id")),
              QStringList({u("élise"), u("ÉLISE")}));
    // Name > 'Éric' AND Name < 'Œdipe' keeps only Erica: Eric and Éric are not above Éric, and
    // Oscar and Zoé come after Œdipe.
    EXPECT_EQ(column(u("SELECT Name FROM PEOPLE WHERE Name > 'Éric' AND Name < 'Œdipe' ORDER BY Id")),
              QStringList({u("Erica")}));
    // integrity_check compares each index with its table, so an index stored in an order its
    // collation disagrees with would show here.
    EXPECT_EQ(scalar(u("PRAGMA integrity_check")), u("ok"));
}

TEST_F(JetEngineTest, DistinctAndGroupByFoldCaseAndExpressionsSortTheFrenchWay) {
    addPeople(m_db);
    // LIKE 'él%' finds élise and ÉLISE, and DISTINCT folds them to one row. Of the ten names only
    // that pair merges, giving 9; Eric and Éric stay apart because accents count. HAVING Count(*)
    // > 1 finds that same single group of 2.
    EXPECT_EQ(column(u("SELECT DISTINCT Name FROM PEOPLE WHERE Name LIKE 'él%'")).size(), 1);
    EXPECT_EQ(scalar(u("SELECT Count(*) FROM (SELECT DISTINCT [Name] FROM [PEOPLE])")), u("9"));
    EXPECT_EQ(column(u("SELECT Count(*) FROM PEOPLE GROUP BY Name HAVING Count(*) > 1")),
              QStringList({u("2")}));
    // An expression has no column to take the comparison from; the translation gives it the French one.
    EXPECT_EQ(
        column(u("SELECT Name FROM PEOPLE WHERE Name LIKE 'e%' OR Name LIKE 'é%' ORDER BY Name & '', Id")),
        QStringList({u("élise"), u("ÉLISE"), u("Eric"), u("Éric"), u("Erica")}));
    // 'x' & Name for Ids 1 to 3 (Zoé, élise, Erica), sorted descending with the explicit FRENCH
    // collation, puts élise after Erica, so é sorts with e.
    EXPECT_EQ(column(u("SELECT Name FROM PEOPLE WHERE Id < 4 ORDER BY 'x' & Name COLLATE FRENCH DESC")),
              QStringList({u("Zoé"), u("Erica"), u("élise")}));
}

TEST_F(JetEngineTest, LikeIgnoresCaseButNotAccents) {
    addPeople(m_db);
    struct Case {
        const char* pattern;
        const char* names;
    };
    // Accents count: 'É%' matches élise, Éric and ÉLISE but not Eric or Erica, while 'E%' matches
    // only the two unaccented names. 'œ%' matching Œdipe shows that œ and Œ differ only by case.
    const Case cases[] = {
        {"él%", "élise,ÉLISE"}, {"É%", "élise,Éric,ÉLISE"},
        {"E%", "Erica,Eric"},   {"%RIC%", "Erica,Éric,Eric"},
        {"_ric", "Éric,Eric"},  {"andr_", "andre,André"},
        {"œ%", "Œdipe"},        {"%", "Zoé,élise,Erica,Éric,Eric,ÉLISE,andre,André,Œdipe,Oscar"},
    };
    for (const Case& c : cases) {
        const QString sql =
            u("SELECT Name FROM PEOPLE WHERE Name LIKE '") + u(c.pattern) + u("' ORDER BY Id");
        EXPECT_EQ(column(sql).join(QLatin1Char(',')).toStdString(), c.names) << c.pattern;
    }
    // With ESCAPE '!', '!%' matches a literal percent sign, so '50%' matches and '500' does not.
    EXPECT_EQ(scalar(u("SELECT '50%' LIKE '50!%' ESCAPE '!'")), u("1"));
    EXPECT_EQ(scalar(u("SELECT '500' LIKE '50!%' ESCAPE '!'")), u("0"));
    EXPECT_EQ(scalar(u("SELECT 'ÉLISE' NOT LIKE 'él%'")), u("0"));
    // A Null operand gives Null, read back as "NULL".
    EXPECT_EQ(scalar(u("SELECT Null LIKE 'a'")), u("NULL"));
}

TEST_F(JetEngineTest, ContractNumbersMatchWithoutCaseThroughTheirIndex) {
    // CONTRACT is empty in the shipped copy, so these five rows take Ids 1 to 5 in this order.
    for (const char* number : {"n-001", "N-001", "é-1", "E-1", "N-002"})
        m_db.execute(u("INSERT INTO CONTRACT (Id_File, Title, NoContract) VALUES (3, 'c', '") + u(number) +
                     u("')"));
    // Runs the engine's own SQL with an index hint, so the NoContract index and a plain scan can
    // be set side by side.
    auto ids = [this](const char* hint) {
        db::SqliteStatement statement =
            m_db.prepareNative(u("SELECT Id FROM CONTRACT ") + u(hint) +
                               u(" WHERE Id_File=3 AND NoContract='N-001' ORDER BY Id"));
        QStringList values;
        while (statement.step())
            values << statement.textValue(0);
        return values;
    };
    // 'N-001' matches n-001 and N-001, Ids 1 and 2, through the index and without it alike.
    EXPECT_EQ(ids("INDEXED BY CONTRACT_NoContract"), QStringList({u("1"), u("2")}));
    EXPECT_EQ(ids("NOT INDEXED"), QStringList({u("1"), u("2")}));
    // 'É-1' matches é-1 but not E-1, since case is ignored and accents are not; Contract written
    // in another case still names the table.
    EXPECT_EQ(column(u("SELECT Id FROM Contract WHERE Id_File=3 AND NoContract='É-1'")),
              QStringList({u("3")}));
}
