// Jet's expressions on the engine: operators, dates, comparisons of text and Like, as Jet answers them.
#include "base/AppError.h"
#include "base/Clock.h"
#include "db/JetStatementsFixture.h"

#include <gtest/gtest.h>

// Jet's answers, with the French settings of the users, on the fixture's contracts (Alarm 3, 0, 1, 2 in
// dossier 3; AnnualCost 1200.5, 300, Null, 50).
TEST_F(JetStatementsTest, ArithmeticFollowsJetsOperatorsPrecedenceAndTypes) {
    // Each case pairs a statement with its expected answer, where | separates the columns of a row
    // and , separates rows. The Where clauses pick contracts by Alarm: Alarm + 1 = 2 needs Alarm
    // 1, so only contract 3; Alarm / 2 = 1.5 needs Alarm 3, contract 1; Alarm Mod 2 = 1 keeps
    // Alarms 3 and 1, contracts 1 and 3.
    struct Case {
        const char* sql;
        const char* rows;
    };
    const Case cases[] = {
        // + joins two texts, adds numbers (a number in a text counts), and Null wins
        {"SELECT Title + ' (avenant)' FROM CONTRACT WHERE Id=1", "Bail commercial (avenant)"},
        {"SELECT NoContract + '-' + Title FROM CONTRACT WHERE Id=2", "n-002-Assurance été"},
        {"SELECT Title + Null, AnnualCost + Null, Null + 1 FROM CONTRACT WHERE Id=1", "NULL|NULL|NULL"},
        {"SELECT '12' + '3', '12' + 3, Alarm + '1,5', Alarm + 1 FROM CONTRACT WHERE Id=1", "123|15|4.5|4"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Alarm + 1 = 2", "3"},
        // / always divides exactly, \ divides whole numbers (rounded first, halves to even), Mod keeps the
        // dividend's sign, ^ raises
        {"SELECT Alarm / 2, 36 / 24, 6 / 3 FROM CONTRACT WHERE Id=1", "1.5|1.5|2.0"},
        {"SELECT 7 \\ 2, -7 \\ 2, 7.5 \\ 2, 6.5 \\ 2, '7,5' \\ 2", "3|-3|4|3|4"},
        {"SELECT 7 Mod 3, -7 Mod 3, 7.5 Mod 2, 7 Mod -3", "1|-1|0|1"},
        {"SELECT 2 ^ 10, 2 ^ -1, 2 ^ 3 ^ 2", "1024.0|0.5|64.0"},
        {"SELECT AnnualCost / 2, AnnualCost \\ 2, AnnualCost Mod 2, AnnualCost ^ 2 FROM CONTRACT WHERE Id=3",
         "NULL|NULL|NULL|NULL"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Alarm / 2 = 1.5", "1"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Alarm Mod 2 = 1 ORDER BY Id", "1,3"},
        // precedence: ^, then negation, * and /, \, Mod, + and -, &
        {"SELECT -2 ^ 2, 1 + 2 * 3 ^ 2, 2 * 5 Mod 3, 5 Mod 3 * 2, 7 \\ 2 * 2, 2 + 3 \\ 2, 10 - 7 Mod 4",
         "-4.0|19.0|1|5|1|3|7"},
        {"SELECT 1 + 2 & 3 + 4, 5--1, 3 - -2", "37|6|5"},
    };
    // Each case has its own try, so an AppError from one statement is reported with its text and
    // the remaining cases still run.
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.rows) << c.sql;
        } catch (const base::AppError& error) {
            ADD_FAILURE() << c.sql << "\n" << error.text().toStdString();
        }
    }
}

