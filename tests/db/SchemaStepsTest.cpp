/*
 * Checks what opening a database does to its schema. An older database, built by raw SQL with no
 * user_version, must reach SchemaSteps::latest(), match a shipped copy statement for statement and
 * keep its rows with yes/no values converted. A step refused by a trigger must throw and leave the
 * file unchanged, and a database marked past latest() must be refused untouched. Every Id_ column
 * must store a key of 2000000000. rawScript and rawValue go through their own sqlite3 handle, so
 * setup and checks on disk happen without the steps running, while nativeValue and
 * schemaStatements read through an open SqliteConnection.
 */
#include "db/engine/SchemaSteps.h"
#include "base/AppError.h"
#include "base/Win1252.h"
#include "db/Field.h"
#include "db/engine/SqliteConnection.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The script is decoded as Windows-1252 and read from the source tree, not from the build folder.
QString beforeStepsSchema() {
    return base::win1252::readTextFile(
        QStringLiteral(CONTRATS_SOURCE_DIR "/tests/db/data/schema-before-steps.sql"));
}

// The statements that make the database's tables and indexes, as the engine keeps them.
QStringList schemaStatements(db::SqliteConnection& connection) {
    QStringList list;
    // Ordering by type and then name makes two databases comparable whatever order their objects
    // were created in; rows whose sql is NULL, such as automatic indexes, are left out.
    db::SqliteStatement statement = connection.prepareNative(
        QStringLiteral("SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL ORDER BY type, name"));
    while (statement.step())
        list << statement.textValue(0);
    return list;
}

// Straight through the engine, with none of the program's steps.
void rawScript(const QString& file, const QString& sql) {
    sqlite3* handle = nullptr;
    // ASSERT_EQ in a void helper returns from this helper only, so a failed open skips the script
    // but the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &handle), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // The error text from sqlite3_exec belongs to SQLite and must be released with sqlite3_free;
    // freeing a null pointer does nothing.
    sqlite3_free(error);
    sqlite3_close(handle);
}

// Reads the first column of the first row as text through a fresh handle, so it sees what is on
// disk; a failed prepare or an empty result gives an empty string.
QString rawValue(const QString& file, const char* sql) {
    sqlite3* handle = nullptr;
    sqlite3_open(file.toUtf8().constData(), &handle);
    sqlite3_stmt* statement = nullptr;
    QString value;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return value;
}

// Gives the first column of the first row, or an invalid QVariant when the query returns no row.
QVariant nativeValue(db::SqliteConnection& connection, const QString& sql) {
    db::SqliteStatement statement = connection.prepareNative(sql);
    return statement.step() ? statement.value(0) : QVariant();
}

class SchemaStepsTest : public ::testing::Test {
  protected:
    // A database as the program made them before its schema steps, holding yes/no values of 1.
    void makeStepZeroDatabase(const QString& extraSql = QString()) {
        rawScript(file, beforeStepsSchema());
        rawScript(
            file,
            QStringLiteral(
                "INSERT INTO CONTRACT (Id, Id_File, Title, TacitRenewal) VALUES (1, 1, 'Étude', 1), "
                "(2, 1, 'zoé', 0), (3, 1, 'étude', NULL), (4, 1, 'Etude', 1), (5, 1, 'ÉTUDE', 0), "
                "(6, 1, 'Zèbre', 0);"
                "INSERT INTO PROFILES (ID, LoginName, Administrator) VALUES (1, 'Dossier', 1);"
                "INSERT INTO OBJECT_VAL_BIT (ID_CLASS, ID_ATTRIBUTE, USERID, \"VALUE\") VALUES (1, 1, 1, 1);"
                "INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People) VALUES (1, 40000, 50000);") +
                extraSql);
    }

    testsupport::TempFolder folder;
    // This initialiser uses folder, so folder must stay declared before file.
    QString file = folder.file(QStringLiteral("CONTRACT.MDB"));
};

TEST_F(SchemaStepsTest, TheShippedDatabaseStandsAtTheLatestStep) {
    testsupport::copyShippedDatabase(file);
    db::SqliteConnection connection;
    connection.open(file);
    // At least two steps must exist, because the conversion tests below rely on a second step.
    EXPECT_GE(db::SchemaSteps::latest(), 2);
    EXPECT_EQ(db::SchemaSteps::current(connection), db::SchemaSteps::latest());
}

