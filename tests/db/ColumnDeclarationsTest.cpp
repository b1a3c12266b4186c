/*
 * Checks that ColumnDeclarations takes a CREATE TABLE statement and returns its exact text after
 * parsing. It can read and replace one column's declared type, leaving every other character,
 * quoting and comment in place. It can rename a collation on column definitions only, and it
 * refuses statements that are not a plain table with closed parentheses.
 */
#include "db/engine/ColumnDeclarations.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct TypeCase {
    const char* sql;
    const char* column;
    // Empty when the column is declared without a type.
    const char* declared; // before the change
    const char* written;  // the statement once the column is INT32
};

TEST(ColumnDeclarationsTest, ChangesOneColumnsTypeAndKeepsEveryOtherCharacter) {
    // The column names are looked up without regard to case ("id_ref" finds Id_Ref) and may be
    // quoted with "", [] or ``. Commas inside a "--" comment or inside DECIMAL(10, 2) do not end a
    // column. A column with no type gets " INT32" added after its name, and a multi-word type such
    // as DECIMAL(10, 2) is replaced whole.
    const TypeCase cases[] = {
        {"CREATE TABLE T (\n  Id INTEGER PRIMARY KEY,\n  Id_Ref INT16,\n  Name TEXT(128) COLLATE NOCASE\n)",
         "id_ref", "INT16",
         "CREATE TABLE T (\n  Id INTEGER PRIMARY KEY,\n  Id_Ref INT32,\n  Name TEXT(128) COLLATE NOCASE\n)"},
        {"CREATE TABLE TREE_LOCATION (Id_File INT16 DEFAULT -1, NodeLevel INT16)", "Id_File", "INT16",
         "CREATE TABLE TREE_LOCATION (Id_File INT32 DEFAULT -1, NodeLevel INT16)"},
        // Quoted names, a comment holding a comma and a parenthesis, a type with a comma of its own.
        {"CREATE TABLE \"A b\" (\"Id_Ref\" SMALLINT NOT NULL, -- (x, y\n [Price] DECIMAL(10, 2), `V` BOOL, "
         "CONSTRAINT pk PRIMARY KEY (\"Id_Ref\", [Price]))",
         "Id_Ref", "SMALLINT",
         "CREATE TABLE \"A b\" (\"Id_Ref\" INT32 NOT NULL, -- (x, y\n [Price] DECIMAL(10, 2), `V` BOOL, "
         "CONSTRAINT pk PRIMARY KEY (\"Id_Ref\", [Price]))"},
        {"CREATE TABLE T (A, Id_Tree)", "Id_Tree", "", "CREATE TABLE T (A, Id_Tree INT32)"},
        {"CREATE TABLE T (Price DECIMAL(10, 2) DEFAULT 0, Id_People INT16)", "Price", "DECIMAL(10, 2)",
         "CREATE TABLE T (Price INT32 DEFAULT 0, Id_People INT16)"},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.sql);
        db::ColumnDeclarations declarations;
        ASSERT_TRUE(declarations.parse(QString::fromUtf8(c.sql)));
        // Parsing alone must give back the statement unchanged.
        EXPECT_EQ(declarations.text(), QString::fromUtf8(c.sql));
        EXPECT_EQ(declarations.declaredType(QString::fromUtf8(c.column)), QString::fromUtf8(c.declared));
        EXPECT_TRUE(declarations.setDeclaredType(QString::fromUtf8(c.column), QStringLiteral("INT32")));
        EXPECT_EQ(declarations.text(), QString::fromUtf8(c.written));
    }
}

TEST(ColumnDeclarationsTest, RenamesACollationInColumnsOnly) {
    db::ColumnDeclarations declarations;
    // Only A and B count: B's lowercase, quoted "nocase" matches too and is rewritten as COLLATE
    // OURS. NOCASEX is another name, the string literal is a value, and the UNIQUE constraint is
    // not a column.
    ASSERT_TRUE(declarations.parse(QStringLiteral(
        "CREATE TABLE T (A TEXT(128) COLLATE NOCASE, B LONGTEXT collate \"nocase\" NOT NULL, C TEXT COLLATE "
        "NOCASEX, D TEXT DEFAULT 'COLLATE NOCASE', UNIQUE (A COLLATE NOCASE))")));
    EXPECT_EQ(declarations.renameCollation(QStringLiteral("NOCASE"), QStringLiteral("OURS")), 2);
    EXPECT_EQ(
        declarations.text(),
        QStringLiteral("CREATE TABLE T (A TEXT(128) COLLATE OURS, B LONGTEXT COLLATE OURS NOT NULL, C TEXT "
                       "COLLATE NOCASEX, D TEXT DEFAULT 'COLLATE NOCASE', UNIQUE (A COLLATE NOCASE))"));
}

TEST(ColumnDeclarationsTest, RefusesWhatIsNoPlainTable) {
    // A virtual table, an index and a column list left open all make parse() return false.
    for (const char* sql :
         {"CREATE VIRTUAL TABLE T USING fts5(a, b)", "CREATE INDEX I ON T (A)", "CREATE TABLE T (A INT16"}) {
        db::ColumnDeclarations declarations;
        EXPECT_FALSE(declarations.parse(QString::fromUtf8(sql))) << sql;
    }
}

} // namespace
