/*
 * Covers the translation of Jet SQL into the SQL the SQLite engine runs. analyseSelect reads a
 * plain single-table SELECT into a SelectShape of table, alias, columns, where and order text, and
 * reports singleTable false for anything else. translate rewrites a whole statement, throwing an
 * AppError in French on text it cannot read or that nests too deep. The fixture-based tests run
 * statements of the program's own shapes on seeded data and check the rows, so a change to a
 * rewrite rule shows up both in the exact text and in the results.
 */
#include "db/engine/JetDialect.h"
#include "base/AppError.h"
#include "base/Clock.h"
#include "db/Dataset.h"
#include "db/JetStatementsFixture.h"
#include "db/engine/JetTokenizer.h"
#include "db/engine/SqliteConnection.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using db::jet::analyseSelect;
using db::jet::SelectShape;
using db::jet::translate;

namespace {

// Renders the shape's columns as one line: each source column, followed by >alias when it has one,
// joined by commas.
QString columnsText(const SelectShape& shape) {
    QStringList parts;
    for (const db::jet::SelectColumn& column : shape.columns)
        parts << (column.alias.isEmpty() ? column.column : column.column + QLatin1Char('>') + column.alias);
    return parts.join(QLatin1Char(','));
}

} // namespace

// Columns are kept without table prefix or brackets, and a bracketed alias goes into alias. The
// where and order texts are already translated: brackets become double quotes, #3/25/2007# becomes
// '2007-03-25', a double-quoted string becomes single-quoted with its inner quote doubled, True
// becomes (-1), UCase becomes jet_ucase with COLLATE NOCASE, and the closing semicolon is dropped.
// A plain column in ORDER BY gets no collation.
TEST(AnalyseSelect, ReadsTheDatasetsSingleTableSelects) {
    struct Case {
        const char* sql;
        const char* table;
        const char* alias;
        bool star;
        const char* columns;
        const char* where;
        const char* orderBy;
    };
    const Case cases[] = {
        {"SELECT ID, FullName, LoginName, LoginPassword, Administrator, Comment as [Color], Custom00144243 "
         "as [Size] "
         "FROM PROFILES",
         "PROFILES", "", false,
         "ID,FullName,LoginName,LoginPassword,Administrator,Comment>Color,Custom00144243>Size", "", ""},
        {"SELECT * FROM CONTRACT\nWHERE Id_File=3\nORDER BY Contract.Title DESC, Contract.Id", "CONTRACT", "",
         true, "", "Id_File=3", "Contract.Title DESC, Contract.Id"},
        {"SELECT [VALUE], [ID_CLASS], [ID_ATTRIBUTE], [USERID] FROM [OBJECT_VAL_STR] WHERE [ID_CLASS]=-99",
         "OBJECT_VAL_STR", "", false, "VALUE,ID_CLASS,ID_ATTRIBUTE,USERID", "\"ID_CLASS\"=-99", ""},
        {"select [CONTRACT].[Title], C.Id from [CONTRACT] AS C where C.Date_Term <= #3/25/2007# and C.Title "
         "like "
         "\"l'a%\" order by UCase(C.Title);",
         "CONTRACT", "C", false, "Title,Id", "C.Date_Term <= '2007-03-25' and C.Title like 'l''a%'",
         "jet_ucase(C.Title) COLLATE NOCASE"},
        {"SELECT T.* FROM TREE T WHERE Id_File=2 AND (Title = True OR Title = 'x')", "TREE", "T", true, "",
         "Id_File=2 AND (Title = (-1) OR Title = 'x')", ""},
    };
    for (const Case& c : cases) {
        const SelectShape shape = analyseSelect(QString::fromUtf8(c.sql));
        SCOPED_TRACE(c.sql);
        EXPECT_TRUE(shape.singleTable);
        EXPECT_EQ(shape.table.toStdString(), c.table);
        EXPECT_EQ(shape.tableAlias.toStdString(), c.alias);
        EXPECT_EQ(shape.star, c.star);
        EXPECT_EQ(columnsText(shape).toStdString(), c.columns);
        EXPECT_EQ(shape.where.toStdString(), c.where);
        EXPECT_EQ(shape.orderBy.toStdString(), c.orderBy);
    }
}

// DISTINCT, TOP, an aggregate or expression column, a second table or a join, GROUP BY and UNION
// are each refused, as are statements other than SELECT, empty text and an unclosed quote.
// singleTable false is the only signal; no case may throw.
TEST(AnalyseSelect, RefusesWhatIsNotAPlainSingleTableSelect) {
    const char* const texts[] = {
        "SELECT DISTINCT Title FROM CONTRACT",
        "SELECT TOP 5 * FROM CONTRACT",
        "SELECT Count(*) FROM CONTRACT",
        "SELECT Title & 'x' AS T FROM CONTRACT",
        "SELECT * FROM CONTRACT, PEOPLE",
        "SELECT * FROM (CONTRACT LEFT JOIN L_PEOPLE ON CONTRACT.Id = L_PEOPLE.Id_Ref)",
        "SELECT * FROM CONTRACT LEFT JOIN L_PEOPLE ON CONTRACT.Id = L_PEOPLE.Id_Ref",
        "SELECT Title FROM CONTRACT GROUP BY Title",
        "SELECT Title FROM CONTRACT WHERE Id=1 UNION SELECT Name FROM PEOPLE",
        "DELETE FROM CONTRACT WHERE Id=1",
        "UPDATE CONTRACT SET Title='x'",
        "",
        "SELECT * FROM CONTRACT WHERE Title='unclosed",
    };
    for (const char* text : texts)
        EXPECT_FALSE(analyseSelect(QString::fromUtf8(text)).singleTable) << text;
}

