// Whole queries as Jet answers them: its aggregates, TOP with its ties and percentages, Between whichever
// way round its bounds come.
#include "base/AppError.h"
#include "db/JetStatementsFixture.h"

#include <gtest/gtest.h>

// Dossier 3: Alarm 3, 0, 1, 2; AnnualCost 1200.5, 300, Null, 50; states SIGNE, PROJET, SIGNE, ARCHIVE;
// locations Paris, Lyon, PARIS and an empty one. Contract 5 (dossier 4) is SIGNE too.
TEST_F(JetStatementsTest, AggregatesTopAndBetweenGiveJetsRows) {
    // Each case is a Jet query and the rows it must give, in rows()'s form. Dossier 3's Alarm is
    // 3, 0, 1, 2: the mean is 1.5 and the squared gaps sum to 5, so VarP = 5/4 = 1.25, Var = 5/3 ≈
    // 1.6667, StDevP ≈ 1.118 and StDev ≈ 1.291.
    struct Case {
        const char* sql;
        const char* rows;
    };
    // Dossier 4 has a single cost, so the sample forms give NULL and StDevP gives 0.0. Grouped by
    // state, each group holds one non-Null cost, because SIGNE's other cost is Null. First and
    // Last over costs 1200.5, 300, Null give 1200.5 and that Null.
    const Case cases[] = {
        // spread of a sample and of a whole population; Nulls left out
        {"SELECT Round(StDev(Alarm), 4), Round(StDevP(Alarm), 4), Round(Var(Alarm), 4), VarP(Alarm) FROM "
         "CONTRACT WHERE Id_File = 3",
         "1.291|1.118|1.6667|1.25"},
        {"SELECT StDev(AnnualCost), StDevP(AnnualCost), Var(AnnualCost) FROM CONTRACT WHERE Id_File = 4",
         "NULL|0.0|NULL"},
        {"SELECT Count(*), StDev(Alarm) FROM CONTRACT WHERE Id_File = 99", "0|NULL"},
        {"SELECT State, Round(VarP(AnnualCost), 2) FROM CONTRACT WHERE Id_File = 3 GROUP BY State ORDER BY "
         "State",
         "ARCHIVE|0.0,PROJET|0.0,SIGNE|0.0"},
        // First and Last keep a Null they meet
        {"SELECT First(AnnualCost), Last(AnnualCost), First(Title) FROM CONTRACT WHERE Id IN (1, 2, 3)",
         "1200.5|NULL|Bail commercial"},
        // TOP n keeps the rows tied with the n-th; PERCENT rounds up
        {"SELECT TOP 2 State FROM CONTRACT WHERE Id_File = 3 ORDER BY State", "ARCHIVE,PROJET"},
        {"SELECT TOP 3 State FROM CONTRACT WHERE Id_File = 3 ORDER BY State", "ARCHIVE,PROJET,SIGNE,SIGNE"},
        {"SELECT Count(*) FROM (SELECT TOP 1 Location FROM CONTRACT WHERE Id_File = 3 ORDER BY Location "
         "DESC)",
         "2"},
        {"SELECT TOP 1 State, Count(*) AS N FROM CONTRACT GROUP BY State ORDER BY Count(*) DESC", "SIGNE|3"},
        {"SELECT TOP 3 Id FROM CONTRACT WHERE Id_File = 3", "1,2,3"},
        {"SELECT TOP 50 PERCENT Id FROM CONTRACT WHERE Id_File = 3 ORDER BY Id", "1,2"},
        {"SELECT TOP 30 PERCENT Id FROM CONTRACT WHERE Id_File = 3 ORDER BY Id DESC", "4,3"},
        {"SELECT TOP 25 PERCENT Id FROM CONTRACT WHERE Id_File = 3 ORDER BY Id", "1"},
        {"SELECT TOP 25 PERCENT State FROM CONTRACT ORDER BY State DESC", "SIGNE,SIGNE,SIGNE"},
        // the last contract of each state, through a TOP that reads the outer row
        {"SELECT Id FROM CONTRACT AS C WHERE Id_File = 3 AND Id = (SELECT TOP 1 D.Id FROM CONTRACT AS D "
         "WHERE "
         "D.Id_File = 3 AND D.State = C.State ORDER BY D.Id DESC) ORDER BY Id",
         "2,3,4"},
        // Between takes its bounds in either order
        {"SELECT Id FROM CONTRACT WHERE Id_File = 3 AND Alarm Between 2 And 1 ORDER BY Id", "3,4"},
        {"SELECT Id FROM CONTRACT WHERE Id_File = 3 AND Alarm Not Between 2 And 1 ORDER BY Id", "1,2"},
        {"SELECT Id FROM CONTRACT WHERE Id_File = 3 AND Date_Term Between #1/1/2009# And #1/1/2008#", "1"},
        {"SELECT Id FROM CONTRACT WHERE Id_File = 3 AND Alarm Between Id And 0 ORDER BY Id", "2,3,4"},
        {"SELECT Id FROM CONTRACT WHERE Id_File = 3 AND Title Between 'C' And 'a' ORDER BY Id", "1,2"},
        {"SELECT Id FROM CONTRACT WHERE Id_File = 3 AND Date_Term < #31/12/2007#", "3"},
    };
    // State sorted reads ARCHIVE, PROJET, SIGNE, SIGNE, so TOP 2 ends on an untied PROJET, while
    // TOP 3 ends on a SIGNE and takes its twin. Paris and PARIS tie for the top Location, so TOP 1
    // counts 2. For PERCENT over 4 rows, 30 % is 1.2, rounded up to 2. Over all 5 contracts, 25 %
    // is 1.25, which gives 2 rows and then the tied third SIGNE.
    for (const Case& c : cases) {
        // The correlated TOP gives each state its highest Id: SIGNE 3, PROJET 2, ARCHIVE 4.
        // Between with Id And 0 is taken row by row: contract 1 (Alarm 3, bounds 0 to 1) fails.
        // With 'C' And 'a', Bail and Assurance fall inside only because case is ignored.
        try {
            // Only contract 1's 30 June 2008 lies between the two dates. Contract 2's date is past
            // 1 January 2009, and contract 4's Null never matches. #31/12/2007# has no month 31,
            // so it reads as 31 December, and only contract 3 (March 2007) is earlier.
            EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.rows) << c.sql;
        } catch (const base::AppError& error) {
            // An engine error fails only its own query, named in the report, and the loop goes on
            // to the rest.
            ADD_FAILURE() << c.sql << "\n" << error.text().toStdString();
        }
    }
}