TEST_F(JetStatementsTest, ArithmeticThatJetRefusesFailsWithItsMessageAndWritesNothing) {
    struct Case {
        const char* sql;
        const char* part;
    };
    const Case cases[] = {
        {"SELECT Title + 1 FROM CONTRACT WHERE Id=1", "« Bail commercial » n'est pas un nombre"},
        {"SELECT Alarm / 0 FROM CONTRACT WHERE Id=1", "Division par zéro"},
        {"SELECT 5 \\ 0.4", "Division par zéro"},
        {"SELECT 5 Mod 0", "Division par zéro"},
        {"SELECT 0 / 0", "Dépassement de capacité"},
        {"SELECT (-8) ^ 0.5", "Argument ou appel de procédure incorrect"},
        {"SELECT 10 ^ 400", "Dépassement de capacité"},
        // a date whose type the statement does not tell is never taken for a number
        {"SELECT X + 1 FROM (SELECT Date_Term AS X FROM CONTRACT WHERE Id=1)",
         "« 2008-06-30 » n'est pas un nombre"},
        {"SELECT Date_Term - 'x' FROM CONTRACT WHERE Id=1", "« x » n'est pas un nombre"},
        // the first contract is changed before the second fails: the statement leaves both as they were
        {"UPDATE CONTRACT SET Alarm = Alarm + IIf(Id = 2, Title, 10) WHERE Id_File=3",
         "« Assurance été » n'est pas un nombre"},
    };
    for (const Case& c : cases) {
        try {
            m_db.execute(QString::fromUtf8(c.sql));
            // Reached only when execute returned without throwing.
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const base::AppError& error) {
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.part)))
                << c.sql << ": " << error.text().toStdString();
        }
    }
    // The Alarms still read 3,0,1,2, so the failed UPDATE did not keep contract 1's new value of
    // 13.
    EXPECT_EQ(rows(QStringLiteral("SELECT Alarm FROM CONTRACT WHERE Id_File=3 ORDER BY Id")), "3,0,1,2");
}

TEST_F(JetStatementsTest, PlusInAnUpdateAppendsToTheTitles) {
    // Alarm > 1 selects contracts 1 (Alarm 3) and 4 (Alarm 2), so execute reports 2 changed rows
    // and only those titles gain the suffix.
    EXPECT_EQ(m_db.execute(QStringLiteral(
                  "UPDATE CONTRACT SET Title = Title + ' (avenant)' WHERE Id_File=3 AND Alarm > 1")),
              2);
    EXPECT_EQ(rows(QStringLiteral("SELECT Title FROM CONTRACT WHERE Id_File=3 ORDER BY Id")),
              "Bail commercial (avenant),Assurance été,élagage,Immobilier de l'Est (avenant)");
}

TEST_F(JetStatementsTest, LikeTakesCharacterListsRangesAndBracketedWildcards) {
    struct Case {
        const char* sql;
        const char* rows;
    };
    // A bracketed list matches one character, ! negates it and a range is inclusive; Not Like
    // '[!a-b]%' keeping 1 and 2 shows that ranges ignore case. Inside brackets %, _ and [ stand
    // for themselves, so '[[]Archive]%' needs a literal [, and the lone ] after it is an ordinary
    // character.
    const Case cases[] = {
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Title Like '[A-B]%' ORDER BY Id", "1,2"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Title Like '[!A-B]%' ORDER BY Id", "3,4"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Title Not Like '[!a-b]%' ORDER BY Id", "1,2"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND NoContract Like 'N-00[13]' ORDER BY Id", "1,3"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND State Like '[!S]%' ORDER BY Id", "2,4"},
        {"SELECT '100% sûr' Like '100[%]%', '1000' Like '100[%]%'", "1|0"},
        {"SELECT 'Frais_divers' Like 'Frais[_]divers', 'Frais divers' Like 'Frais[_]divers'", "1|0"},
        {"SELECT '[Archive] 2007' Like '[[]Archive]%', 'Archive 2007' Like '[[]Archive]%'", "1|0"},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.rows) << c.sql;
        } catch (const base::AppError& error) {
            ADD_FAILURE() << c.sql << "\n" << error.text().toStdString();
        }
    }
    // An unclosed [ must be refused with a message that quotes the whole pattern.
    try {
        rows(QStringLiteral("SELECT Id FROM CONTRACT WHERE Title Like 'Bail [commercial%'"));
        ADD_FAILURE() << "an unclosed list was accepted";
    } catch (const base::AppError& error) {
        EXPECT_TRUE(
            error.text().contains(QString::fromUtf8("Modèle de recherche incorrect : un crochet « [ » n'est "
                                                    "pas fermé dans « Bail [commercial% »")))
            << error.text().toStdString();
    }
}