// Arithmetic on operands whose type is unknown at translation goes through jet_ functions such as
// jet_add and jet_divide, while arithmetic on known numbers (literals, Len, Count) stays native. *
// binds tighter than Mod, so 5 Mod 3 * 2 becomes jet_mod(5, 3 * 2). ^ binds tighter than unary
// minus, giving -jet_power(2, 2). 5--1 gets a space so that -- is not read as the start of an SQL
// comment. Dates are day numbers, so date plus or minus a number and date minus date get their own
// functions.
TEST(JetTranslation, RewritesEveryJetFormIntoTheEnginesSql) {
    struct Case {
        const char* jet;
        const char* engine;
    };
    // A bracketed name becomes double-quoted, with inner quotes doubled. A date literal becomes
    // ISO text, with 10:20 PM as 22:20:00 and the two-digit year 07 as 2007. True becomes (-1) and
    // False 0, but the qualified name T.True is left alone, and the reversed =< and => become <=
    // and >=. & becomes || with each non-literal side wrapped in ifnull(…,'') and the whole in
    // parentheses; it binds looser than +, so A & B + 1 joins A to jet_add(B, 1).
    const Case cases[] = {
        // names, aliases, literals
        {"SELECT ID, FullName, Comment as [Color], Custom00144243 as [Size] FROM PROFILES",
         "SELECT ID, FullName, Comment as \"Color\", Custom00144243 as \"Size\" FROM PROFILES"},
        {"SELECT [VALUE] FROM [OBJECT_VAL_STR] WHERE [ID_CLASS]=-99 AND [ID_ATTRIBUTE]=-99",
         "SELECT \"VALUE\" FROM \"OBJECT_VAL_STR\" WHERE \"ID_CLASS\"=-99 AND \"ID_ATTRIBUTE\"=-99"},
        {"SELECT [CONTRACT].[Title] FROM CONTRACT AS C", "SELECT \"CONTRACT\".\"Title\" FROM CONTRACT AS C"},
        {"SELECT [a \"b\"] FROM T", "SELECT \"a \"\"b\"\"\" FROM T"},
        {"SELECT id FROM People Where Name='l''eau'", "SELECT id FROM People Where Name='l''eau'"},
        {"SELECT * FROM T WHERE A=\"l'eau \"\"x\"\"\"", "SELECT * FROM T WHERE A='l''eau \"x\"'"},
        {"SELECT * FROM CONTRACT WHERE CONTRACT.Id_File=3 AND [CONTRACT].[Title] LIKE '%bail%' OR "
         "[CONTRACT].[Date_Term]<=#12/31/2008#",
         "SELECT * FROM CONTRACT WHERE CONTRACT.Id_File=3 AND \"CONTRACT\".\"Title\" LIKE '%bail%' OR "
         "\"CONTRACT\".\"Date_Term\"<='2008-12-31'"},
        {"SELECT * FROM T WHERE D=#3/25/2007# OR D=#3/25/2007 10:20:00# OR D=#3/25/2007 10:20 PM#",
         "SELECT * FROM T WHERE D='2007-03-25' OR D='2007-03-25 10:20:00' OR D='2007-03-25 22:20:00'"},
        {"SELECT * FROM T WHERE D > #2007-03-25# AND D < #3/25/07#",
         "SELECT * FROM T WHERE D > '2007-03-25' AND D < '2007-03-25'"},
        {"SELECT * FROM T WHERE A=True AND B=false AND T.True=1",
         "SELECT * FROM T WHERE A=(-1) AND B=0 AND T.True=1"},
        {"SELECT * FROM T WHERE D=<#1/2/2008# AND E=>2", "SELECT * FROM T WHERE D<='2008-01-02' AND E>=2"},
        // operators: the engine's own where it gives Jet's answer, Jet's where the type is not known
        {"SELECT * FROM T WHERE N Mod 2 = 1", "SELECT * FROM T WHERE jet_mod(N, 2) = 1"},
        {"SELECT 1 + 2 * 3, Len(A) - 1, -Count(*) FROM T",
         "SELECT 1 + 2 * 3, jet_len(A) - 1, -Count(*) FROM T"},
        {"SELECT A + B, A - 1, 2 * B, N / 2, N \\ 2, 2 ^ N FROM T",
         "SELECT jet_add(A, B), jet_subtract(A, 1), jet_multiply(2, B), jet_divide(N, 2), "
         "jet_integer_divide(N, 2), jet_power(2, N) FROM T"},
        // dates are numbers of days to Jet
        {"SELECT Date() + 30, 1 + Now(), Now() - 7, #1/2/2007# - #1/1/2007#, Int(Now()), CDbl(Date()), "
         "Len(Date())",
         "SELECT jet_date_plus(jet_date(), 30), jet_date_plus(jet_now(), 1), jet_date_minus(jet_now(), 7), "
         "jet_days_between('2007-01-02', '2007-01-01'), jet_datevalue(jet_now()), "
         "jet_cdbl(jet_day_number(jet_date())), jet_len(jet_date())"},
        {"SELECT 5 Mod 3 * 2, -2 ^ 2, 5--1 FROM T",
         "SELECT jet_mod(5, 3 * 2), -jet_power(2, 2), 5- -1 FROM T"},
        {"UPDATE CONTRACT SET Title = Title + ' (avenant)', [Alarm]=Alarm+1 WHERE Id_File=3",
         "UPDATE CONTRACT SET Title = jet_add(Title, ' (avenant)'), \"Alarm\"=jet_add(Alarm, 1) WHERE "
         "Id_File=3"},
        // distinct, aggregates, grouping, top
        {"SELECT Distinct PEOPLE.Id, PEOPLE.Name FROM L_PEOPLE LEFT JOIN PEOPLE ON L_PEOPLE.Id_People = "
         "PEOPLE.Id  "
         "ORDER BY PEOPLE.Name",
         "SELECT Distinct PEOPLE.Id, PEOPLE.Name FROM L_PEOPLE LEFT JOIN PEOPLE ON L_PEOPLE.Id_People = "
         "PEOPLE.Id  "
         "ORDER BY PEOPLE.Name"},
        {"SELECT DISTINCTROW Title FROM CONTRACT", "SELECT DISTINCT Title FROM CONTRACT"},
        {"SELECT DISTINCT CONTRACT.[State], Count(*) AS STATVALUE\nFROM CONTRACT\nGROUP BY CONTRACT.[State]\n"
         "HAVING Sum(CONTRACT.[AnnualCost]) > 10\nORDER BY CONTRACT.[State] DESC, Count(*) DESC",
         "SELECT DISTINCT CONTRACT.\"State\", Count(*) AS STATVALUE\nFROM CONTRACT\nGROUP BY "
         "CONTRACT.\"State\"\n"
         "HAVING Sum(CONTRACT.\"AnnualCost\") > 10\nORDER BY CONTRACT.\"State\" DESC, Count(*) COLLATE "
         "NOCASE DESC"},
        // TOP n keeps the rows tied with the last one on the order
        {"SELECT TOP 5 Title FROM CONTRACT ORDER BY Title",
         "SELECT Title FROM CONTRACT ORDER BY Title LIMIT (SELECT COUNT(*) FROM (SELECT RANK() OVER (ORDER "
         "BY "
         "Title) AS jet_rank FROM CONTRACT) WHERE jet_rank <= 5)"},
        {"SELECT DISTINCT TOP 1 Title FROM CONTRACT;", "SELECT DISTINCT Title FROM CONTRACT LIMIT 1;"},
        {"SELECT * FROM T WHERE Id IN (SELECT TOP 2 Id FROM U ORDER BY Id DESC)",
         "SELECT * FROM T WHERE Id IN (SELECT Id FROM U ORDER BY Id DESC LIMIT (SELECT COUNT(*) FROM (SELECT "
         "RANK() OVER (ORDER BY Id DESC) AS jet_rank FROM U) WHERE jet_rank <= 2))"},
        {"SELECT * FROM T ORDER BY UCase(Name), Left$(Name, 2) DESC",
         "SELECT * FROM T ORDER BY jet_ucase(Name) COLLATE NOCASE, jet_left(Name, 2) COLLATE NOCASE DESC"},
        // joins nested in parentheses
        {"SELECT * FROM ((([CONTRACT] LEFT JOIN [L_COMPANY] ON [CONTRACT].[Id] = [L_COMPANY].[Id_Ref]) LEFT "
         "JOIN "
         "[L_PEOPLE] ON [CONTRACT].[Id] = [L_PEOPLE].[Id_Ref]) LEFT JOIN [COMPANY] ON "
         "[L_COMPANY].[Id_Company] = "
         "[COMPANY].[Id]) LEFT JOIN [PEOPLE] ON [L_PEOPLE].[Id_People] = [PEOPLE].[Id]",
         "SELECT * FROM (((\"CONTRACT\" LEFT JOIN \"L_COMPANY\" ON \"CONTRACT\".\"Id\" = "
         "\"L_COMPANY\".\"Id_Ref\") "
         "LEFT JOIN \"L_PEOPLE\" ON \"CONTRACT\".\"Id\" = \"L_PEOPLE\".\"Id_Ref\") LEFT JOIN \"COMPANY\" ON "
         "\"L_COMPANY\".\"Id_Company\" = \"COMPANY\".\"Id\") LEFT JOIN \"PEOPLE\" ON "
         "\"L_PEOPLE\".\"Id_People\" = "
         "\"PEOPLE\".\"Id\""},
        // functions
        {"SELECT IIf(IsNull(A), Nz(B, 0), UCase$(C)) FROM T",
         "SELECT iif(jet_isnull(A), jet_nz(B, 0), jet_ucase(C)) FROM T"},
        {"SELECT * FROM CONTRACT WHERE Date_Term <= DATEADD('m', Alarm, now()) AND Year(Date_Sign) = "
         "Year(Date())",
         "SELECT * FROM CONTRACT WHERE Date_Term <= jet_dateadd('m', Alarm, jet_now()) AND "
         "jet_year(Date_Sign) = "
         "jet_year(jet_date())"},
        {"SELECT Mid(A, 2, 3), Right(A, 1), Trim(A), InStr(A, 'x'), Replace(A, 'a', 'b'), Format(D, "
         "'dd/mm/yyyy') "
         "FROM T",
         "SELECT jet_mid(A, 2, 3), jet_right(A, 1), trim(A), jet_instr(A, 'x'), jet_replace(A, 'a', 'b'), "
         "jet_format(D, 'dd/mm/yyyy') FROM T"},
        {"SELECT [Date], Date() FROM T", "SELECT \"Date\", jet_date() FROM T"},
        {"INSERT INTO Format (Year) VALUES (Year(Now()))",
         "INSERT INTO Format (Year) VALUES (jet_year(jet_now()))"},
        // &: Null counts as empty, and it binds looser than arithmetic
        {"SELECT Name & ' ' & NickName AS Full FROM PEOPLE",
         "SELECT (ifnull(Name,'') || ' ' || ifnull(NickName,'')) AS Full FROM PEOPLE"},
        {"SELECT A & B + 1, A + 1 & B * 2 FROM T",
         "SELECT (ifnull(A,'') || ifnull(jet_add(B, 1),'')), (ifnull(jet_add(A, 1),'') || "
         "ifnull(jet_multiply(B, 2),'')) FROM T"},
        {"SELECT * FROM T WHERE A & 'x' = 'yx' AND (B & C) LIKE 'a%'",
         "SELECT * FROM T WHERE (ifnull(A,'') || 'x') COLLATE NOCASE = 'yx' AND ((ifnull(B,'') || "
         "ifnull(C,''))) LIKE "
         "'a%'"},
        // text compared without a column to give it the case-blind rule gets it; numbers and columns do not
        {"SELECT * FROM T WHERE A = 'x' AND Left(A, 1) = B AND UCase(A) = 'X' AND Len(A) = 2 AND 'a' <> "
         "Nz(B)",
         "SELECT * FROM T WHERE A = 'x' AND jet_left(A, 1) = B AND jet_ucase(A) COLLATE NOCASE = 'X' AND "
         "jet_len(A) = 2 AND 'a' COLLATE NOCASE <> jet_nz(B)"},
        {"SELECT * FROM T WHERE Left(A, 1) In ('s', 'p') AND Mid(A, 2) Between 'a' And 'b' AND Year(D) In "
         "(1, 2)",
         "SELECT * FROM T WHERE jet_left(A, 1) COLLATE NOCASE In ('s', 'p') AND jet_mid(A, 2) COLLATE NOCASE "
         "Between min('a' COLLATE NOCASE, 'b') And max('a' COLLATE NOCASE, 'b') AND jet_year(D) In (1, 2)"},
        {"SELECT DISTINCT Left(A, 3), UCase(B) AS U, Len(C), D FROM T",
         "SELECT DISTINCT jet_left(A, 3) COLLATE NOCASE AS \"jet_left(A, 3)\", jet_ucase(B) COLLATE NOCASE "
         "AS U, "
         "jet_len(C), D FROM T"},
        {"SELECT * FROM (SELECT Trim(A) AS X FROM T) WHERE X = 'a'",
         "SELECT * FROM (SELECT trim(A) COLLATE NOCASE AS X FROM T) WHERE X = 'a'"},
        {"SELECT UCase(A & B) FROM T", "SELECT jet_ucase((ifnull(A,'') || ifnull(B,''))) FROM T"},
        {"SELECT A FROM T ORDER BY A & B DESC, 'x' & A COLLATE FRENCH",
         "SELECT A FROM T ORDER BY (ifnull(A,'') || ifnull(B,'')) COLLATE NOCASE DESC, ('x' || ifnull(A,'')) "
         "COLLATE "
         "FRENCH"},
        // statements
        {"DELETE FROM L_PEOPLE WHERE L_PEOPLE.Id_Ref=12", "DELETE FROM L_PEOPLE WHERE L_PEOPLE.Id_Ref=12"},
        {"DELETE * FROM Backup", "DELETE FROM Backup"},
        {"DELETE [EVENT].* FROM [EVENT] WHERE Id_Ref=3", "DELETE FROM \"EVENT\" WHERE Id_Ref=3"},
        {"UPDATE CONTRACT SET CATEGORY='' WHERE Id_File=3 AND (CATEGORY='a/b' OR CATEGORY like 'a/b/%')",
         "UPDATE CONTRACT SET CATEGORY='' WHERE Id_File=3 AND (CATEGORY='a/b' OR CATEGORY like 'a/b/%')"},
        {"INSERT INTO [T] ([A], B) VALUES (\"x\", #1/2/2003#)",
         "INSERT INTO \"T\" (\"A\", B) VALUES ('x', '2003-01-02')"},
        {"SELECT A, B INTO [New T] FROM T WHERE A=True",
         "CREATE TABLE \"New T\" AS SELECT A, B FROM T WHERE A=(-1)"},
        {"PRAGMA user_version", "PRAGMA user_version"},
        {"  ", "  "},
        // data definition
        {"ALTER TABLE CONTRACT ADD COLUMN Tag TEXT(50)",
         "ALTER TABLE CONTRACT ADD COLUMN Tag TEXT(50) COLLATE CONTRATS_FR"},
        {"ALTER TABLE [CONTRACT] ADD [Misc13] MEMO",
         "ALTER TABLE \"CONTRACT\" ADD COLUMN \"Misc13\" LONGTEXT COLLATE CONTRATS_FR"},
        {"ALTER TABLE T ADD N LONG NOT NULL DEFAULT 0",
         "ALTER TABLE T ADD COLUMN N INT32 NOT NULL DEFAULT 0"},
        {"ALTER TABLE T ADD COLUMN D DATETIME", "ALTER TABLE T ADD COLUMN D DATETIME"},
        {"ALTER TABLE T DROP COLUMN Misc13", "ALTER TABLE T DROP COLUMN Misc13"},
        {"ALTER TABLE T DROP [Misc 13]", "ALTER TABLE T DROP COLUMN \"Misc 13\""},
        {"CREATE TABLE BACKUP (Id COUNTER CONSTRAINT PK PRIMARY KEY, Id_File SHORT, Title TEXT(128) WITH "
         "COMPRESSION, Memo1 LONGTEXT, N1 INTEGER, N2 BYTE, D1 DATE, B1 YESNO, C1 CURRENCY, R1 SINGLE, F1 "
         "FLOAT, "
         "P1 LONGBINARY, T1 TEXT, V1 VARCHAR(20) NOT NULL)",
         "CREATE TABLE BACKUP (Id INTEGER PRIMARY KEY AUTOINCREMENT, Id_File INT16, Title TEXT(128) COLLATE "
         "CONTRATS_FR, Memo1 LONGTEXT COLLATE CONTRATS_FR, N1 INT32, N2 TINYINT, D1 DATETIME, B1 BOOL, C1 "
         "CURRENCY, R1 "
         "REAL, F1 DOUBLE, P1 BLOB, T1 TEXT(255) COLLATE CONTRATS_FR, V1 TEXT(20) COLLATE CONTRATS_FR NOT "
         "NULL)"},
        {"CREATE TABLE [T 2] ([ID] AUTOINCREMENT, A SMALLINT, B OLEOBJECT, C BIT, CONSTRAINT PrimaryKey "
         "PRIMARY "
         "KEY ([ID]))",
         "CREATE TABLE \"T 2\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, A INT16, B BLOB, C BOOL)"},
        {"CREATE TABLE T (A LONG, B MEMO, CONSTRAINT PK PRIMARY KEY (A, B))",
         "CREATE TABLE T (A INT32, B LONGTEXT COLLATE CONTRATS_FR, CONSTRAINT PK PRIMARY KEY (A, B))"},
        {"DROP TABLE [BACKUP]", "DROP TABLE \"BACKUP\""},
        {"CREATE INDEX Title ON CONTRACT (Title)", "CREATE INDEX CONTRACT_Title ON CONTRACT (Title)"},
        {"CREATE UNIQUE INDEX [Code] ON [CONTRACT] ([Code] DESC) WITH DISALLOW NULL",
         "CREATE UNIQUE INDEX CONTRACT_Code ON \"CONTRACT\" (\"Code\" DESC)"},
        {"CREATE INDEX PK ON T (Id) WITH PRIMARY", "CREATE UNIQUE INDEX T_PK ON T (Id)"},
        {"DROP INDEX NoContract ON CONTRACT", "DROP INDEX CONTRACT_NoContract"},
        {"DROP INDEX CONTRACT_NoContract ON CONTRACT", "DROP INDEX CONTRACT_NoContract"},
    };
    // Text compared without a plain column on either side, such as UCase(A) = 'X', gets COLLATE
    // NOCASE, and Between becomes min/max of its bounds. TOP n with ORDER BY becomes a LIMIT
    // counted with RANK, so rows tied with the nth are kept; without ORDER BY it is a plain LIMIT.
    // In data definition, text types get COLLATE CONTRATS_FR and bare TEXT becomes TEXT(255). A
    // counter becomes INTEGER PRIMARY KEY AUTOINCREMENT, and a primary key on it alone is dropped.
    // Index names get the table name in front, and DROP INDEX accepts either form.
    for (const Case& c : cases)
        EXPECT_EQ(translate(QString::fromUtf8(c.jet)).toStdString(), c.engine) << c.jet;
}