// Update scripts write through joins; the rows Jet would change are changed, and no others.
TEST_F(JetStatementsTest, WritesThroughJoinsChangeTheRowsJetChanges) {
    // A link to person 99, for whom PEOPLE has no row; the LEFT JOIN deletion below looks for
    // exactly this.
    m_db.execute(
        QStringLiteral("INSERT INTO L_PEOPLE (Id, Id_File, Id_Ref, Id_People, Category) VALUES (4, 3, 3, 99, "
                       "'Orphelin')"));
    // changed is the count execute() must return, and check is a query whose rows are compared
    // afterwards. The cases share one set of data in order: contract 4's Alarm of 7 from the first
    // case shows up in the third case's check.
    struct Case {
        const char* sql;
        int changed;
        const char* check;
        const char* rows;
    };
    // Link 2 (person 2, contract 1) gives contract 1 Preneur. 'élise%' matches 'ÉLISE Martin'
    // across case and accent, and person 1 is linked to contracts 1 and 2, whose Alarm goes from 3
    // to 13 and from 0 to 10. 'dossier b' finds profile 4, so contract 5 goes. The comma join
    // deletes only from L_PEOPLE: link 3, on the PROJET contract.
    const Case cases[] = {
        {"UPDATE CONTRACT SET CONTRACT.Title = 'Bail', [CONTRACT].[Alarm] = 7 WHERE CONTRACT.Id = 4", 1,
         "SELECT Title, Alarm FROM CONTRACT WHERE Id = 4", "Bail|7"},
        {"UPDATE CONTRACT INNER JOIN L_PEOPLE ON CONTRACT.Id = L_PEOPLE.Id_Ref SET CONTRACT.Location = "
         "L_PEOPLE.Category WHERE L_PEOPLE.Id_People = 2",
         1, "SELECT Id, Location FROM CONTRACT WHERE Id_File = 3 ORDER BY Id", "1|Preneur,2|Lyon,3|PARIS,4|"},
        {"UPDATE (CONTRACT AS C INNER JOIN L_PEOPLE AS L ON C.Id = L.Id_Ref) INNER JOIN PEOPLE AS P ON "
         "L.Id_People = P.Id SET C.NoContract = P.NickName, C.Alarm = C.Alarm + 10 WHERE P.Name Like "
         "'élise%'",
         2, "SELECT Id, NoContract, Alarm FROM CONTRACT WHERE Id_File = 3 ORDER BY Id",
         "1|EM|13,2|EM|10,3|N-003|1,4|N-004|7"},
        {"DELETE L_PEOPLE.* FROM L_PEOPLE LEFT JOIN PEOPLE ON L_PEOPLE.Id_People = PEOPLE.Id WHERE PEOPLE.Id "
         "Is "
         "Null",
         1, "SELECT Id FROM L_PEOPLE ORDER BY Id", "1,2,3"},
        {"DELETE C.* FROM CONTRACT AS C INNER JOIN PROFILES AS P ON C.Id_File = P.ID WHERE P.LoginName = "
         "'dossier b';",
         1, "SELECT Id FROM CONTRACT ORDER BY Id", "1,2,3,4"},
        {"DELETE * FROM L_PEOPLE, CONTRACT WHERE L_PEOPLE.Id_Ref = CONTRACT.Id AND CONTRACT.State = 'projet'",
         1, "SELECT Id FROM L_PEOPLE ORDER BY Id", "1,2"},
    };
    // Checking the data as well as the count means that changing the right number of wrong rows
    // still fails.
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(m_db.execute(QString::fromUtf8(c.sql)), c.changed) << c.sql;
            EXPECT_EQ(rows(QString::fromUtf8(c.check)), c.rows) << c.sql;
        } catch (const base::AppError& error) {
            ADD_FAILURE() << c.sql << "\n" << error.text().toStdString();
        }
    }
    // Through a LEFT JOIN every row of the left table changes, those without a match too.
    EXPECT_EQ(
        m_db.execute(QStringLiteral("UPDATE CONTRACT AS C LEFT JOIN L_COMPANY AS L ON C.Id = L.Id_Ref SET "
                                    "C.Location = L.Category, C.Alarm = Nz(L.Id, 0) WHERE C.Id_File = 3")),
        4);
    // Only L_COMPANY row 1 matches, on contract 2, which takes Assureur and the link's Id of 1.
    // Contracts 1, 3 and 4 take Null and Nz's 0.
    EXPECT_EQ(rows("SELECT Id, Location, Alarm FROM CONTRACT WHERE Id_File = 3 ORDER BY Id"),
              "1|NULL|0,2|Assureur|1,3|NULL|0,4|NULL|0");
    // The update must throw; reaching ADD_FAILURE means it was accepted.
    try {
        m_db.execute(
            QStringLiteral("UPDATE CONTRACT RIGHT JOIN L_PEOPLE ON CONTRACT.Id = L_PEOPLE.Id_Ref SET "
                           "CONTRACT.Location = L_PEOPLE.Category"));
        ADD_FAILURE() << "an update through a right join was accepted";
    } catch (const base::AppError& error) {
        EXPECT_TRUE(error.text().startsWith(
            QString::fromUtf8("La mise à jour à travers cette jointure externe n'est pas prise en charge")))
            << error.text().toStdString();
    }
    // The refused update changed nothing, so contract 2 still holds what the LEFT JOIN update gave
    // it.
    EXPECT_EQ(rows("SELECT Location FROM CONTRACT WHERE Id = 2"), "Assureur");
}

