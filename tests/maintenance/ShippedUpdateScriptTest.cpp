/*
 * Runs the update script that the program ships against databases already made current and against
 * one with tables and a column removed. runShipped points the data and install folders at the test
 * folder, so the only former-program files the script can convert are those a test writes there.
 * The first test compares the whole schema text before and after the run. The second compares the
 * rebuilt SQL_TREE columns with the shipped ones and checks that a second run redoes only one
 * action.
 */
#include "UpdateScriptFixture.h"

#include "base/Globals.h"
#include "maintenance/ScriptGuards.h"

#include <sqlite3.h>

namespace {

// Objects whose sql is NULL, such as automatic indexes, are left out. Because the order is fixed
// by type then name, two lists are equal only if no object was added, removed or altered.
QStringList schemaOf(db::SqliteConnection& connection) {
    QStringList statements;
    db::SqliteStatement read = connection.prepareNative(
        QStringLiteral("SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL ORDER BY type, name"));
    while (read.step())
        statements << read.textValue(0);
    return statements;
}

} // namespace

// The script the program ships for databases of older versions.
class ShippedUpdateScriptTest : public UpdateScriptFixture {
  protected:
    // Unlike the fixture's run, no status callback is set, and the script is read from the
    // program's Maj folder.
    maintenance::UpdateScriptResult runShipped() {
        maintenance::UpdateScriptOptions options;
        options.dataDir = folder.path();
        options.installDir = folder.path() + "install/";
        return maintenance::RunUpdateScript(connection, testsupport::programDir() + "Maj/",
                                            base::UpdateScriptName(), options);
    }
};

TEST_F(ShippedUpdateScriptTest, IsHarmlessOnDatabasesThatTheSchemaStepsBroughtUpToDate) {
    // A database of the form made before the schema steps: opening it runs them.
    connection.close();
    // The file is rebuilt from the pre-steps schema through the raw sqlite3 API, so the
    // connection's own opening steps do not run while it is made.
    QFile::remove(paths.databaseFile);
    {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(paths.databaseFile.toUtf8().constData(), &handle), SQLITE_OK);
        // The schema file is Windows-1252 text and is re-encoded to UTF-8 before sqlite3_exec.
        const QByteArray schema =
            base::win1252::readTextFile(CONTRATS_SOURCE_DIR "/tests/db/data/schema-before-steps.sql")
                .toUtf8();
        ASSERT_EQ(sqlite3_exec(handle, schema.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
    }
    // Pass 0 uses the database made just above and pass 1 a copy of the shipped one. Both are
    // opened through the connection, so its schema steps run before the script.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) { // and the shipped database itself
            connection.close();
            testsupport::copyShippedDatabase(paths.databaseFile);
        }
        connection.open(paths.databaseFile);
        // A known profile row shows that the script keeps existing data.
        connection.execute("INSERT INTO PROFILES (LoginName) VALUES ('Dossier')");
        const QStringList before = schemaOf(connection);
        QFile::remove(logPath());

        const maintenance::UpdateScriptResult result = runShipped();
        EXPECT_TRUE(result.succeeded()) << result.error.toStdString();
        // The schema text must be exactly as before: any table or column the script added would
        // show up here.
        EXPECT_EQ(schemaOf(connection), before);
        EXPECT_EQ(dossiers(), QStringList({"Dossier"}));
        // Without files of the former program, there are no saved queries or statistics to convert.
        EXPECT_TRUE(column("SELECT Id FROM SQL_TREE").isEmpty());
        EXPECT_TRUE(column("SELECT Id FROM STAT_TREE").isEmpty());
    }
}

// Two query tables, BACKUP and CONTRACT.Tag are removed to mimic an older database. The shipped
// SQL_TREE columns are read first so the script's version can be compared against them.
TEST_F(ShippedUpdateScriptTest, AddsWhatAnOlderDatabaseLacks) {
    QList<db::ColumnInfo> shipped = connection.columns("SQL_TREE");
    connection.executeNative("DROP TABLE SQL_TREE");
    connection.executeNative("DROP TABLE SQL_QUERY");
    connection.executeNative("DROP TABLE BACKUP");
    connection.executeNative("ALTER TABLE CONTRACT DROP COLUMN Tag");
    const QString install = folder.path() + "install/";
    testsupport::writeFile(install + "Query/QueryTree.def", "Dossier  \r\n\tTous  \r\n");
    testsupport::writeFile(install + "Query/Tous.req", "SELECT * FROM CONTRACT");

    const maintenance::UpdateScriptResult result = runShipped();
    EXPECT_TRUE(result.succeeded()) << logLines().join('\n').toStdString();
    for (const char* table : {"SQL_TREE", "SQL_QUERY", "BACKUP"})
        EXPECT_TRUE(connection.hasTable(table)) << table;
    const QList<db::ColumnInfo> made = connection.columns("SQL_TREE");
    ASSERT_EQ(made.size(), shipped.size());
    for (qsizetype i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].name, shipped[i].name);
        // Types are compared through FieldTypeCode, so the script's declarations need only map to
        // the same type code, not to the same declared text.
        EXPECT_EQ(maintenance::FieldTypeCode(made[i]), maintenance::FieldTypeCode(shipped[i]))
            << made[i].name.toStdString();
    }
    EXPECT_EQ(column("SELECT Q.Query FROM SQL_QUERY Q INNER JOIN SQL_TREE T ON Q.Id_Tree=T.Id WHERE "
                     "T.NodeTitle='Tous'"),
              QStringList({"SELECT * FROM CONTRACT"}));
    // Writing to Tag shows that the re-added column is usable.
    connection.execute("UPDATE CONTRACT SET Tag='x'");
    // Run again, it finds everything done but the statistics conversion (no statistics to convert).
    EXPECT_EQ(runShipped().actions, 1);
    EXPECT_EQ(column("SELECT Id FROM SQL_QUERY").size(), 1);
}