// Unclosed quotes or brackets, an unterminated or impossible date literal such as 2/30, and ALTER
// COLUMN all throw AppError. The message is only checked to be non-empty and to mention either the
// query or that something is not taken.
TEST(JetTranslation, RefusesTextItCannotReadWithAFrenchMessage) {
    const char* const texts[] = {
        "SELECT * FROM T WHERE A='open",
        "SELECT * FROM T WHERE A=\"open",
        "SELECT [Title FROM T",
        "SELECT * FROM T WHERE D=#3/25/2007",
        "SELECT * FROM T WHERE D=#2/30/2007#",
        "SELECT * FROM T WHERE D=#hello#",
        "ALTER TABLE T ALTER COLUMN A TEXT(20)",
    };
    for (const char* text : texts) {
        try {
            translate(QString::fromUtf8(text));
            // Reached only when translate returned without throwing.
            ADD_FAILURE() << "no error for " << text;
        } catch (const base::AppError& error) {
            EXPECT_FALSE(error.text().isEmpty());
            EXPECT_TRUE(error.text().contains(QStringLiteral("requête")) ||
                        error.text().contains(QStringLiteral("pas pris")))
                << error.text().toStdString();
        }
    }
}

// 20000 opening parentheses go far past MaxParenthesisDepth, whether in a select list, an unclosed
// WHERE, a column type or a SELECT INTO. In ORDER BY, 65 unclosed ones already bring the depth
// message. analyseSelect only answers false, while translate must throw the French message.
TEST(JetTranslation, ParenthesesNestedTooDeepAreRefusedWithAFrenchMessage) {
    const QString deep(20000, QLatin1Char('('));
    const QString closed(20000, QLatin1Char(')'));
    const QString texts[] = {
        QStringLiteral("SELECT ") + deep + QStringLiteral("1") + closed,
        QStringLiteral("SELECT * FROM CONTRACT WHERE ") + deep,
        QStringLiteral("SELECT * FROM CONTRACT ORDER BY ") + QString(65, QLatin1Char('(')) +
            QStringLiteral("Title"),
        QStringLiteral("CREATE TABLE T (A TEXT") + deep + QStringLiteral(")"),
        QStringLiteral("SELECT A, B INTO N FROM T WHERE ") + deep,
    };
    for (const QString& text : texts) {
        EXPECT_FALSE(analyseSelect(text).singleTable);
        try {
            translate(text);
            ADD_FAILURE() << "no error for " << text.left(60).toStdString();
        } catch (const base::AppError& error) {
            EXPECT_TRUE(error.text().contains(QStringLiteral("niveaux de parenthèses")))
                << error.text().toStdString();
        }
    }
    // As deep as allowed still reads, and many groups side by side are no deeper than one.
    const QString allowed = QStringLiteral("SELECT ") +
                            QString(db::jet::MaxParenthesisDepth, QLatin1Char('(')) + QStringLiteral("1") +
                            QString(db::jet::MaxParenthesisDepth, QLatin1Char(')'));
    // Exactly MaxParenthesisDepth levels is accepted, and text that needs no rewriting comes back
    // unchanged.
    EXPECT_EQ(translate(allowed), allowed);
    QStringList groups;
    for (int i = 0; i < 20000; ++i)
        groups << QStringLiteral("(%1)").arg(i);
    // 20000 sibling groups inside IN keep the depth at two, so width alone never reaches the
    // limit.
    const QString wide =
        QStringLiteral("SELECT * FROM T WHERE Id IN (") + groups.join(QLatin1Char(',')) + QLatin1Char(')');
    EXPECT_EQ(translate(wide), wide);
}

