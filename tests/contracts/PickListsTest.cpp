/*
 * Tests the pick lists kept in COMBOITEMS, one column per list, whose values are joined by line
 * ends in the first row. The editor view drops repeats and sorts. Values keep every line. Saving
 * and adding write CR LF. Any other row is left untouched, and only list columns are accepted as
 * names. The helper stored reads a column of the lowest-Id row as stored.
 */
#include "contracts/PickLists.h"

#include "ContractsFixture.h"
#include "base/AppError.h"

using namespace contracts;

namespace {

class PickListsTest : public ContractsFixture {
  protected:
    QString stored(const QString& name) {
        return column(QStringLiteral("SELECT %1 FROM COMBOITEMS ORDER BY Id LIMIT 1").arg(name)).value(0);
    }
};

} // namespace

TEST_F(PickListsTest, TheEditorShowsEachValueOnceInAlphabeticalOrder) {
    // SQLite's char(13,10) gives CR LF, so the value mixes CR LF, LF and CR line ends.
    connection().executeNative("UPDATE COMBOITEMS SET Contract_Title='Bail' || char(13,10) || 'bail' || "
                               "char(10) || 'Achat' || char(13) "
                               "|| 'école' || char(13,10) || 'Eau'");
    // Every line-end style splits. "bail" goes as a repeat of "Bail" regardless of case, and
    // "école" sorts after "Eau". PickListValues keeps all five lines.
    EXPECT_EQ(PickListEditorLines(connection(), "Contract_Title"),
              QStringList({"Achat", "Bail", "Eau", "école"}));
    EXPECT_EQ(PickListValues(connection(), "Contract_Title").size(), 5);
}

TEST_F(PickListsTest, SavingKeepsTheTypedOrderWithCrLf) {
    // LF becomes CR LF, the blank line stays, and the final line end is dropped.
    SavePickList(connection(), "Contract_Support", "Papier\nElectronique\n\nAutre\n");
    EXPECT_EQ(stored("Contract_Support"), "Papier\r\nElectronique\r\n\r\nAutre");
    EXPECT_EQ(PickListValues(connection(), "Contract_Support"),
              QStringList({"Papier", "Electronique", "", "Autre"}));
}

// The row marked 7 is not the first by Id, so it is neither read nor changed.
TEST_F(PickListsTest, AddingAValueIgnoresCaseAndUsesTheFirstRow) {
    // A second row, as a dossier's own import could have left, is never the one read or written.
    connection().executeNative("INSERT INTO COMBOITEMS (Id_File, City) VALUES (7, 'Lyon')");
    // "PARIS" matches "Paris" and is not added again. The column name is accepted as "city", and
    // the empty value is ignored.
    AddPickListValue(connection(), "City", "Paris");
    AddPickListValue(connection(), "City", "PARIS");
    AddPickListValue(connection(), "city", "Nantes");
    AddPickListValue(connection(), "City", "");
    EXPECT_EQ(stored("City"), "Paris\r\nNantes");
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMBOITEMS WHERE City='Lyon'"), 1);

    // Values already present, "nantes" included, and repeats within the batch are skipped. The
    // rest are appended in the given order.
    AddPickListValues(connection(), "City", {"Brest", "nantes", "Brest", "Rennes"});
    EXPECT_EQ(PickListValues(connection(), "City"), QStringList({"Paris", "Nantes", "Brest", "Rennes"}));
}

// With no row, the editor shows nothing. The first add creates one row with Id_File NULL, and the
// save then writes into that same row.
TEST_F(PickListsTest, AnEmptyTableGetsItsSharedRowOnTheFirstEdit) {
    connection().executeNative("DELETE FROM COMBOITEMS");
    EXPECT_TRUE(PickListEditorLines(connection(), "Country").isEmpty());
    AddPickListValue(connection(), "Country", "France");
    SavePickList(connection(), "Contract_Title", "Bail");
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMBOITEMS"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMBOITEMS WHERE Id_File IS NULL"), 1);
    EXPECT_EQ(stored("Country"), "France");
    EXPECT_EQ(stored("Contract_Title"), "Bail");
}

TEST_F(PickListsTest, OnlyTheTablesListColumnsAreAccepted) {
    // Id columns, unknown names, an injected statement and the empty name all throw, for reads and
    // for adds alike.
    for (const char* name : {"Id", "Id_File", "Nope", "City; DROP TABLE CONTRACT", ""}) {
        EXPECT_THROW(PickListValues(connection(), name), base::AppError) << name;
        EXPECT_THROW(AddPickListValue(connection(), name, "x"), base::AppError) << name;
    }
}