TEST_F(JetStatementsTest, ACrosstabGivesOneColumnPerValueOfItsPivot) {
    // GROUP BY gives the row headings, and each IN value gives a column in that order. Paris and
    // PARIS form one group of two SIGNE contracts, and the empty Location holds the ARCHIVE one. A
    // missing Count reads 0.
    const char* byState =
        "TRANSFORM Count(*) SELECT Location FROM CONTRACT WHERE Id_File = 3 GROUP BY Location "
        "ORDER BY Location PIVOT State IN ('SIGNE', 'PROJET', 'ARCHIVE');";
    EXPECT_EQ(rows(QString::fromUtf8(byState)), "|0|0|1,Lyon|0|1|0,Paris|2|0|0");
    // An empty Sum cell stays NULL. SIGNE's 2007 contract has a Null cost, and ARCHIVE's Null date
    // falls in no listed year.
    const char* byYear =
        "TRANSFORM Sum(AnnualCost) SELECT State, Count(*) AS N FROM CONTRACT WHERE Id_File = 3 "
        "GROUP BY State ORDER BY State PIVOT Year(Date_Term) IN (2007, 2008, 2009)";
    EXPECT_EQ(rows(QString::fromUtf8(byYear)),
              "ARCHIVE|1|NULL|NULL|NULL,PROJET|1|NULL|NULL|300.0,SIGNE|2|NULL|1200.5|NULL");
    // A prepared but unrun statement already has its column names: the SELECT's own, then each
    // pivot value as text.
    db::SqliteStatement statement = m_db.prepare(QString::fromUtf8(byYear));
    QStringList names;
    for (int i = 0; i < statement.columnCount(); ++i)
        names << statement.columnName(i);
    EXPECT_EQ(names.join(QLatin1Char('|')), "State|N|2007|2008|2009");
    // Without its list, the columns are the pivot's values, in order.
    const char* byAnyState =
        "TRANSFORM Count(*) SELECT Location FROM CONTRACT WHERE Id_File = 3 GROUP BY Location "
        "ORDER BY Location PIVOT State";
    // Sorted, the states give ARCHIVE, PROJET, SIGNE, so the empty Location's count now comes
    // first.
    EXPECT_EQ(rows(QString::fromUtf8(byAnyState)), "|1|0|0,Lyon|0|1|0,Paris|0|0|2");
}