namespace {

// A search select of the program's shape: DISTINCT columns over four nested LEFT JOINs, to which
// each case appends its own WHERE and ORDER BY.
const char* const searchSelect =
    "SELECT Distinct\n  [CONTRACT].[Id],\n  [CONTRACT].[Id_File],\n  [CONTRACT].[State] as [State],\n"
    "  [CONTRACT].[Title] as [Title],\n  [CONTRACT].[Misc12] as [Misc12]\nFROM \n"
    "  ((([CONTRACT] LEFT JOIN [L_COMPANY] ON [CONTRACT].[Id] = [L_COMPANY].[Id_Ref]) LEFT JOIN [L_PEOPLE] "
    "ON "
    "[CONTRACT].[Id] = [L_PEOPLE].[Id_Ref]) LEFT JOIN [COMPANY] ON [L_COMPANY].[Id_Company] = "
    "[COMPANY].[Id]) "
    "LEFT JOIN [PEOPLE] ON [L_PEOPLE].[Id_People] = [PEOPLE].[Id]\n";

// The navigation tree's select, with its joins in a different order; the cases append a filter and
// ORDER BY CONTRACT.Title.
const char* const treeSelect =
    "SELECT Distinct CONTRACT.Id, CONTRACT.Id_File, CONTRACT.Title , CONTRACT.NoContract , CONTRACT.State \n"
    "FROM (((CONTRACT LEFT JOIN L_PEOPLE ON CONTRACT.Id = L_PEOPLE.Id_Ref) LEFT JOIN L_COMPANY ON "
    "CONTRACT.Id = "
    "L_COMPANY.Id_Ref) LEFT JOIN COMPANY ON L_COMPANY.Id_Company = COMPANY.Id) LEFT JOIN PEOPLE ON "
    "L_PEOPLE.Id_People = PEOPLE.Id \n";

} // namespace

