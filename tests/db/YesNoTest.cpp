/*
 * Checks that yes/no columns store -1 for yes, whether set through a Dataset or with SQL literals
 * such as Yes and False, and that Jet-style comparisons and arithmetic with True, Yes, On, No and
 * Off give Jet's answers. SetUp puts two yes, one no and one Null contract in dossier 1, plus a
 * natively written 1 in dossier 2. Every count over Id_File=1 therefore sees only -1, 0 and Null.
 */
#include "db/Dataset.h"
#include "db/DbFixture.h"

namespace {

// Yes/no columns hold -1 for yes, as Jet does, and any other non-zero value still reads as yes.
class YesNoTest : public DbFixture {
  protected:
    void SetUp() override {
        DbFixture::SetUp();
        // Yes through a dataset and through SQL, no, Null, and a 1 written by another tool.
        db::Dataset contract(connection, "Contract", {"SELECT * FROM CONTRACT", "WHERE Id=0"});
        contract.open();
        contract.append();
        contract.setValue("Id_File", 1);
        contract.setValue("Title", QStringLiteral("oui par la fiche"));
        contract.setValue("TacitRenewal", true);
        contract.post();
        // execute is given the Jet literals Yes and False, while the final executeNative stores
        // the 1 exactly as written.
        connection.execute(
            QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, TacitRenewal) VALUES (1, 'oui', Yes)"));
        connection.execute(
            QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, TacitRenewal) VALUES (1, 'non', False)"));
        connection.execute(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title) VALUES (1, 'vide')"));
        connection.executeNative(
            QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, TacitRenewal) VALUES (2, 'un', 1)"));
    }
};

TEST_F(YesNoTest, YesIsStoredAsMinusOneAndAnyNonZeroReadsAsYes) {
    db::SqliteStatement stored = connection.prepareNative(
        QStringLiteral("SELECT TacitRenewal FROM CONTRACT WHERE Id_File=1 ORDER BY Id"));
    QVariantList values;
    while (stored.step())
        values << stored.value(0);
    // In Id order: yes from the dataset (-1), SQL Yes (-1), False (0), and the row with no value
    // (Null).
    EXPECT_EQ(values, (QVariantList{-1LL, -1LL, 0LL, QVariant()}));

    db::Dataset other(connection, "Contract", {"SELECT * FROM CONTRACT", "WHERE Id_File=2"});
    other.open();
    // The natively written 1 in dossier 2 still reads as yes.
    EXPECT_TRUE(other.boolean("TacitRenewal"));
}

TEST_F(YesNoTest, JetExpressionsOnYesNoGiveJetsAnswers) {
    const struct {
        const char* sql;
        int expected;
    } cases[] = {
        {"SELECT COUNT(*) FROM CONTRACT WHERE Id_File=1 AND TacitRenewal = -1", 2},
        {"SELECT -Sum(TacitRenewal) FROM CONTRACT WHERE Id_File=1", 2},
        {"SELECT Abs(Sum(TacitRenewal)) FROM CONTRACT WHERE Id_File=1", 2},
        {"SELECT COUNT(*) FROM CONTRACT WHERE Id_File=1 AND TacitRenewal = True", 2},
        {"SELECT COUNT(*) FROM CONTRACT WHERE Id_File=1 AND TacitRenewal = Yes", 2},
        {"SELECT COUNT(*) FROM CONTRACT WHERE Id_File=1 AND TacitRenewal = On", 2},
        {"SELECT COUNT(*) FROM CONTRACT WHERE Id_File=1 AND TacitRenewal = No", 1},
        {"SELECT COUNT(*) FROM CONTRACT WHERE Id_File=1 AND TacitRenewal = Off", 1},
        {"SELECT COUNT(*) FROM CONTRACT WHERE Id_File=1 AND TacitRenewal <> False", 2},
        {"SELECT COUNT(*) FROM CONTRACT WHERE Id_File=1 AND TacitRenewal IN (On, Off)", 3},
        {"SELECT COUNT(*) FROM CONTRACT WHERE Id_File=1 AND TacitRenewal", 2},
        {"SELECT COUNT(*) FROM CONTRACT WHERE Id_File=1 AND NOT TacitRenewal", 1},
        // True is -1 in arithmetic too (and its sign never starts a comment).
        {"SELECT MAX(5-True) FROM CONTRACT", 6},
        // ON stays the join's keyword.
        {"SELECT COUNT(*) FROM CONTRACT AS C INNER JOIN CONTRACT AS D ON C.Id = D.Id WHERE C.Id_File=1 "
         "AND D.TacitRenewal = On",
         2},
    };
    // Each case reports its SQL when it fails.
    for (const auto& c : cases)
        EXPECT_EQ(count(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

} // namespace