// The declared type, comparison and key of each column of a table, as the engine holds them.
static std::string declaredColumns(db::SqliteConnection& db, const char* table) {
    db::SqliteStatement statement = db.prepareNative(
        QStringLiteral("SELECT name, type, pk FROM pragma_table_info('%1')").arg(QLatin1String(table)));
    QStringList columns;
    while (statement.step())
        columns << statement.textValue(0) + QLatin1Char(' ') + statement.textValue(1) +
                       (statement.intValue(2) ? QStringLiteral(" key") : QString());
    return columns.join(QLatin1Char(',')).toStdString();
}

TEST_F(JetStatementsTest, AlterColumnChangesTheTypeAndKeepsTheRowsTheRuleTheIndexesAndTheKeys) {
    // The number of the engine's indexes on CONTRACT, compared across the change.
    const auto indexes = [&] {
        return rows("SELECT Count(*) FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'CONTRACT'");
    };
    const std::string indexesBefore = indexes();
    const std::string before = rows("SELECT * FROM CONTRACT ORDER BY Id");
    // Values the new type cannot hold stop the change, which leaves the table as it was.
    for (const char* refused : {"ALTER TABLE CONTRACT ALTER COLUMN NoContract TEXT(3)",
                                "ALTER TABLE CONTRACT ALTER COLUMN Title DATETIME"}) {
        // 'N-001' needs five characters and no Title reads as a date, so each change must throw.
        // The whole table must then read back as before.
        EXPECT_THROW(m_db.execute(QString::fromUtf8(refused)), base::AppError) << refused;
        EXPECT_EQ(rows("SELECT * FROM CONTRACT ORDER BY Id"), before);
    }
    // Once contract 5 is gone, 4 is the highest key in the table, yet the insert at the end gets
    // 6.
    m_db.execute(QStringLiteral("DELETE FROM CONTRACT WHERE Id = 5"));
    // NOT NULL is accepted because contract 4's Location is an empty string, not Null.
    m_db.execute(QStringLiteral("ALTER TABLE [CONTRACT] ALTER COLUMN [Location] TEXT(20) NOT NULL"));
    m_db.execute(QStringLiteral("ALTER TABLE CONTRACT ALTER AnnualCost INTEGER"));
    // As INTEGER, 1200.5 reads back as 1200, and the Null stays Null.
    EXPECT_EQ(rows("SELECT Id, Location, AnnualCost FROM CONTRACT ORDER BY Id"),
              "1|Paris|1200,2|Lyon|300,3|PARIS|NULL,4||50");
    // Paris and PARIS both still match 'paris': the column keeps its case-blind comparison.
    EXPECT_EQ(rows("SELECT Count(*) FROM CONTRACT WHERE Location = 'paris'"), "2");
    EXPECT_EQ(indexes(), indexesBefore);
    EXPECT_THROW(m_db.execute(QStringLiteral("UPDATE CONTRACT SET Location = Null WHERE Id = 1")),
                 base::AppError);
    // The key of the deleted contract is not given again.
    m_db.execute(
        QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, Location) VALUES (3, 'Neuf', 'Nice')"));
    EXPECT_EQ(rows("SELECT Max(Id) FROM CONTRACT"), "6");
}