// Titles sort French-wise and ignore case, so élagage falls among the e's: ordered by title,
// contracts 2, 1, 3 and 4 are Assurance été, Bail commercial, élagage and Immobilier de l'Est.
TEST_F(JetStatementsTest, TheProgramsStatementsRunAndGiveTheRightRows) {
    struct Case {
        std::string sql;
        const char* rows;
    };
    const std::string search = searchSelect;
    const std::string tree = treeSelect;
    // 'SOCIETE GENERALE' finds nothing while 'SOCIÉTÉ GÉNÉRALE' finds Société Générale, because
    // comparison ignores case but not accents. [Length]=Null matches no row, since = with Null
    // never holds. A DISTINCT Location keeps the empty text, shown empty rather than NULL, and
    // ordered it comes first. Sums come back as reals such as 50.0.
    const Case cases[] = {
        {"SELECT ID, FullName, LoginName, LoginPassword, Administrator, Comment as [Color], Custom00144243 "
         "as [Size] "
         "FROM PROFILES\nWHERE ID=-1",
         ""},
        {"SELECT ID, LoginName, Administrator, Comment as [Color] FROM PROFILES ORDER BY LoginName",
         "3|Dossier A|0|obs,4|Dossier B|-1|NULL"},
        {"SELECT Id FROM CONTRACT\nWHERE Id_File=3\nORDER BY TITLE", "2,1,3,4"},
        {"SELECT Id FROM CONTRACT\nWHERE Id_File=3\nORDER BY Contract.Title DESC, Contract.Id", "4,3,1,2"},
        {"SELECT [VALUE] FROM [OBJECT_VAL_STR] WHERE [ID_CLASS]=-99 AND [ID_ATTRIBUTE]=-99 AND [USERID]=-99",
         "1.34"},
        // multi-criteria search: AND binds before OR, so the date condition reaches every dossier
        {search + "WHERE CONTRACT.Id_File=3 AND [CONTRACT].[Title] LIKE '%bail%' OR "
                  "[CONTRACT].[Date_Term]<=#12/31/2008#\nORDER BY [CONTRACT].[Title]",
         "5|4|SIGNE|Autre bail|NULL,1|3|SIGNE|Bail commercial|NULL,3|3|SIGNE|élagage|NULL"},
        {search + "WHERE CONTRACT.Id_File=3 AND [PEOPLE].[Name] LIKE 'élise%'\nORDER BY Contract.Title DESC, "
                  "Contract.Id",
         "1|3|SIGNE|Bail commercial|NULL,2|3|PROJET|Assurance été|NULL"},
        {search + "WHERE CONTRACT.Id_File=3 AND [COMPANY].[Title]='société générale'\nORDER BY Contract.Id",
         "2|3|PROJET|Assurance été|NULL"},
        {search +
             "WHERE CONTRACT.Id_File=3 AND [CONTRACT].[TacitRenewal]=False AND [CONTRACT].[Length]=Null\n"
             "ORDER BY Contract.Id",
         ""},
        {search + "WHERE [CONTRACT].[ID]=-1\nORDER BY [CONTRACT].[Title]", ""},
        // navigation tree
        {tree + "WHERE L_PEOPLE.Id_People=1 AND CONTRACT.Id_File=3\n ORDER BY CONTRACT.Title",
         "2|3|Assurance été|n-002|PROJET,1|3|Bail commercial|N-001|SIGNE"},
        {tree + "WHERE CONTRACT.State='SIGNE' AND CONTRACT.Id_File=3\n ORDER BY CONTRACT.Title",
         "1|3|Bail commercial|N-001|SIGNE,3|3|élagage|N-003|SIGNE"},
        {tree + "WHERE L_COMPANY.Id_Company=1 AND CONTRACT.Id_File=3\n ORDER BY CONTRACT.Title",
         "2|3|Assurance été|n-002|PROJET"},
        {tree +
             "WHERE CONTRACT.Category='IMMOBILIER/BUREAUX' AND CONTRACT.Id_File=3\n ORDER BY CONTRACT.Title",
         "1|3|Bail commercial|N-001|SIGNE"},
        {"SELECT Distinct PEOPLE.Id, PEOPLE.Name, PEOPLE.NickName  FROM L_PEOPLE LEFT JOIN PEOPLE ON "
         "L_PEOPLE.Id_People = PEOPLE.Id  ORDER BY PEOPLE.Name",
         "2|Dupont|JD,1|ÉLISE Martin|EM"},
        {"SELECT Distinct COMPANY.Id, COMPANY.Title, COMPANY.Category  FROM L_COMPANY LEFT JOIN COMPANY ON "
         "L_COMPANY.Id_Company = COMPANY.Id  ORDER BY COMPANY.Title",
         "1|Société Générale|NULL"},
        {"SELECT Id, NodeTitle, NodeLevel, NodePos FROM TREE WHERE Id_File=3 ORDER BY NODEPOS",
         "1|Immobilier|0|0,2|Bureaux|1|1"},
        {"SELECT Title FROM COMPANY WHERE Id=1", "Société Générale"},
        {"SELECT Contract_Misc01 FROM CUSTOMLAB WHERE Id_File=3", "Champ A"},
        // parties
        {"SELECT L_PEOPLE.Id, L_PEOPLE.Category, PEOPLE.Name, PEOPLE.NickName, PEOPLE.Phone, PEOPLE.Email, "
         "PEOPLE.ImgMini1 FROM L_PEOPLE LEFT JOIN PEOPLE ON L_PEOPLE.Id_People = PEOPLE.Id WHERE "
         "L_PEOPLE.Id_Ref=1",
         "1|Bailleur|ÉLISE Martin|EM|NULL|NULL|NULL,2|Preneur|Dupont|JD|NULL|NULL|NULL"},
        {"SELECT PEOPLE.Id as [Id], PEOPLE.Name as [Title] FROM PEOPLE WHERE PEOPLE.Id=3", "3|l'eau"},
        {"SELECT COMPANY.Id as [Id], COMPANY.Name as [Title] FROM COMPANY WHERE COMPANY.Id=1", "1|SG"},
        {"SELECT Id_People FROM L_PEOPLE WHERE Id=2", "2"},
        {"SELECT * FROM PEOPLE ORDER BY PEOPLE.Name",
         "2|-1|Dupont|JD|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|"
         "NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL,1|-1|ÉLISE "
         "Martin|EM|NULL|NULL|NULL|NULL|"
         "NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL,3|-1|l'"
         "eau||NULL|"
         "NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|"
         "NULL|NULL"},
        // tree rename: the LIKE also finds the sibling whose name merely begins the same way
        {"SELECT Id FROM CONTRACT WHERE Id_File=3 AND CATEGORY like 'Immobilier/Bureau%' ORDER BY Id",
         "1,3,4"},
        // import duplicates and parties
        {"SELECT Id FROM Contract WHERE Id_File=3 AND NoContract='n-001'", "1"},
        {"SELECT id FROM People Where Name='l''eau'", "3"},
        {"SELECT id FROM Company Where Title='SOCIETE GENERALE'", ""},
        {"SELECT id FROM Company Where Title='SOCIÉTÉ GÉNÉRALE'", "1"},
        // query builder: text, yes/no, dates with =<, a "contains" filter, GROUP BY of the selected columns
        {"SELECT CONTRACT.[Title], CONTRACT.[Date_Term]\nFROM CONTRACT\nWHERE CONTRACT.[State]='SIGNE' AND "
         "CONTRACT.[Date_Term]=<#12/31/2008# AND CONTRACT.Id_File=3\nGROUP BY CONTRACT.[Title], "
         "CONTRACT.[Date_Term]\nORDER BY CONTRACT.Title ASC",
         "Bail commercial|2008-06-30,élagage|2007-03-25"},
        {"SELECT CONTRACT.[Title]\nFROM CONTRACT\nWHERE CONTRACT.[TacitRenewal]=True AND CONTRACT.Id_File=3\n"
         "GROUP BY CONTRACT.[Title]",
         "Bail commercial"},
        {"SELECT CONTRACT.[Title]\nFROM CONTRACT\nWHERE CONTRACT.[Title] like '%ÉTÉ%' OR "
         "CONTRACT.[AnnualCost]>1000 "
         "AND CONTRACT.Id_File=3\nGROUP BY CONTRACT.[Title]\nORDER BY CONTRACT.Title DESC",
         "Bail commercial,Assurance été"},
        {"SELECT DISTINCT CONTRACT.[Location] FROM CONTRACT WHERE CONTRACT.Id_File=3", "Paris,Lyon,"},
        {"SELECT DISTINCT [Location] FROM [CONTRACT] WHERE Id_File=3 ORDER BY [Location]", ",Lyon,Paris"},
        // statistics
        {"SELECT DISTINCT CONTRACT.[State], Count(CONTRACT.[Id]) AS STATVALUE\nFROM CONTRACT\nWHERE "
         "CONTRACT.Id_File=3\nGROUP BY CONTRACT.[State]\nORDER BY CONTRACT.[State]",
         "ARCHIVE|1,PROJET|1,SIGNE|2"},
        {"SELECT DISTINCT CONTRACT.[Location], Sum(CONTRACT.[AnnualCost]) AS STATVALUE\nFROM CONTRACT\nWHERE "
         "CONTRACT.Id_File=3\nGROUP BY CONTRACT.[Location]\nHAVING Count(*) >= 1\nORDER BY "
         "CONTRACT.[Location]",
         "|50.0,Lyon|300.0,Paris|1200.5"},
        {"SELECT CONTRACT.[Title], CONTRACT.[State]\nFROM CONTRACT\nWHERE CONTRACT.Id_File=3\nGROUP BY "
         "CONTRACT.[Title], CONTRACT.[State]\nORDER BY CONTRACT.[State], CONTRACT.Title DESC",
         "Immobilier de l'Est|ARCHIVE,Assurance été|PROJET,élagage|SIGNE,Bail commercial|SIGNE"},
        // reports and update scripts
        {"SELECT\n  [CONTRACTIMG].[Title] as [Title],\n  [CONTRACTIMG].[ImgMini] as [Image]\nFROM "
         "[CONTRACTIMG]\n"
         "WHERE [CONTRACTIMG].[Id_Ref]=-1\nORDER BY [CONTRACTIMG].[Title]",
         ""},
        {"SELECT id FROM BACKUP", ""},
        {"SELECT TOP 2 Title FROM CONTRACT WHERE Id_File=3 ORDER BY Title", "Assurance été,Bail commercial"},
        {"SELECT Title & ' (' & NoContract & ')' FROM CONTRACT WHERE Id_File=3 AND Date_Term Is Null",
         "Immobilier de l'Est (N-004)"},
    };
    for (const Case& c : cases) {
        try {
            // rows() throws AppError when a statement fails; catching it for each case lets the
            // rest still run.
            EXPECT_EQ(rows(QString::fromStdString(c.sql)), c.rows) << c.sql;
        } catch (const base::AppError& error) {
            ADD_FAILURE() << c.sql << "\n" << error.text().toStdString();
        }
    }
}