// Locations of dossier 3: Paris, Lyon, PARIS and an empty one; states SIGNE, PROJET, SIGNE, ARCHIVE.
TEST_F(JetStatementsTest, EveryTextComparisonIgnoresCaseNotOnlyThoseOfAColumn) {
    // In the grouped cases Par and PAR fold together: DISTINCT gives Par, Lyo and the empty value,
    // 3 rows; the UNION of contracts 1 and 3 gives 1 row; GROUP BY counts 1, 1 and 2, ordered by
    // count.
    struct Case {
        const char* sql;
        const char* rows;
    };
    // Left(Location,3)='par' matches Paris and PARIS, and Left(Location,1) > 'm' keeps P but not
    // L. IIf(Alarm > 1, ...) yields State only for contracts 1 and 4, and only contract 1's SIGNE
    // equals 'signe'. UCase(Title)=LCase(Title) holds on all four, because results of functions
    // compare without case too.
    const Case cases[] = {
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Left(Location,3)='par' ORDER BY Id", "1,3"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Nz(Location,'')='lyon' ORDER BY Id", "2"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND IIf(Alarm > 1, State, 'x')='signe' ORDER BY Id", "1"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Trim(Title)='BAIL COMMERCIAL' ORDER BY Id", "1"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND UCase(Title)=LCase(Title) ORDER BY Id", "1,2,3,4"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Location & ''='paris' ORDER BY Id", "1,3"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Left(State,1) In ('s','p') ORDER BY Id", "1,2,3"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Left(State,1) Not In ('s','p') ORDER BY Id", "4"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Left(Title,1) Between 'a' And 'b' ORDER BY Id", "1,2"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Left(Location,1) > 'm' ORDER BY Id", "1,3"},
        {"SELECT 'abc' = 'ABC', 'abc' < 'ABD', 'élan' = 'ÉLAN'", "1|1|1"},
        // DISTINCT, UNION and a query around a subquery compare the same way
        {"SELECT Count(*) FROM (SELECT DISTINCT Left(Location,3) FROM CONTRACT WHERE Id_File=3)", "3"},
        {"SELECT Count(*) FROM (SELECT Left(Location,3) FROM CONTRACT WHERE Id=1 UNION SELECT "
         "Left(Location,3) "
         "FROM CONTRACT WHERE Id=3)",
         "1"},
        {"SELECT Count(*) FROM (SELECT UCase(Location) AS L FROM CONTRACT WHERE Id_File=3) WHERE L='paris'",
         "2"},
        {"SELECT Count(*) FROM CONTRACT WHERE Id_File=3 GROUP BY Left(Location,3) ORDER BY 1", "1,1,2"},
        // numbers stay numbers
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Len(Title) = 15 AND Alarm + 0 > 2", "1"},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.rows) << c.sql;
        } catch (const base::AppError& error) {
            ADD_FAILURE() << c.sql << "\n" << error.text().toStdString();
        }
    }
    // A select item keeps the name the engine gives it without the rule.
    db::SqliteStatement statement =
        m_db.prepare(QStringLiteral("SELECT DISTINCT UCase(State), Left(Title,2) AS T FROM CONTRACT"));
    // The translated call shows in the engine's column name as jet_ucase(State), while an alias is
    // kept as written.
    EXPECT_EQ(statement.columnName(0), QStringLiteral("jet_ucase(State)"));
    EXPECT_EQ(statement.columnName(1), QStringLiteral("T"));
}

