/*
 * Checks how each dossier's captions for the twelve misc contract fields are kept in CUSTOMLAB.
 * Loading appends the dossier's row the first time and reads NULL or empty texts as the default
 * caption. Renaming writes one caption for one dossier, creating its row first when needed. A
 * label number outside 1 to 12 or an empty caption throws AppError before anything is written.
 */
#include "contracts/CustomLabels.h"

#include "ContractsFixture.h"
#include "base/AppError.h"

using namespace contracts;

namespace {

// Index n-1 holds "Divers n", so index 11 holds "Divers 12"; the tests overwrite that index for
// the Contract_Misc12 column.
QStringList defaults() {
    QStringList captions;
    for (int n = 1; n <= 12; ++n)
        captions << QStringLiteral("Divers %1").arg(n);
    return captions;
}

class CustomLabelsTest : public ContractsFixture {};

} // namespace

// The second load for dossier 3 must not add a row, and the appended row keeps NULL texts, so the
// default captions come from reading and are not stored.
TEST_F(CustomLabelsTest, TheDossiersRowIsAppendedOnceAndEmptyTextsShowTheDefaultCaption) {
    EXPECT_EQ(LoadCustomLabels(connection(), 3), defaults());
    EXPECT_EQ(LoadCustomLabels(connection(), 3), defaults());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUSTOMLAB WHERE Id_File=3"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUSTOMLAB WHERE Contract_Misc01 IS NULL"), 1);

    // A row written elsewhere with empty texts reads the same.
    insert("INSERT INTO CUSTOMLAB (Id_File, Contract_Misc01, Contract_Misc12) VALUES (4, '', 'Notes')");
    // Dossier 4's row has '' in the first column and 'Notes' in the twelfth, so only index 11
    // differs from the defaults; loading it adds no row, which leaves two in all.
    QStringList expected = defaults();
    expected[11] = QStringLiteral("Notes");
    EXPECT_EQ(LoadCustomLabels(connection(), 4), expected);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUSTOMLAB"), 2);
}

// Label numbers are 1-based: number 7 lands at index 6 and number 12 at index 11. Dossier 4's row
// is loaded first to show that renaming in dossier 3 leaves it at the defaults.
TEST_F(CustomLabelsTest, RenamingStoresTheCaptionForThatDossierOnly) {
    LoadCustomLabels(connection(), 3);
    LoadCustomLabels(connection(), 4);
    RenameCustomLabel(connection(), 3, 7, QStringLiteral("Loyer d'été"));
    RenameCustomLabel(connection(), 3, 12, QStringLiteral("Remarques"));
    QStringList expected = defaults();
    expected[6] = QStringLiteral("Loyer d'été");
    expected[11] = QStringLiteral("Remarques");
    EXPECT_EQ(LoadCustomLabels(connection(), 3), expected);
    EXPECT_EQ(LoadCustomLabels(connection(), 4), defaults());

    // A dossier without its row gets it first.
    RenameCustomLabel(connection(), 5, 1, QStringLiteral("Agence"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUSTOMLAB WHERE Id_File=5"), 1);
    EXPECT_EQ(LoadCustomLabels(connection(), 5).first(), "Agence");
}

// Numbers 0 and 13 both fall outside 1 to 12, and a null caption is refused too; the count of 0
// shows the checks run before any row is appended.
TEST_F(CustomLabelsTest, ANumberOutOfRangeOrAnEmptyCaptionIsRefused) {
    EXPECT_THROW(RenameCustomLabel(connection(), 3, 0, QStringLiteral("x")), base::AppError);
    EXPECT_THROW(RenameCustomLabel(connection(), 3, 13, QStringLiteral("x")), base::AppError);
    EXPECT_THROW(RenameCustomLabel(connection(), 3, 1, QString()), base::AppError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUSTOMLAB"), 0);
}