// Dataset::open translates its SQL lines, so an ORDER BY nested too deep makes open throw.
// replaceSqlLine then swaps in an ORDER BY line at the allowed depth, and the dataset opens with
// the 4 contracts of dossier 3, in the same 2, 1, 3, 4 order as a plain ORDER BY Title.
TEST_F(JetStatementsTest, ADatasetSortedByATermNestedTooDeepFailsWithAFrenchMessage) {
    auto sortedBy = [](int depth) {
        return QStringLiteral("ORDER BY ") + QString(depth, QLatin1Char('(')) + QStringLiteral("Title") +
               QString(depth, QLatin1Char(')'));
    };
    db::Dataset contracts(
        m_db, QStringLiteral("Contract"),
        {QStringLiteral("SELECT * FROM CONTRACT"), QStringLiteral("WHERE Id_File=3"), sortedBy(20000)});
    try {
        contracts.open();
        ADD_FAILURE() << "opened";
    } catch (const base::AppError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("niveaux de parenthèses")))
            << error.text().toStdString();
    }
    // A failed open must leave the dataset closed, not half open.
    EXPECT_FALSE(contracts.isOpen());
    contracts.replaceSqlLine(QStringLiteral("ORDER BY"), sortedBy(db::jet::MaxParenthesisDepth));
    contracts.open();
    EXPECT_EQ(contracts.recordCount(), 4);
    EXPECT_EQ(rows(QStringLiteral("SELECT Id FROM CONTRACT WHERE Id_File=3 ") +
                   sortedBy(db::jet::MaxParenthesisDepth)),
              "2,1,3,4");
}