// Terms of the fixture: 30/06/2008, 15/01/2009, 25/03/2007 and none in dossier 3, 01/01/2008 in dossier 4;
// one event on 01/04/2007 for the first contract. The columns' types come from the database.
TEST_F(JetStatementsTest, DatesAreNumbersOfDaysInArithmetic) {
    // With the clock fixed, Date() - #1/1/2007# counts 31 + 28 + 24 = 83 days, and Now() + 0.5
    // adds twelve hours.
    base::clock::setFixed(QDateTime(QDate(2007, 3, 25), QTime(10, 20, 30)));
    struct Case {
        const char* sql;
        const char* rows;
    };
    // Date_Term - #1/1/2008# for 30/06/2008 counts 31+29+31+30+31+29 = 181 days of the leap year,
    // and the event of 01/04/2007 minus 30/06/2008 is -456. 39448 is the day number of 01/01/2008,
    // as CDbl(#1/1/2008#) shows, so comparing with it acts like the literal. Date_Term - 365 >
    // #1/1/2008# keeps only 15/01/2009, since 16/01/2008 is later but 01/07/2007 is not.
    const Case cases[] = {
        {"SELECT Date() + 30, Now() - 7, Now() + 0.5, Date() - #1/1/2007#",
         "2007-04-24|2007-03-18 10:20:30|2007-03-25 22:20:30|83"},
        {"SELECT Date_Term + 1, Date_Term - 30, 1 + Date_Term, Date_Term + '1,5' FROM CONTRACT WHERE Id=1",
         "2008-07-01|2008-05-31|2008-07-01|2008-07-01 12:00:00"},
        {"SELECT Date_Term - #1/1/2008#, Date_Term - Date_Term FROM CONTRACT WHERE Id=1", "181|0"},
        {"SELECT C.Date_Term + 1 FROM CONTRACT AS C WHERE C.Id=1", "2008-07-01"},
        {"SELECT [C].[Date_Term] - 1 FROM [CONTRACT] C WHERE [C].[Id]=1", "2008-06-29"},
        {"SELECT EVENT.DateEvent - CONTRACT.Date_Term FROM CONTRACT INNER JOIN EVENT ON EVENT.Id_Ref = "
         "CONTRACT.Id",
         "-456"},
        {"SELECT Max(Date_Term) + 1 FROM CONTRACT WHERE Id_File=3", "2009-01-16"},
        {"SELECT Date_Term + 1, Date_Term - Null FROM CONTRACT WHERE Id=4", "NULL|NULL"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Date_Term > #1/1/2008# + 30 ORDER BY Id", "1,2"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Date_Term - 365 > #1/1/2008# ORDER BY Id", "2"},
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND Date_Term > 39448 ORDER BY Id", "1,2"},
        {"SELECT Int(#3/25/2007 10:20:00#), Fix(Now()), CDbl(#1/1/2008#), CLng(Date_Term), CDate(45000) FROM "
         "CONTRACT WHERE Id=5",
         "2007-03-25|2007-03-25|39448.0|39448|2023-03-15"},
        // numbers of the schema stay the engine's own arithmetic
        {"SELECT AnnualCost + 1, Alarm * 2 FROM CONTRACT WHERE Id=1", "1201.5|6"},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.rows) << c.sql;
        } catch (const base::AppError& error) {
            ADD_FAILURE() << c.sql << "\n" << error.text().toStdString();
        }
    }
    // All four rows of dossier 3 count as changed, the one without a term included, and that one
    // stays NULL. 25/03/2007 + 365 lands on 24/03/2008 because the span crosses 29/02/2008.
    EXPECT_EQ(m_db.execute(QStringLiteral("UPDATE CONTRACT SET Date_Term = Date_Term + 365 WHERE Id_File=3")),
              4);
    EXPECT_EQ(rows(QStringLiteral("SELECT Date_Term FROM CONTRACT WHERE Id_File=3 ORDER BY Id")),
              "2009-06-30,2010-01-15,2008-03-24,NULL");
    // A column added afterwards is known by its type at once.
    m_db.execute(QStringLiteral("ALTER TABLE CONTRACT ADD COLUMN Date_Review DATETIME"));
    m_db.execute(QStringLiteral("UPDATE CONTRACT SET Date_Review = #1/1/2020# WHERE Id=1"));
    // A date rather than a count of days shows that the arithmetic saw the DATETIME type.
    EXPECT_EQ(rows(QStringLiteral("SELECT Date_Review + 1 FROM CONTRACT WHERE Id=1")), "2020-01-02");
}
