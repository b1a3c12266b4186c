// Values crossing between text, dates and numbers as Jet converts them for a French user: written by a
// statement into a column, and read back as text.
#include "base/AppError.h"
#include "db/JetStatementsFixture.h"

#include <gtest/gtest.h>

namespace {

// A statement and the text rows() gives for its result: columns joined by |, rows by commas, NULL
// for a null.
struct Case {
    const char* sql;
    const char* rows;
};

} // namespace

// Contract 1: Date_Term 30/06/2008, AnnualCost 1200.5; contract 3: no AnnualCost.
TEST_F(JetStatementsTest, TextWrittenIntoDateAndNumberColumnsIsReadAsTheUserWroteIt) {
    // The cases build on the row the previous one left, so they must run in order. ' 12 ' is
    // trimmed to 12. Both halves round to the even integer: '2,5' into Alarm gives 2, and 3.5 into
    // Length gives 4. '12/31/2026' can only be month-first, and 45000 into a date column is a day
    // number, read as 2023-03-15.
    const Case cases[] = {
        {"INSERT INTO CONTRACT (Id, Id_File, Title, Date_Term, AnnualCost, Length, Alarm) VALUES (10, 3, "
         "'Neuf', "
         "'09/12/2026', '1234,5', ' 12 ', '2,5')",
         "2026-12-09|1234.5|12|2"},
        // a date that cannot be day-first is month-first; a time is kept; a day number is a date
        {"UPDATE CONTRACT SET Date_Term = '12/31/2026', AnnualCost = '1 250,75' WHERE Id = 10",
         "2026-12-31|1250.75|12|2"},
        {"UPDATE CONTRACT SET Date_Term = '1/2/2027 14:30', Length = 3.5 WHERE Id = 10",
         "2027-02-01 14:30:00|1250.75|4|2"},
        {"UPDATE CONTRACT SET Date_Term = 45000, AnnualCost = Null WHERE Id = 10", "2023-03-15|NULL|4|2"},
    };
    for (const Case& c : cases) {
        try {
            m_db.execute(QString::fromUtf8(c.sql));
            EXPECT_EQ(rows("SELECT Date_Term, AnnualCost, Length, Alarm FROM CONTRACT WHERE Id = 10"), c.rows)
                << c.sql;
        } catch (const base::AppError& error) {
            ADD_FAILURE() << c.sql << "\n" << error.text().toStdString();
        }
    }
    // Values an INSERT takes from a query are converted alike.
    m_db.execute(
        QStringLiteral("INSERT INTO CONTRACT (Id, Id_File, Date_Term, AnnualCost, Title) SELECT 11, 9, "
                       "'01/02/2030', '12,5', Name & ' ' & Date_Term FROM PEOPLE, CONTRACT WHERE "
                       "PEOPLE.Id = 2 AND CONTRACT.Id = 1"));
    // Date_Term joined with & turns into the French day-first text, not the stored ISO form,
    // before landing in Title.
    EXPECT_EQ(rows("SELECT Date_Term, AnnualCost, Title FROM CONTRACT WHERE Id = 11"),
              "2030-02-01|12.5|Dupont 30/06/2008");
    // A number written into a text column reads as the user reads it; a date into a number is its day number.
    m_db.execute(
        QStringLiteral("UPDATE CONTRACT SET NoContract = AnnualCost / 4, Alarm = Date_Term WHERE Id = 1"));
    // 1200.5 / 4 = 300.125 goes into the text column NoContract with a comma decimal mark;
    // 30/06/2008 goes into the number Alarm as its day number 39629.
    EXPECT_EQ(rows("SELECT NoContract, Alarm FROM CONTRACT WHERE Id = 1"), "300,125|39629");
}

// With no column list, each value is converted for the column at its position, whether it comes
// from VALUES or from SELECT. '05/03/2013' is read day-first, the literal #3/6/2013# month-first,
// and '1234,5' becomes 1234.5. The third insert is refused, and the count shows it left no row.
TEST_F(JetStatementsTest, AnInsertThatNamesNoColumnsConvertsEachValueForItsOwn) {
    m_db.execute(
        QStringLiteral("CREATE TABLE Echeances (Id COUNTER, Libelle TEXT(10), Le DATETIME, Montant DOUBLE)"));
    m_db.execute(QStringLiteral("INSERT INTO Echeances VALUES (1, 'Loyer', '05/03/2013', '1234,5')"));
    m_db.execute(QStringLiteral("INSERT INTO [Echeances] SELECT 2, 'Assurance', #3/6/2013#, AnnualCost FROM "
                                "CONTRACT WHERE Id = 1"));
    EXPECT_EQ(rows("SELECT * FROM Echeances ORDER BY Id"),
              "1|Loyer|2013-03-05|1234.5,2|Assurance|2013-03-06|1200.5");
    EXPECT_THROW(m_db.execute(QStringLiteral("INSERT INTO Echeances VALUES (3, 'Taxe foncière', Null, 10)")),
                 base::AppError);
    EXPECT_EQ(rows("SELECT Count(*) FROM Echeances"), "2");
}