TEST_F(SchemaStepsTest, AnOlderDatabaseIsBroughtToTheShippedSchemaWithItsRowsOnceWhenOpened) {
    makeStepZeroDatabase();
    db::SqliteConnection connection;
    connection.open(file);
    EXPECT_EQ(db::SchemaSteps::current(connection), db::SchemaSteps::latest());
    // Opening ran the steps; the integrity check then verifies the rewritten tables and indexes.
    EXPECT_EQ(nativeValue(connection, "PRAGMA integrity_check").toString(), "ok");

    const QString shipped = folder.file(QStringLiteral("shipped.mdb"));
    testsupport::copyShippedDatabase(shipped);
    db::SqliteConnection reference;
    reference.open(shipped);
    // The converted schema must match a freshly copied shipped database statement for statement.
    EXPECT_EQ(schemaStatements(connection), schemaStatements(reference));

    // Yes is -1 now, no and Null as they were; the keys past 16 bits are kept.
    db::SqliteStatement rows =
        connection.prepareNative(QStringLiteral("SELECT TacitRenewal FROM CONTRACT ORDER BY Id"));
    QVariantList values;
    while (rows.step())
        values << rows.value(0);
    // Rows 1 and 4 held 1 and now hold -1, rows 2, 5 and 6 keep 0, and row 3 stays NULL.
    EXPECT_EQ(values, (QVariantList{-1LL, 0LL, QVariant(), -1LL, 0LL, 0LL}));

    // The title index, written by the engine's own NOCASE before, is rebuilt by our comparison.
    EXPECT_EQ(
        nativeValue(connection, "SELECT group_concat(Id) FROM CONTRACT WHERE Id_File=1 AND Title='étude'")
            .toString(),
        "1,3,5");
    // In the ordering, unaccented Etude comes first, the three case variants follow together, then
    // Zèbre before zoé.
    EXPECT_EQ(nativeValue(connection, "SELECT group_concat(Id) FROM (SELECT Id FROM CONTRACT WHERE Id_File=1 "
                                      "ORDER BY Title)")
                  .toString(),
              "4,1,3,5,6,2");
    // The yes/no columns of PROFILES and OBJECT_VAL_BIT are converted as well.
    EXPECT_EQ(nativeValue(connection, "SELECT Administrator FROM PROFILES").toLongLong(), -1);
    EXPECT_EQ(nativeValue(connection, "SELECT \"VALUE\" FROM OBJECT_VAL_BIT").toLongLong(), -1);
    // 40000 + 50000 = 90000 shows that both keys survived the change of the column types, which
    // were INT16 before the steps.
    EXPECT_EQ(nativeValue(connection, "SELECT Id_Ref + Id_People FROM L_PEOPLE").toLongLong(), 90000);

    // Converted once: what is written afterwards is not converted again.
    connection.executeNative(QStringLiteral("UPDATE CONTRACT SET TacitRenewal=1 WHERE Id=1"));
    connection.close();
    connection.open(file);
    EXPECT_EQ(nativeValue(connection, "SELECT TacitRenewal FROM CONTRACT WHERE Id=1").toLongLong(), 1);
}

TEST_F(SchemaStepsTest, AFailingStepLeavesTheDatabaseAsItWas) {
    // Another tool's trigger refuses the conversion of the yes/no values (the second step).
    makeStepZeroDatabase(QStringLiteral("CREATE TRIGGER Refuse BEFORE UPDATE ON CONTRACT "
                                        "BEGIN SELECT RAISE(ABORT, 'refusé'); END;"));
    db::SqliteConnection connection;
    // The open must throw and must not leave the connection open.
    EXPECT_THROW(connection.open(file), base::AppError);
    EXPECT_FALSE(connection.isOpen());
    // The version is still 0 and Id_Ref is still INT16, so the type change made before the refused
    // step was undone too, and the row still holds its 1.
    EXPECT_EQ(rawValue(file, "PRAGMA user_version"), "0");
    EXPECT_EQ(rawValue(file, "SELECT type FROM pragma_table_info('L_PEOPLE') WHERE name='Id_Ref'"), "INT16");
    EXPECT_EQ(rawValue(file, "SELECT TacitRenewal FROM CONTRACT WHERE Id=1"), "1");
}

TEST_F(SchemaStepsTest, ADatabaseFromALaterVersionIsRefusedUntouched) {
    makeStepZeroDatabase(QStringLiteral("PRAGMA user_version=%1;").arg(db::SchemaSteps::latest() + 1));
    db::SqliteConnection connection;
    try {
        connection.open(file);
        FAIL() << "opened";
    } catch (const base::AppError& error) {
        // The message must say the file comes from a more recent version, in the program's French
        // wording.
        EXPECT_TRUE(error.text().contains(QStringLiteral("version plus récente")))
            << error.text().toStdString();
    }
    // The row still holds 1, so no step touched the file.
    EXPECT_EQ(rawValue(file, "SELECT TacitRenewal FROM CONTRACT WHERE Id=1"), "1");
}

TEST_F(SchemaStepsTest, EveryReferenceColumnTakesAKeyPast32767) {
    testsupport::copyShippedDatabase(file);
    db::SqliteConnection connection;
    connection.open(file);
    int references = 0;
    // Every table of the shipped database is walked, and only columns whose names start with Id_,
    // in any case, are checked.
    for (const QString& table : connection.tableNames()) {
        for (const db::ColumnInfo& column : connection.columns(table)) {
            if (!column.name.startsWith(QLatin1String("Id_"), Qt::CaseInsensitive))
                continue;
            SCOPED_TRACE((table + QLatin1Char('.') + column.name).toStdString());
            // The field is typed from the column's declared type, the same way a real column would
            // be.
            const db::FieldInfo field{column.name, column.name,
                                      db::fieldKindOfDeclaredType(column.declaredType), column.declaredType};
            // toStored must keep the two-billion key whole instead of narrowing it.
            EXPECT_EQ(db::toStored(field, QStringLiteral("2000000000")).toLongLong(), 2000000000LL);
            ++references;
        }
    }
    // Requiring at least 20 reference columns stops the loop from passing with nothing checked.
    EXPECT_GE(references, 20);
}

} // namespace