// setFixed pins what now() returns, so the DATEADD is evaluated against each fixed moment.
// Contract 1 has term 30/06/2008 and Alarm 3. On 30/03/2008 at midnight, three months on is
// 30/06/2008 00:00, which the term reaches exactly. From 31/03, three months on is cut back to
// 30/06, since June has no 31st, so it still matches. Contract 3's term 25/03/2007 is caught from
// 25/02/2007 00:00 but not one minute earlier.
TEST_F(JetStatementsTest, AlarmListComparesTermsWithTheLocalClockMonthsAhead) {
    const QString alarms = QStringLiteral(
        "SELECT Id FROM CONTRACT\nWHERE Id_File=3 AND CONTRACT.State='SIGNE' AND CONTRACT.Alarm>0 AND "
        "CONTRACT.Date_Term<=DATEADD('m', CONTRACT.Alarm, now())\nORDER BY CONTRACT.Title");
    struct Case {
        QDateTime now;
        const char* rows;
    };
    const Case cases[] = {
        {QDateTime(QDate(2008, 3, 15), QTime(9, 0)), "3"},
        {QDateTime(QDate(2008, 3, 30), QTime(0, 0)), "1,3"},   // 30/06 is reached exactly
        {QDateTime(QDate(2008, 3, 31), QTime(23, 59)), "1,3"}, // 31/03 + 3 months stays in June
        {QDateTime(QDate(2007, 2, 24), QTime(23, 59)), ""},
        {QDateTime(QDate(2007, 2, 25), QTime(0, 0)), "3"},
    };
    for (const Case& c : cases) {
        base::clock::setFixed(c.now);
        EXPECT_EQ(rows(alarms), c.rows) << c.now.toString(Qt::ISODate).toStdString();
    }
}