TEST_F(JetStatementsTest, SelectIntoMakesATableWithTheTypesRuleAndKeyOfWhatItCopies) {
    // The four dossier-3 contracts are copied.
    EXPECT_EQ(
        m_db.execute(QStringLiteral("SELECT * INTO [Copie des contrats] FROM CONTRACT WHERE Id_File = 3")),
        4);
    const std::string contract = declaredColumns(m_db, "CONTRACT");
    EXPECT_EQ(declaredColumns(m_db, "Copie des contrats"), contract);
    // The copy compares Location without case, and its key goes on from the copied 1 to 4, giving
    // 5.
    EXPECT_EQ(rows("SELECT Count(*) FROM [Copie des contrats] WHERE Location = 'paris'"), "2");
    m_db.execute(QStringLiteral("INSERT INTO [Copie des contrats] (Title) VALUES ('Neuf')"));
    EXPECT_EQ(rows("SELECT Max(Id) FROM [Copie des contrats]"), "5");

    m_db.execute(
        QStringLiteral("SELECT Id, Title AS Nom, AnnualCost * 2 AS Montant, Date_Term + 1, Left(Title, 3) "
                       "INTO Liste FROM CONTRACT WHERE Id_File = 3 ORDER BY Id"));
    // A renamed column keeps its source's type, AnnualCost * 2 becomes DOUBLE, a date plus 1 stays
    // DATETIME, and Left() gives TEXT(255). Here the unnamed fourth and fifth columns are called
    // Expr1003 and Expr1004.
    EXPECT_EQ(declaredColumns(m_db, "Liste"),
              "Id INTEGER key,Nom TEXT(128),Montant DOUBLE,Expr1003 DATETIME,Expr1004 TEXT(255)");
    // Prepared as one statement (as the command-line tool does), it is done all the same.
    db::SqliteStatement prepared = m_db.prepare(QStringLiteral("SELECT * INTO Autre FROM CONTRACT"));
    // The statement returns no rows, so it has no columns; run() does the copy.
    EXPECT_EQ(prepared.columnCount(), 0);
    prepared.run();
    EXPECT_EQ(declaredColumns(m_db, "Autre"), contract);
    EXPECT_EQ(rows("SELECT Count(*) FROM Autre"), "5");
    // 1200.5 × 2 = 2401.0 and 30 June 2008 + 1 = 2008-07-01. 'BAIL COMMERCIAL' finds the row
    // regardless of case.
    EXPECT_EQ(rows("SELECT Id, Nom, Montant, Expr1003, Expr1004 FROM Liste WHERE Nom = 'BAIL COMMERCIAL'"),
              "1|Bail commercial|2401.0|2008-07-01|Bai");
}

