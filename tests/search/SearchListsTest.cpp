/*
 * Tests the two pick lists of the search screen on a fresh copy of the database. FieldLabelList
 * gives 17 fixed labels, then 10 custom ones. Each custom caption comes from the open dossier's
 * CUSTOMLAB row, or defaults to "Divers n" when the column is empty or the row is missing, and
 * reading writes no row. DistinctValueList returns a field's distinct values within the dossier,
 * except for parties, which come from every dossier. It formats dates dd/mm/yyyy, gives a fixed
 * Oui/Non pair for yes/no and an empty list for an unknown label.
 */
#include "search/SearchLists.h"

#include "SearchFixture.h"

using namespace search;

namespace {

class SearchLists : public SearchFixture {
  protected:
    // Counts CUSTOMLAB rows; -1 means the count query returned no row.
    qint64 customLabRows() {
        db::SqliteStatement statement = connection.prepare(QStringLiteral("SELECT COUNT(*) FROM CUSTOMLAB"));
        return statement.step() ? statement.intValue(0) : -1;
    }
};

} // namespace

TEST_F(SearchLists, CustomFieldLabelsComeFromTheOpenDossiersRow) {
    insert("INSERT INTO CUSTOMLAB (Id_File, Contract_Misc01) VALUES (2, 'Autre dossier')");
    insert("INSERT INTO CUSTOMLAB (Id_File, Contract_Misc01, Contract_Misc10, Contract_Misc11) "
           "VALUES (3, 'Loyer', 'Gardien', 'Notes')");
    // Taken before the reads so the test can show that reading the labels inserted nothing.
    const qint64 rows = customLabRows();

    // 17 fixed labels plus 10 custom ones give 27. Contract_Misc11 has no slot, so "Notes" never
    // appears.
    const QStringList labels = FieldLabelList(connection, 3);
    ASSERT_EQ(labels.size(), 27);
    EXPECT_EQ(labels.first(), QStringLiteral("Statut"));
    EXPECT_EQ(labels[16], QStringLiteral("Personnes morales"));
    EXPECT_EQ(labels[17], QStringLiteral("Champ paramètrable n°1 (Loyer)"));
    // Contract_Misc02 was left empty in dossier 3's row, so the default caption is used.
    EXPECT_EQ(labels[18], QStringLiteral("Champ paramètrable n°2 (Divers 2)"));
    EXPECT_EQ(labels[26], QStringLiteral("Champ paramètrable n°10 (Gardien)"));

    // A dossier without a row of its own: the captions its contract screen shows, nothing written.
    EXPECT_EQ(FieldLabelList(connection, 9)[17], QStringLiteral("Champ paramètrable n°1 (Divers 1)"));
    EXPECT_EQ(customLabRows(), rows);
}

TEST_F(SearchLists, PickListsDrawOnTheDossierOrOnEveryDossierForParties) {
    insert("INSERT INTO CONTRACT (Id_File, Title, Date_Sign, AnnualCost) VALUES (3, 'Bail', #3/25/2007#, "
           "1200.5)");
    insert("INSERT INTO CONTRACT (Id_File, Title) VALUES (3, 'Bail')");
    insert("INSERT INTO CONTRACT (Id_File, Title) VALUES (4, 'Ailleurs')");
    insert("INSERT INTO PEOPLE (Id_File, Name) VALUES (3, 'Dupont')");
    insert("INSERT INTO PEOPLE (Id_File, Name) VALUES (4, 'Durand')");

    EXPECT_EQ(DistinctValueList(connection, 3, QStringLiteral("Désignation")),
              QStringList{QStringLiteral("Bail")});
    QStringList dates = DistinctValueList(connection, 3, QStringLiteral("Date (signature)"));
    dates.sort();
    // The second contract has no signing date and adds an empty entry. Sorting removes the list's
    // order from the comparison.
    EXPECT_EQ(dates, (QStringList{QString(), QStringLiteral("25/03/2007")}));
    EXPECT_TRUE(DistinctValueList(connection, 3, QStringLiteral("Montant annuel"))
                    .contains(QStringLiteral("1200.5")));
    QStringList people = DistinctValueList(connection, 3, QStringLiteral("Personnes physiques"));
    people.sort();
    // Durand belongs to dossier 4, yet is listed: parties are drawn from every dossier.
    EXPECT_EQ(people, (QStringList{QStringLiteral("Dupont"), QStringLiteral("Durand")}));

    EXPECT_EQ(DistinctValueList(connection, 3, QStringLiteral("Tacite reconduction")),
              (QStringList{QStringLiteral("Oui"), QStringLiteral("Non")}));
    // Dossier 8 has no contracts, and the list still holds one empty entry.
    EXPECT_EQ(DistinctValueList(connection, 8, QStringLiteral("Désignation")), QStringList{QString()});
    EXPECT_EQ(DistinctValueList(connection, 3, QStringLiteral("Titre")), QStringList());
}
