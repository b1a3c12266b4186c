/*
 * Exercises db::Dataset, which is opened from a list of SQL lines (SELECT, WHERE, ORDER BY) where
 * a line can be replaced by its leading keyword before reopening. The tests cover moving and
 * locating rows and the Browse, Insert and Edit states with post, cancel, events and rules. They
 * also check text typed in French formats, refusal of a post when another connection changed or
 * deleted the row, which queries stay updatable, and the free helper functions. Rows are set up
 * through the fixture connection with Jet-style literals such as #m/d/yyyy# and True, and counted
 * back with count().
 */
#include "db/Dataset.h"
#include "base/AppError.h"
#include "db/DbFixture.h"
#include "db/TDataModule1.h"

#include <QSignalSpy>

using db::Dataset;

namespace {

class DatasetTest : public DbFixture {
  protected:
    void addPeople(const QStringList& names) {
        for (const QString& name : names)
            connection.execute(
                QStringLiteral("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, '%1')").arg(name));
    }
    QStringList walk(Dataset& dataset, const QString& field) {
        // Ends at eof, with the last row still current.
        QStringList seen;
        for (dataset.first(); !dataset.eof(); dataset.next())
            seen << dataset.text(field);
        return seen;
    }
};

// Every dataset of the module that has SQL must open, updatable, on a new database. All are empty
// except ComboItems, which the expectation marks as the one dataset with a row.
TEST_F(DatasetTest, EveryDatasetOfTheMainModuleOpensEmptyWithItsDeclaredFilter) {
    db::TDataModule1 module(connection, folder.path() + QStringLiteral("Data/"));
    for (Dataset* dataset : module.findChildren<Dataset*>()) {
        if (dataset->sql().isEmpty())
            continue;
        SCOPED_TRACE(dataset->name().toStdString());
        dataset->open();
        EXPECT_TRUE(dataset->isOpen());
        const bool sharedRow = dataset->name() == QLatin1String("ComboItems");
        EXPECT_EQ(db::IsDatasetEmpty(*dataset), !sharedRow);
        EXPECT_EQ(dataset->isUpdatable(), true);
    }
}

TEST_F(DatasetTest, WalksInTheOrderOfItsOrderByLineWithFrenchComparison) {
    addPeople({"Zoé", "Éric", "eric", "Erica", "Alain", "élise"});
    Dataset people(connection, "People", {"SELECT * FROM PEOPLE", "WHERE ID_FILE=-1", "ORDER BY Name"});
    people.open();
    EXPECT_EQ(people.recordCount(), 6);
    EXPECT_TRUE(people.bof());
    EXPECT_FALSE(people.eof());
    // Accents only break ties, so élise sorts among the e names, "eric" comes before "Éric", and
    // "Erica" follows both.
    EXPECT_EQ(walk(people, "Name"), (QStringList{"Alain", "élise", "eric", "Éric", "Erica", "Zoé"}));
    EXPECT_TRUE(people.eof());
    EXPECT_EQ(people.text("Name"), "Zoé"); // stays on the last row

    // The keyword is matched without regard to case; the dataset must be opened again for the new
    // line to count.
    people.replaceSqlLine("order by", "ORDER BY Name DESC");
    people.open();
    EXPECT_EQ(walk(people, "Name").first(), "Zoé");

    people.replaceSqlLine("WHERE", "WHERE Name LIKE 'É%'");
    people.open();
    // LIKE 'É%' ignores case but not accents, so "eric" and "Erica" drop out. The DESC line kept
    // from before puts "Éric" ahead of "élise".
    EXPECT_EQ(walk(people, "Name"), (QStringList{"Éric", "élise"})); // case ignored, accents kept; still DESC
}

TEST_F(DatasetTest, NavigatesLocatesAndKeepsPositionOnReopen) {
    addPeople({"Alain", "Bruno", "Claire"});
    Dataset people(connection, "People",
                   {"SELECT Id, Name as [Nom] FROM PEOPLE", "WHERE ID_FILE=-1", "ORDER BY Name"});
    people.open();
    // Both the alias "Nom" and the searched value match without regard to case, and recNo counts
    // from 0, so Bruno is 1.
    EXPECT_TRUE(people.locate("Nom", QStringLiteral("bruno")));
    EXPECT_EQ(people.recNo(), 1);
    const qint64 bruno = people.currentKey();
    // The reopen returns to the row with the same key, not merely the same number.
    db::ReopenKeepingPosition(people);
    EXPECT_EQ(people.currentKey(), bruno);
    EXPECT_EQ(people.text("nom"), "Bruno");
    people.prior();
    people.prior();
    EXPECT_TRUE(people.bof());
    EXPECT_EQ(people.text("Nom"), "Alain");
    EXPECT_FALSE(people.locate("Nom", QStringLiteral("Zorro")));
    // last() also sets eof, on the last row.
    people.last();
    EXPECT_TRUE(people.eof());
    EXPECT_EQ(people.text("Nom"), "Claire");
}

// With one row, eof and bof each mark having walked off one end and never mean no rows; only after
// the row is removed does IsDatasetEmpty turn true.
TEST_F(DatasetTest, WalkingPastEitherEndOfOneRowDoesNotMakeItLookEmpty) {
    addPeople({"Alain"});
    Dataset people(connection, "People", {"SELECT * FROM PEOPLE", "WHERE ID_FILE=-1", "ORDER BY Name"});
    people.open();
    EXPECT_EQ(walk(people, "Name"), QStringList{"Alain"});
    EXPECT_TRUE(people.eof());
    EXPECT_FALSE(people.bof());
    EXPECT_FALSE(db::IsDatasetEmpty(people));
    people.prior();
    EXPECT_TRUE(people.bof());
    EXPECT_FALSE(people.eof());
    EXPECT_FALSE(db::IsDatasetEmpty(people));
    EXPECT_EQ(people.text("Name"), "Alain");

    people.remove();
    people.next();
    people.prior();
    EXPECT_TRUE(db::IsDatasetEmpty(people));
}

TEST_F(DatasetTest, LocatesByAKeyColumnThatIsNotTheRowKey) {
    // A table that an update script may create: its key is a plain number, not the engine's row key.
    connection.executeNative("CREATE TABLE CODES (Code INT32 PRIMARY KEY, Label TEXT(50))");
    connection.execute("INSERT INTO CODES (Code, Label) VALUES (10, 'dix')");
    connection.execute("INSERT INTO CODES (Code, Label) VALUES (1, 'un')");
    Dataset codes(connection, "Codes", {"SELECT * FROM CODES", "ORDER BY Label"});
    codes.open();
    // Code is located by value, whatever row key the engine gives the table.
    ASSERT_TRUE(codes.locate("Code", 1));
    EXPECT_EQ(codes.text("Label"), "un");
    ASSERT_TRUE(codes.locate("Code", 10));
    EXPECT_EQ(codes.text("Label"), "dix");
    EXPECT_FALSE(codes.locate("Code", 2));
}

TEST_F(DatasetTest, InsertsEditsAndCancelsWithTheirEvents) {
    Dataset contract(connection, "Contract", {"SELECT * FROM CONTRACT", "WHERE Id_File=7", "ORDER BY Title"});
    contract.open();
    int newRecords = 0;
    // The rule is counted once the insert is posted.
    contract.addRule(Dataset::Rule::NewRecord, [&newRecords] { ++newRecords; });
    QSignalSpy afterPost(&contract, &Dataset::afterPost);
    QSignalSpy fieldChanged(&contract, &Dataset::fieldChanged);

    contract.append();
    EXPECT_EQ(contract.state(), Dataset::State::Insert);
    contract.setValue("Id_File", 7);
    contract.setValue("Title", QStringLiteral("Bail commercial"));
    // Typed as day/month/year and stored as the date the Jet literal #12/31/2027# finds below.
    contract.setValue("Date_Term", QStringLiteral("31/12/2027"));
    // A space between thousands and a decimal comma read as 1250.5.
    contract.setValue("AnnualCost", QStringLiteral("1 250,50"));
    contract.setValue("TacitRenewal", true);
    contract.post();
    EXPECT_EQ(newRecords, 1);
    EXPECT_EQ(afterPost.count(), 1);
    // One fieldChanged for each of the five setValue calls.
    EXPECT_EQ(fieldChanged.count(), 5);
    EXPECT_GT(contract.currentKey(), 0);
    EXPECT_EQ(contract.integer("Id"), contract.currentKey());
    EXPECT_EQ(contract.text("Date_Term"), "31/12/2027");
    EXPECT_DOUBLE_EQ(contract.number("AnnualCost"), 1250.5);
    EXPECT_TRUE(contract.boolean("TacitRenewal"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACT WHERE Date_Term=#12/31/2027# AND TacitRenewal=True"), 1);

    // Setting a value in Browse starts Edit on its own, and cancel brings back the stored title.
    contract.setValue("Title", QStringLiteral("Autre"));
    EXPECT_EQ(contract.state(), Dataset::State::Edit);
    contract.cancel();
    EXPECT_EQ(contract.text("Title"), "Bail commercial");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACT WHERE Title='Autre'"), 0);

    contract.setValue("Title", QStringLiteral("Bail d'habitation"));
    contract.next(); // moving away posts the edit
    EXPECT_EQ(contract.state(), Dataset::State::Browse);
    // The doubled quote in the literal stands for one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACT WHERE Title='Bail d''habitation'"), 1);

    // A row being inserted has no key yet: it is not the row that was current before it.
    const qint64 posted = contract.currentKey();
    // While inserting, currentKey is -1; after cancel the previous row is current again.
    contract.append();
    EXPECT_EQ(contract.currentKey(), -1);
    contract.cancel();
    EXPECT_EQ(contract.currentKey(), posted);
}

TEST_F(DatasetTest, AValueTypedWrongIsRefusedAndTheFieldKeepsItsValue) {
    connection.execute(
        "INSERT INTO CONTRACT (Id_File, Title, AnnualCost, Date_Sign) VALUES (1, 'A', 10, #3/25/2007#)");
    Dataset contract(connection, "Contract", {"SELECT * FROM CONTRACT", "WHERE Id_File=1"});
    contract.open();
    // None is a value of its field's type: words, "inf" and "nan" for a number, 31 February or a
    // word for a date, and "1,5" for Length. Each throw leaves the dataset in Browse with the old
    // value.
    const struct {
        const char* field;
        const char* typed;
    } wrong[] = {{"AnnualCost", "douze"},     {"AnnualCost", "inf"}, {"AnnualCost", "nan"},
                 {"Date_Sign", "31/02/2007"}, {"Date_Sign", "hier"}, {"Length", "1,5"}};
    for (const auto& c : wrong) {
        SCOPED_TRACE(c.typed);
        EXPECT_THROW(contract.setValue(c.field, QString::fromUtf8(c.typed)), base::AppError);
    }
    EXPECT_EQ(contract.state(), Dataset::State::Browse);
    EXPECT_DOUBLE_EQ(contract.number("AnnualCost"), 10);
    EXPECT_EQ(contract.text("Date_Sign"), "25/03/2007");
    // An empty string stores NULL.
    contract.setValue("Date_Sign", QString());
    contract.post();
    EXPECT_TRUE(contract.isNull("Date_Sign"));
}

TEST_F(DatasetTest, ADateAndTimeIsTypedAsItIsShown) {
    connection.execute("INSERT INTO EVENT (Id_File, Id_Ref, DateEvent) VALUES (1, 1, #3/25/2007 10:20:30#)");
    Dataset event(connection, "Event", {"SELECT * FROM EVENT", "WHERE Id_Ref=1"});
    event.open();
    // Single-digit day, month and hour are accepted, missing seconds read as 00, and ISO order is
    // accepted too. A time of exactly midnight is stored as the date alone.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"25/03/2007 10:20:30", "2007-03-25 10:20:30"},
                 {"5/4/2008 9:05", "2008-04-05 09:05:00"},
                 {"06/04/2008 00:00:00", "2008-04-06"},
                 {"2008-04-07 11:00:00", "2008-04-07 11:00:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        event.setValue("DateEvent", QString::fromUtf8(c.typed));
        event.post();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EVENT WHERE DateEvent='%1'").arg(c.stored)), 1);
        // What is shown can be typed back unchanged.
        event.setValue("DateEvent", event.text("DateEvent"));
        event.post();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EVENT WHERE DateEvent='%1'").arg(c.stored)), 1);
    }
    EXPECT_THROW(event.setValue("DateEvent", QStringLiteral("25/03/2007 25:00")), base::AppError);
}

TEST_F(DatasetTest, ATimeThatTheLocalClockSkipsReadsShowsAndIsTypedAsWritten) {
    // 02:30 and 02:45 do not exist on the local clock that day; both are read, shown and stored as
    // written, without being moved to 03:xx.
    const SummerTimeClock clock; // 31/03/2024: from 02:00 straight to 03:00
    connection.execute("INSERT INTO EVENT (Id_File, Id_Ref, DateEvent) VALUES (1, 1, '2024-03-31 02:30:00')");
    Dataset event(connection, "Event", {"SELECT * FROM EVENT", "WHERE Id_Ref=1"});
    event.open();
    EXPECT_EQ(event.text("DateEvent"), "31/03/2024 02:30:00");
    EXPECT_EQ(event.dateTime("DateEvent").time(), QTime(2, 30));
    event.setValue("DateEvent", QStringLiteral("2024-03-31 02:45:00"));
    event.post();
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENT WHERE DateEvent='2024-03-31 02:45:00'"), 1);
    // value() handed back to setValue must also keep 02:45.
    event.setValue("DateEvent", event.value("DateEvent"));
    event.post();
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENT WHERE DateEvent='2024-03-31 02:45:00'"), 1);
}

TEST_F(DatasetTest, APostAfterAnotherCopyChangedTheRowFailsAndLosesNothing) {
    connection.execute("INSERT INTO CONTRACT (Id_File, Title, Code) VALUES (1, 'Ancien', 'C1')");
    db::SqliteConnection other;
    other.open(databaseFile);

    Dataset mine(connection, "Contract", {"SELECT * FROM CONTRACT", "WHERE Id_File=1"});
    mine.open();
    // Only mine's edit is pending when the other connection writes Title.
    mine.setValue("Title", QStringLiteral("Mien"));
    other.execute("UPDATE CONTRACT SET Title='Sien' WHERE Id_File=1");
    try {
        mine.post();
        FAIL() << "the post should have been refused";
    } catch (const base::AppError& error) {
        EXPECT_TRUE(error.text().contains("modifié par un autre utilisateur")) << error.text().toStdString();
    }
    // The refused post leaves the dataset in Edit with "Mien", so nothing typed is lost.
    EXPECT_EQ(mine.state(), Dataset::State::Edit);
    EXPECT_EQ(mine.text("Title"), "Mien");
    mine.cancel();
    // cancel shows the row as the other connection left it.
    EXPECT_EQ(mine.text("Title"), "Sien");

    // A change of another column by the other copy does not stand in the way.
    other.execute("UPDATE CONTRACT SET Code='C2' WHERE Id_File=1");
    mine.setValue("Title", QStringLiteral("Mien"));
    mine.post();
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACT WHERE Title='Mien' AND Code='C2'"), 1);

    // With the row deleted, the refusal names a deletion instead of a change.
    other.execute("DELETE FROM CONTRACT WHERE Id_File=1");
    mine.setValue("Title", QStringLiteral("Encore"));
    try {
        mine.post();
        FAIL() << "the post should have been refused";
    } catch (const base::AppError& error) {
        EXPECT_TRUE(error.text().contains("supprimé par un autre utilisateur")) << error.text().toStdString();
    }
}

TEST_F(DatasetTest, ATableAliasNamedInTheWhereAndOrderLinesKeepsTheDatasetUpdatable) {
    connection.execute("INSERT INTO CONTRACT (Id_File, Title) VALUES (1, 'Bail')");
    connection.execute("INSERT INTO CONTRACT (Id_File, Title) VALUES (1, 'Assurance')");
    connection.execute("INSERT INTO CONTRACT (Id_File, Title) VALUES (2, 'Autre dossier')");
    // "AS C" and a bracketed name with a bare alias must both stay updatable when C. is used in
    // WHERE and ORDER BY.
    for (const char* select : {"SELECT C.* FROM CONTRACT AS C", "SELECT C.Id, C.Title FROM [CONTRACT] C"}) {
        SCOPED_TRACE(select);
        Dataset contract(connection, "Contract", {select, "WHERE C.Id_File=1", "ORDER BY C.Title"});
        contract.open();
        EXPECT_TRUE(contract.isUpdatable());
        EXPECT_EQ(walk(contract, "Title"), (QStringList{"Assurance", "Bail"}));
        contract.first();
        contract.setValue("Title", QStringLiteral("Assurance habitation"));
        contract.post();
        EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACT WHERE Title='Assurance habitation'"), 1);
        // Puts the title back so the second SELECT sees the same two rows.
        connection.execute("UPDATE CONTRACT SET Title='Assurance' WHERE Title='Assurance habitation'");
    }
}

// The WHERE and ORDER BY lines of an updatable dataset read dates as Jet does: numbers of days.
TEST_F(DatasetTest, DateArithmeticInTheWhereAndOrderLinesCountsInDays) {
    // Court spans 10 days, Long 59 (2026 is no leap year) and Moyen 30. Only Long and Moyen exceed
    // 20 days, and sorting by span DESC gives Long, Moyen.
    connection.execute("INSERT INTO CONTRACT (Id_File, Title, Date_Sign, Date_Term) VALUES (1, 'Court', "
                       "#1/10/2026#, #1/20/2026#)");
    connection.execute("INSERT INTO CONTRACT (Id_File, Title, Date_Sign, Date_Term) VALUES (1, 'Long', "
                       "#1/1/2026#, #3/1/2026#)");
    connection.execute("INSERT INTO CONTRACT (Id_File, Title, Date_Sign, Date_Term) VALUES (1, 'Moyen', "
                       "#1/5/2026#, #2/4/2026#)");
    Dataset contract(connection, "Contract",
                     {"SELECT * FROM CONTRACT", "WHERE Id_File=1 AND Date_Term > Date_Sign + 20",
                      "ORDER BY Date_Term - Date_Sign DESC"});
    contract.open();
    EXPECT_TRUE(contract.isUpdatable());
    EXPECT_EQ(walk(contract, "Title"), (QStringList{"Long", "Moyen"}));
    // Term minus 30 days: Court 21/12/2025 is before 1/1/2026, Long 30/1 and Moyen 5/1 are not.
    contract.replaceSqlLine("WHERE", "WHERE Id_File=1 AND Date_Term - 30 < #1/1/2026#");
    contract.open();
    EXPECT_EQ(walk(contract, "Title"), (QStringList{"Court"}));
}

TEST_F(DatasetTest, AComputedDateReadsAsADateAndATooLongTextIsRefusedNamingItsField) {
    connection.execute("INSERT INTO CONTRACT (Id_File, Title, Date_Term) VALUES (1, 'Bail', #3/5/2013#)");
    connection.execute(
        "INSERT INTO CONTRACT (Id_File, Title, Date_Term) VALUES (1, 'Assurance', #1/2/2012#)");
    Dataset last(
        connection, "Query",
        {"SELECT Max(Date_Term) AS Fin, Count(*) AS Nombre, Max(Title) FROM CONTRACT", "WHERE Id_File=1"});
    last.open();
    // Max over a date column comes back as a QDate, not as text or a number.
    EXPECT_EQ(last.value("Fin"), QVariant(QDate(2013, 3, 5)));
    EXPECT_EQ(last.text("Nombre"), "2");

    Dataset contract(connection, "Contract", {"SELECT * FROM CONTRACT", "WHERE Id_File=1", "ORDER BY Title"});
    contract.open();
    try {
        // 129 is one past Title's size; the message names the field.
        contract.setValue("Title", QString(129, QLatin1Char('x')));
        ADD_FAILURE() << "a title of 129 characters was accepted";
    } catch (const base::AppError& error) {
        EXPECT_TRUE(error.text().startsWith(QString::fromUtf8("Le champ « Title » est trop petit")))
            << error.text().toStdString();
    }
    // 128 two-byte "é" fit, so the size is counted in characters; count() returns the single
    // value, Len = 128.
    contract.setValue("Title", QString(128, QChar(0x00E9)));
    contract.post();
    EXPECT_EQ(count("SELECT Len(Title) FROM CONTRACT WHERE Title Like 'é%'"), 128);
}

TEST_F(DatasetTest, AJoinIsAReadOnlySnapshot) {
    connection.execute("INSERT INTO CONTRACT (Id_File, Title) VALUES (1, 'Bail')");
    connection.execute("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, 'Alain')");
    connection.execute(
        "INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People, Category) VALUES (-1, 1, 1, 'Bailleur')");
    Dataset joined(
        connection, "Query",
        {"SELECT CONTRACT.Title, PEOPLE.Name as [Nom], L_PEOPLE.Category FROM (CONTRACT LEFT JOIN L_PEOPLE "
         "ON CONTRACT.Id = L_PEOPLE.Id_Ref) LEFT JOIN PEOPLE ON L_PEOPLE.Id_People = PEOPLE.Id",
         "WHERE CONTRACT.Id_File=1"});
    joined.open();
    // A join is not updatable, and edits and deletes throw without changing the row shown.
    EXPECT_FALSE(joined.isUpdatable());
    EXPECT_EQ(joined.recordCount(), 1);
    EXPECT_EQ(joined.text("Nom"), "Alain");
    EXPECT_THROW(joined.setValue("Nom", QStringLiteral("Bruno")), base::AppError);
    EXPECT_THROW(joined.remove(), base::AppError);
    EXPECT_EQ(joined.text("Nom"), "Alain");
}

TEST_F(DatasetTest, HelpersFindLinesRunStatementsAndCaptionContracts) {
    // Returns the index of the line starting with the keyword, ignoring case, or -1 when none
    // does.
    EXPECT_EQ(db::FindSqlLine({"SELECT * FROM TREE", "WHERE Id_File=-1", "ORDER BY NODEPOS"}, "WHERE"), 1);
    EXPECT_EQ(db::FindSqlLine({"SELECT * FROM TREE", "where Id_File=-1", "ORDER BY NODEPOS"}, "ORDER BY"), 2);
    EXPECT_EQ(db::FindSqlLine({"SELECT * FROM TREE"}, "WHERE"), -1);

    Dataset work(connection, "Query");
    connection.execute("INSERT INTO CONTRACT (Id_File, Title, NoContract) VALUES (1, '', 'N-7')");
    connection.execute("INSERT INTO CONTRACT (Id_File, Title, NoContract) VALUES (1, 'Bail', '')");
    // Returns the number of rows changed, two here, and leaves the dataset closed.
    EXPECT_EQ(db::ExecuteSql(work, "UPDATE CONTRACT SET Tag='x' WHERE Id_File=1"), 2);
    EXPECT_FALSE(work.isOpen());
}

} // namespace