// Contracts 1 and 5 are yes, 2 to 4 no; contract 1 has Alarm 3, contract 2 AnnualCost 300.
TEST_F(JetStatementsTest, AnyNonZeroWrittenIntoAYesNoColumnIsStoredAsMinusOne) {
    // Traced from the data in the comment above: AnnualCost 300 > 100 is true, so -1. A fraction
    // such as Alarm / 4 still counts as non-zero. The texts 'Non' and '0' mean no and 'vrai' yes,
    // and Alarm - 3 is 0 for contract 1, so no.
    const struct {
        const char* sql;
        int id;
        const char* stored;
    } cases[] = {
        {"UPDATE CONTRACT SET TacitRenewal = 1 WHERE Id = 2", 2, "-1"},
        {"UPDATE CONTRACT SET TacitRenewal = 0 WHERE Id = 2", 2, "0"},
        {"UPDATE CONTRACT SET TacitRenewal = (AnnualCost > 100) WHERE Id = 2", 2, "-1"},
        {"UPDATE CONTRACT SET TacitRenewal = Alarm / 4 WHERE Id = 3", 3, "-1"},
        {"UPDATE CONTRACT SET TacitRenewal = 'Non' WHERE Id = 3", 3, "0"},
        {"UPDATE CONTRACT SET TacitRenewal = 'vrai' WHERE Id = 4", 4, "-1"},
        {"UPDATE CONTRACT SET TacitRenewal = '0' WHERE Id = 4", 4, "0"},
        {"INSERT INTO CONTRACT (Id, Id_File, Title, TacitRenewal) VALUES (10, 3, 'Neuf', 1)", 10, "-1"},
        {"INSERT INTO CONTRACT (Id, Id_File, Title, TacitRenewal) SELECT 11, 3, 'Copie', Alarm FROM CONTRACT "
         "WHERE Id = 1",
         11, "-1"},
        {"INSERT INTO CONTRACT (Id, Id_File, Title, TacitRenewal) SELECT 12, 3, 'Copie', Alarm - 3 FROM "
         "CONTRACT WHERE Id = 1",
         12, "0"},
    };
    for (const auto& c : cases) {
        try {
            m_db.execute(QString::fromUtf8(c.sql));
            EXPECT_EQ(rows(QStringLiteral("SELECT TacitRenewal FROM CONTRACT WHERE Id = %1").arg(c.id)),
                      c.stored)
                << c.sql;
        } catch (const base::AppError& error) {
            ADD_FAILURE() << c.sql << "\n" << error.text().toStdString();
        }
    }
    // Contract 1 was yes already, 2 ends yes after its third case, 3 and 4 end no, 10 and 11 were
    // inserted yes, and 12 no.
    EXPECT_EQ(rows("SELECT Id FROM CONTRACT WHERE Id_File = 3 AND TacitRenewal = -1 ORDER BY Id"),
              "1,2,10,11");
    // A column changed to yes/no keeps yes as -1 too.
    m_db.execute(QStringLiteral("ALTER TABLE CONTRACT ALTER COLUMN Alarm BIT"));
    EXPECT_EQ(rows("SELECT Alarm FROM CONTRACT WHERE Id <= 5 ORDER BY Id"), "-1,0,-1,-1,-1");
}