TEST_F(JetStatementsTest, AStatementTheEngineRefusesIsToldInFrenchNamingTheProblem) {
    // Id is ambiguous because both CONTRACT and L_PEOPLE have one. Profile 3 already exists since
    // SetUp.
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"SELECT Titel FROM CONTRACT", "Colonne inconnue : « Titel »."},
        {"SELECT * FROM Contrats", "Table inconnue : « Contrats »."},
        {"SELECT Foo(Title) FROM CONTRACT", "Fonction inconnue : « Foo »."},
        {"SELECT Left(Title) FROM CONTRACT", "Nombre d'arguments incorrect pour la fonction « left »."},
        {"SELECT Title FROM CONTRACT, L_PEOPLE WHERE Id = 1",
         "Nom de colonne ambigu : « Id » ; précisez sa table."},
        {"SELECT Title FROM CONTRACT WHERE Title = = 1", "Erreur de syntaxe près de « = »."},
        {"INSERT INTO PROFILES (ID, LoginName) VALUES (3, 'Encore')",
         "Cette valeur existe déjà dans « PROFILES.ID », qui n'accepte pas de doublon."},
    };
    for (const auto& c : cases) {
        try {
            m_db.execute(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const base::AppError& error) {
            EXPECT_TRUE(error.text().startsWith(QString::fromUtf8(c.message)))
                << c.sql << ": " << error.text().toStdString();
        }
    }
}

TEST_F(JetStatementsTest, AnIndexThatDisallowsNullMakesItsColumnsRequired) {
    const char* index = "CREATE UNIQUE INDEX [Code] ON [CONTRACT] ([Code]) WITH DISALLOW NULL";
    try {
        // Every contract's Code is Null here, so the index must be refused, with a message naming
        // the column.
        m_db.execute(QString::fromUtf8(index));
        ADD_FAILURE() << "an index was made over contracts without a code";
    } catch (const base::AppError& error) {
        EXPECT_TRUE(
            error.text().startsWith(QString::fromUtf8("Le champ « CONTRACT.Code » doit avoir une valeur.")))
            << error.text().toStdString();
    }
    // 'C' & Id gives C1 to C5, all distinct and none Null.
    m_db.execute(QStringLiteral("UPDATE CONTRACT SET Code = 'C' & Id"));
    m_db.execute(QString::fromUtf8(index));
    // The engine stores the index as the table name and the index name joined.
    EXPECT_EQ(rows("SELECT Count(*) FROM sqlite_schema WHERE type = 'index' AND name = 'CONTRACT_Code'"),
              "1");
    EXPECT_THROW(m_db.execute(QStringLiteral("UPDATE CONTRACT SET Code = Null WHERE Id = 1")),
                 base::AppError);
    // C2 already belongs to contract 2, so the unique index refuses it.
    EXPECT_THROW(m_db.execute(QStringLiteral("UPDATE CONTRACT SET Code = 'C2' WHERE Id = 1")),
                 base::AppError);
    // 'c3' finds C3, so the indexed column still compares without case.
    EXPECT_EQ(rows("SELECT Count(*) FROM CONTRACT WHERE Code = 'c3'"), "1");
}
