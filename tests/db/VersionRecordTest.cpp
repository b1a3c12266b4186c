/*
 * Checks the version text kept as one record in OBJECT_VAL_STR, or in a given table and value
 * column, and VersionNumber's conversion of that text to an integer. Reading gives "0" when the
 * record or the table is missing, writing inserts the record once and edits it afterwards, and
 * writing to a missing table throws.
 */
#include "db/VersionRecord.h"
#include "base/AppError.h"
#include "db/DbFixture.h"

namespace {

using VersionRecordTest = DbFixture;

TEST_F(VersionRecordTest, ShippedDatabaseCarriesTheProgramVersion) {
    EXPECT_EQ(db::GetDatabaseVersion(connection), base::ProductVersion);
}

TEST_F(VersionRecordTest, AMissingRecordReadsZeroThenIsInsertedOnceAndEdited) {
    // With the record gone, reading gives "0"; two writes afterwards still leave a single row, so
    // the second write edits it.
    connection.execute("DELETE FROM OBJECT_VAL_STR");
    EXPECT_EQ(db::GetDatabaseVersion(connection), "0");
    db::SetDatabaseVersion(connection, "1.2");
    EXPECT_EQ(db::GetDatabaseVersion(connection), "1.2");
    db::SetDatabaseVersion(connection, "1.34");
    EXPECT_EQ(db::GetDatabaseVersion(connection), "1.34");
    EXPECT_EQ(count("SELECT COUNT(*) FROM OBJECT_VAL_STR"), 1);
}

TEST_F(VersionRecordTest, ATableWhoseValueColumnIsValStillYieldsItsVersion) {
    connection.executeNative("CREATE TABLE OLD_STR (ID INTEGER PRIMARY KEY AUTOINCREMENT, ID_CLASS INT32, "
                             "ID_ATTRIBUTE INT32, USERID INT32, VAL TEXT(255))");
    // A table without the record reads as "0", like a missing table.
    EXPECT_EQ(db::GetDatabaseVersion(connection, "OLD_STR", "VAL"), "0");
    db::SetDatabaseVersion(connection, "1.2", "OLD_STR", "VAL");
    EXPECT_EQ(db::GetDatabaseVersion(connection, "OLD_STR", "VAL"), "1.2");
    EXPECT_EQ(db::GetDatabaseVersion(connection, "NO_SUCH_TABLE", "VAL"), "0");
    EXPECT_THROW(db::SetDatabaseVersion(connection, "1.3", "NO_SUCH_TABLE", "VAL"), base::AppError);
}

TEST(VersionNumber, ReadsTheTextWithoutItsFirstPoint) {
    const struct {
        const char* text;
        int number;
    } cases[] = {{"1.34", 134}, {"1.2", 12}, {"0", 0}, {"", 0}, {"abc", 0}, {"1.3.4", 0}, {"2", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(db::VersionNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

} // namespace