// Every failing statement must leave the table as it was, even one that fails on a later row: the
// IIf case would set contract 1 to 5 before reaching contract 2. Title's 135 characters are the 15
// of 'Bail commercial' plus 120 spaces, against 128 allowed.
TEST_F(JetStatementsTest, AValueItsColumnCannotHoldIsRefusedNamingTheColumnAndNothingIsWritten) {
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"INSERT INTO CONTRACT (Id_File, Title, Date_Term) VALUES (3, 'Neuf', 'hier')",
         "Type de données incompatible dans le champ « Date_Term » : « hier » n'est pas une date."},
        {"INSERT INTO CONTRACT (Id_File, Title, Date_Term) VALUES (3, 'Neuf', '31/02/2026')",
         "« 31/02/2026 » n'est pas une date."},
        {"INSERT INTO CONTRACT (Id_File, Date_Term) SELECT 3, NickName FROM PEOPLE ORDER BY Id",
         "Type de données incompatible dans le champ « Date_Term » : « EM » n'est pas une date."},
        {"INSERT INTO CONTRACT (Id_File, AnnualCost) VALUES (3, '')",
         "Type de données incompatible dans le champ « AnnualCost » : «  » n'est pas un nombre."},
        // the first contract is changed before the second fails: the statement leaves both as they were
        {"UPDATE CONTRACT SET AnnualCost = IIf(Id = 2, 'beaucoup', 5) WHERE Id_File = 3",
         "« beaucoup » n'est pas un nombre."},
        {"UPDATE CONTRACT SET TacitRenewal = 'peut-être' WHERE Id = 2",
         "Type de données incompatible dans le champ « TacitRenewal » : « peut-être » n'est pas une valeur "
         "Oui/Non."},
        {"UPDATE CONTRACT SET Alarm = 3000000000 WHERE Id_File = 3",
         "Dépassement de capacité du champ numérique « Alarm » : 3000000000 n'est pas entre -2147483648 et "
         "2147483647."},
        {"UPDATE CONTRACT SET Title = Title & Space(120) WHERE Id = 1",
         "Le champ « Title » est trop petit pour accepter la quantité de données que vous essayez d'ajouter "
         ": "
         "135 caractères pour 128 au plus."},
        {"UPDATE CONTRACT SET NoContract = NoContract & Space(124) WHERE Id = 4",
         "Le champ « NoContract » est trop petit"},
    };
    // A snapshot of every row and column, compared once all the refused statements have run.
    const std::string before = rows("SELECT * FROM CONTRACT ORDER BY Id");
    for (const auto& c : cases) {
        try {
            m_db.execute(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const base::AppError& error) {
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.message)))
                << c.sql << ": " << error.text().toStdString();
        }
    }
    // Equality shows that none of the failed statements left any change behind.
    EXPECT_EQ(rows("SELECT * FROM CONTRACT ORDER BY Id"), before);
    // Exactly the declared size is accepted.
    EXPECT_EQ(m_db.execute(QStringLiteral("UPDATE CONTRACT SET NoContract = Space(128) WHERE Id = 4")), 1);
}

// A date joined with & reads day-first, a number with a comma decimal mark, and a Null as nothing,
// so contract 3's text ends in a space. The sum 1200.5 + 300 + 50 = 1550.5, divided by 4, gives
// 387,625. LIKE on a date or number matches against that same text, and contract 3's Null cost
// matches neither Like nor Not Like.
TEST_F(JetStatementsTest, DatesAndNumbersReadAsTextAsAFrenchUserReadsThem) {
    const Case cases[] = {
        {"SELECT 'Echéance : ' & Date_Term, AnnualCost & ' €' FROM CONTRACT WHERE Id = 1",
         "Echéance : 30/06/2008|1200,5 €"},
        {"SELECT Title & ' ' & Date_Term & ' ' & AnnualCost FROM CONTRACT WHERE Id = 3",
         "élagage 25/03/2007 "},
        {"SELECT 'Total : ' & Sum(AnnualCost) / 4 FROM CONTRACT WHERE Id_File = 3", "Total : 387,625"},
        {"SELECT Id FROM CONTRACT WHERE Id_File = 3 AND Date_Term Like '%/2008' ORDER BY Id", "1"},
        {"SELECT Id FROM CONTRACT WHERE Id_File = 3 AND Date_Term Like '25/03/%' ORDER BY Id", "3"},
        {"SELECT Id FROM CONTRACT WHERE Id_File = 3 AND AnnualCost Like '%,5' ORDER BY Id", "1"},
        {"SELECT Id FROM CONTRACT WHERE Id_File = 3 AND AnnualCost Not Like '3%' ORDER BY Id", "1,4"},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.rows) << c.sql;
        } catch (const base::AppError& error) {
            ADD_FAILURE() << c.sql << "\n" << error.text().toStdString();
        }
    }
}