// The tree-rename update matches Immobilier/Bureaux itself and its children after a slash, hence 2
// rows. It misses the sibling Immobilier/Bureau, which 'Immobilier/Bureaux/%' cannot reach, and
// contract 5, which belongs to another dossier.
TEST_F(JetStatementsTest, DeletionsAndTreeUpdatesTouchOnlyTheirRows) {
    EXPECT_EQ(m_db.execute(
                  QStringLiteral("UPDATE CONTRACT SET CATEGORY='' WHERE Id_File=3 AND "
                                 "(CATEGORY='Immobilier/Bureaux' OR CATEGORY like 'Immobilier/Bureaux/%')")),
              2);
    EXPECT_EQ(rows(QStringLiteral("SELECT Id, Category FROM CONTRACT ORDER BY Id")),
              "1|,2|Immobilier,3|,4|Immobilier/Bureau,5|Immobilier/Bureaux");
    // execute returns the number of rows it changed. The two L_PEOPLE deletions remove 2 + 1 rows,
    // and the final count shows none left; the Jet form DELETE * is counted like any other.
    EXPECT_EQ(m_db.execute(QStringLiteral("DELETE FROM L_PEOPLE WHERE L_PEOPLE.Id_Ref=1")), 2);
    EXPECT_EQ(m_db.execute(QStringLiteral("DELETE FROM L_COMPANY WHERE L_COMPANY.Id_Ref=1")), 0);
    EXPECT_EQ(m_db.execute(QStringLiteral("DELETE FROM EVENT WHERE Id_Ref=1")), 1);
    EXPECT_EQ(m_db.execute(QStringLiteral("DELETE FROM L_PEOPLE WHERE L_PEOPLE.Id_People=1")), 1);
    EXPECT_EQ(m_db.execute(QStringLiteral("DELETE FROM TREE WHERE TREE.Id_File=3")), 2);
    EXPECT_EQ(m_db.execute(QStringLiteral("DELETE * FROM CUSTOMLAB WHERE CUSTOMLAB.Id_File=3")), 1);
    EXPECT_EQ(m_db.execute(QStringLiteral("DELETE FROM Backup")), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM L_PEOPLE")), "0");
}

// Data definition is sent in Jet's type names, and the stored declared types show the translation:
// SHORT becomes INT16, YESNO BOOL, LONGBINARY BLOB, COUNTER INTEGER, and MEMO LONGTEXT on
// CONTRACT's last column.
TEST_F(JetStatementsTest, UpdateScriptDataDefinitionRunsOnTheEngine) {
    m_db.execute(QStringLiteral("ALTER TABLE CONTRACT ADD COLUMN Misc13 TEXT(50)"));
    m_db.execute(QStringLiteral("ALTER TABLE [CONTRACT] ADD [Misc14] MEMO"));
    m_db.execute(
        QStringLiteral("CREATE TABLE HISTORY (Id COUNTER CONSTRAINT PK PRIMARY KEY, Id_Ref SHORT, "
                       "Note TEXT(20), Done YESNO, Stamp DATETIME, Amount CURRENCY, Pic LONGBINARY)"));
    m_db.execute(QStringLiteral("CREATE INDEX Id_Ref ON HISTORY (Id_Ref)"));
    m_db.execute(QStringLiteral("CREATE UNIQUE INDEX Note ON HISTORY (Note)"));
    QStringList types;
    for (const db::ColumnInfo& column : m_db.columns(QStringLiteral("HISTORY")))
        types << column.name + QLatin1Char(' ') + column.declaredType;
    EXPECT_EQ(
        types.join(QStringLiteral(", ")).toStdString(),
        "Id INTEGER, Id_Ref INT16, Note TEXT(20), Done BOOL, Stamp DATETIME, Amount CURRENCY, Pic BLOB");
    EXPECT_EQ(m_db.columns(QStringLiteral("CONTRACT")).last().declaredType, QStringLiteral("LONGTEXT"));

    m_db.execute(QStringLiteral("INSERT INTO HISTORY (Id_Ref, Note, Done) VALUES (1, 'élan', True)"));
    m_db.execute(QStringLiteral("INSERT INTO HISTORY (Id_Ref, Note, Done) VALUES (1, 'b', False)"));
    m_db.execute(QStringLiteral("DELETE FROM HISTORY WHERE Note='b'"));
    m_db.execute(QStringLiteral("INSERT INTO HISTORY (Id_Ref, Note) VALUES (2, 'c')"));
    // 'élan' got 1, and 'b' got 2 before being deleted, so 'c' gets 3 rather than 2.
    EXPECT_EQ(rows(QStringLiteral("SELECT Id FROM HISTORY ORDER BY Id")), "1,3"); // an Id is never reused
    // Note's unique index compares with the French case-blind rule, so 'ÉLAN' is refused as a
    // duplicate of 'élan'.
    EXPECT_THROW(m_db.execute(QStringLiteral("INSERT INTO HISTORY (Note) VALUES ('ÉLAN')")), base::AppError);

    // The indexes are dropped by their Jet names, which translate maps to the table-prefixed names
    // it created, before Id_Ref itself is dropped.
    m_db.execute(QStringLiteral("DROP INDEX Id_Ref ON HISTORY"));
    m_db.execute(QStringLiteral("DROP INDEX Note ON HISTORY"));
    m_db.execute(QStringLiteral("ALTER TABLE HISTORY DROP COLUMN Id_Ref"));
    m_db.execute(QStringLiteral("ALTER TABLE CONTRACT DROP COLUMN Misc13"));
    // The seven columns created, less the dropped Id_Ref.
    EXPECT_EQ(m_db.columns(QStringLiteral("HISTORY")).size(), 6);
    m_db.execute(QStringLiteral("DROP TABLE [HISTORY]"));
    EXPECT_FALSE(m_db.hasTable(QStringLiteral("HISTORY")));
    // After all the schema changes the file must still pass SQLite's own integrity check.
    EXPECT_EQ(rows(QStringLiteral("PRAGMA integrity_check")), "ok");
}
