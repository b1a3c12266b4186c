/*
 * Checks the field and filter lists behind the query builder. Fields are kept as field line plus
 * sort tail. Filters are kept as field line, operator and value, with ET or OU link lines between
 * them. The Texts accessors give what the list boxes show. Removing a field takes only the filters
 * on that same reference. Removing a filter also removes one neighbouring link, so no link is left
 * at either end.
 */
#include "builders/QueryBuilderLists.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace builders;

namespace {

const QString Title = QStringLiteral("Désignation [CONTRACT.Title-STR]");
const QString State = QStringLiteral("Statut [CONTRACT.State-STR]");
const QString PersonCategory = QStringLiteral("Catégorie [PEOPLE.Category-STR]");
const QString CompanyCategory = QStringLiteral("Catégorie [COMPANY.Category-STR]");

} // namespace

TEST(QueryBuilderLists, RemovingAFieldTakesItsFiltersAndNeverLeavesALink) {
    QueryBuilderLists lists;
    lists.addField(Title);
    lists.addField(State);
    lists.addField(PersonCategory);
    lists.addField(CompanyCategory);
    lists.addFilter(lists.filterLine(State, QStringLiteral("="), QStringLiteral("SIGNE")));
    lists.addFilter(lists.filterLine(Title, QStringLiteral("Finit par"), QStringLiteral("bail")));
    lists.addFilter(lists.filterLine(CompanyCategory, QStringLiteral("<>"), QStringLiteral("Banque")));
    lists.addFilter(lists.filterLine(PersonCategory, QStringLiteral("="), QStringLiteral("Gérant")));
    lists.addFilter(lists.filterLine(Title, QStringLiteral("Commence par"), QStringLiteral("Bail")));
    // Each shown filter is label, space, operator, space, value; the label's own trailing space
    // gives the double space.
    EXPECT_EQ(lists.filterTexts(), QStringList({"Statut  = SIGNE", "ET", "Désignation  Finit par bail", "ET",
                                                "Catégorie  <> Banque", "ET", "Catégorie  = Gérant", "ET",
                                                "Désignation  Commence par Bail"}));
    // Row 0 is Désignation, so both of its filters are removed, each with one link.
    lists.removeField(0);
    // A field of the same label on another table keeps its filters.
    EXPECT_EQ(lists.filters(), QStringList({"Statut [CONTRACT.State-STR]=SIGNE", "ET",
                                            "Catégorie [COMPANY.Category-STR]<>Banque", "ET",
                                            "Catégorie [PEOPLE.Category-STR]=Gérant"}));
    // addField stores the line with an empty {} tail, so the lookup has to add it.
    lists.removeField(int(lists.fields().indexOf(PersonCategory + QStringLiteral("{}"))));
    EXPECT_EQ(lists.filters(), QStringList({"Statut [CONTRACT.State-STR]=SIGNE", "ET",
                                            "Catégorie [COMPANY.Category-STR]<>Banque"}));
}

TEST(QueryBuilderLists, RemovingAFilterTakesTheRightLink) {
    struct Case {
        int row;
        QStringList left;
    };
    const Case cases[] = {
        {0, {"B [T.B-STR]=2", "OU", "C [T.C-STR]=3"}},
        {2, {"A [T.A-STR]=1", "ET", "C [T.C-STR]=3"}},
        {4, {"A [T.A-STR]=1", "ET", "B [T.B-STR]=2"}},
    };
    // The link after the filter is removed, or the one before it when the filter is last. Removing
    // B from A ET B OU C drops OU and leaves A ET C.
    for (const Case& c : cases) {
        QueryBuilderLists lists;
        lists.load({}, {"A [T.A-STR]=1", "ET", "B [T.B-STR]=2", "OU", "C [T.C-STR]=3"});
        lists.removeFilter(c.row);
        EXPECT_EQ(lists.filters(), c.left) << c.row;
    }
    QueryBuilderLists single;
    single.load({}, {"A [T.A-STR]=1"});
    single.removeFilter(0);
    EXPECT_TRUE(single.filters().isEmpty());
}

TEST(QueryBuilderLists, SortsAndMovesFieldsByOnePlace) {
    QueryBuilderLists lists;
    lists.load({Title + QStringLiteral("{}"), State + QStringLiteral("{Croissant}"),
                PersonCategory + QStringLiteral("{}")},
               {});
    // The shown text drops the reference, and an empty {} tail shows as nothing.
    EXPECT_EQ(lists.fieldTexts(), QStringList({"Désignation ", "Statut {Croissant}", "Catégorie "}));
    lists.sortField(1, SortChoice::None);
    lists.sortField(2, SortChoice::Descending);
    // moveField returns the row the field ends up on. Moving row 0 upward leaves it at 0.
    EXPECT_EQ(lists.moveField(2, -1), 1);
    EXPECT_EQ(lists.moveField(0, -1), 0);
    EXPECT_EQ(lists.fields(),
              QStringList({Title + QStringLiteral("{}"), PersonCategory + QStringLiteral("{Décroissant}"),
                           State + QStringLiteral("{}")}));
}
