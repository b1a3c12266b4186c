/*
 * Tests the quick search. BuildFastSearchWhere turns numbered rows of field, operator and value
 * into a WHERE clause. The clause always starts with the dossier filter, adds one AND term for
 * each row whose value passes its check, and orders terms by row number. FastSearchCriteria keeps
 * rows 1 to 15 and cuts texts to 255 characters. The last test runs a built clause against the
 * fixture's database.
 */
#include "search/FastSearchCriteria.h"

#include "SearchFixture.h"
#include "db/Dataset.h"
#include "search/SearchQuery.h"
#include "search/TSearchCriteria.h"

using namespace search;

namespace {

// Row lists the operator before the value; fastSearch reorders them into setRow's field, value,
// operator order.
struct Row {
    int number;
    const char* field;
    const char* op;
    const char* data;
};

FastSearchCriteria fastSearch(std::initializer_list<Row> rows) {
    FastSearchCriteria result;
    for (const Row& row : rows)
        result.setRow(row.number, QString::fromUtf8(row.field), QString::fromUtf8(row.data),
                      QString::fromUtf8(row.op));
    return result;
}

} // namespace

TEST(BuildFastSearchWhere, EveryValidRowIsJoinedByAndAfterTheDossier) {
    const struct {
        FastSearchCriteria rows;
        QString expected;
    } cases[] = {
        {fastSearch({}), QStringLiteral("WHERE CONTRACT.Id_File=3")},
        {fastSearch({{2, "Désignation", "=", "%bail%"}, {8, "Date (échéance)", "<=", "31/12/2008"}}),
         QStringLiteral("WHERE CONTRACT.Id_File=3 AND [CONTRACT].[Title] LIKE '%bail%' AND "
                        "[CONTRACT].[Date_Term]<=#12/31/2008#")},
        {fastSearch({{11, "Tacite reconduction", "=", "non"}}),
         QStringLiteral("WHERE CONTRACT.Id_File=3 AND [CONTRACT].[TacitRenewal]=False")},
        {fastSearch({{10, "Montant annuel", ">", "12,5"}}),
         QStringLiteral("WHERE CONTRACT.Id_File=3 AND [CONTRACT].[AnnualCost]>12.5")},
        // A row whose field was changed searches the new field with the value it kept.
        {fastSearch({{3, "Support", "=", "papier"}}),
         QStringLiteral("WHERE CONTRACT.Id_File=3 AND [CONTRACT].[Support]='papier'")},
        // Values that fail their check, and an operator without a value, add nothing.
        {fastSearch({{10, "Montant annuel", ">", "12,5,3"},
                     {6, "Date (signature)", "=", "31/02/2007"},
                     {7, "Date (effet)", "=", "1/2/2007"},
                     {1, "Statut", ">", ""}}),
         QStringLiteral("WHERE CONTRACT.Id_File=3")},
        {fastSearch({{15, "Personnes morales", "=", "l'eau"},
                     {1, "Statut", "=", "SIGNE"},
                     {9, "Durée (mois)", ">=", "+1 200"}}),
         QStringLiteral("WHERE CONTRACT.Id_File=3 AND [CONTRACT].[State]='SIGNE' AND "
                        "[CONTRACT].[Length]>=1200 AND [COMPANY].[Title]='l''eau'")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildFastSearchWhere(c.rows, 3), c.expected);
}

TEST(FastSearchCriteria, FifteenRowsOfTextsCutTo255AndTheDefaultFields) {
    FastSearchCriteria rows;
    // Row 15 gets texts over 255 characters; rows 0 and 16 lie outside 1 to 15 and leave rows 1 to
    // 14 at their defaults.
    rows.setRow(15, QString(300, QLatin1Char('f')), QString(256, QLatin1Char('d')), QStringLiteral(">="));
    rows.setRow(0, QStringLiteral("Code"), QStringLiteral("x"), QStringLiteral("="));
    rows.setRow(16, QStringLiteral("Code"), QStringLiteral("x"), QStringLiteral("="));
    EXPECT_EQ(rows.row(15).field.size(), 255);
    EXPECT_EQ(rows.row(15).data.size(), 255);
    for (int number = 1; number < 15; ++number)
        EXPECT_EQ(rows.row(number), FastSearchRow()) << number;
    rows.clear();
    EXPECT_EQ(rows, FastSearchCriteria());

    // Index i holds row i + 1's field, as in the cases above: row 1 Statut, row 9 Durée (mois),
    // row 15 Personnes morales.
    const QStringList fields = DefaultFastSearchFields();
    ASSERT_EQ(fields.size(), 15);
    EXPECT_EQ(fields[0], QStringLiteral("Statut"));
    EXPECT_EQ(fields[8], QStringLiteral("Durée (mois)"));
    EXPECT_EQ(fields[9], QStringLiteral("Montant annuel"));
    EXPECT_EQ(fields[11], QStringLiteral("Catégorie"));
    EXPECT_EQ(fields[14], QStringLiteral("Personnes morales"));
    EXPECT_FALSE(fields.contains(QStringLiteral("Alerte (mois)")));
    EXPECT_FALSE(fields.contains(QStringLiteral("Support")));
}

TEST_F(SearchFixture, AFastSearchFindsOnlyTheDossiersContractsThatMeetEveryRow) {
    // Only this contract meets all three rows. The second ends in 2010, the third is not a lease,
    // and the fourth belongs to dossier 4. The capitalised "Non" matches like "non".
    const qint64 lease = insert("INSERT INTO CONTRACT (Id_File, Title, Date_Term, TacitRenewal) "
                                "VALUES (3, 'Bail du dépôt', #3/1/2008#, False)");
    insert("INSERT INTO CONTRACT (Id_File, Title, Date_Term, TacitRenewal) "
           "VALUES (3, 'Bail du bureau', #3/1/2010#, False)");
    insert("INSERT INTO CONTRACT (Id_File, Title, Date_Term, TacitRenewal) "
           "VALUES (3, 'Assurance', #3/1/2008#, False)");
    insert("INSERT INTO CONTRACT (Id_File, Title, Date_Term, TacitRenewal) "
           "VALUES (4, 'Bail secret', #3/1/2008#, False)");
    db::Dataset query(connection, QStringLiteral("SearchQuery"), SearchQueryLines());
    // The dossier filter and the rows replace the query's WHERE line.
    query.replaceSqlLine(QStringLiteral("WHERE"),
                         BuildFastSearchWhere(fastSearch({{2, "Désignation", "=", "bail%"},
                                                          {8, "Date (échéance)", "<=", "31/12/2008"},
                                                          {11, "Tacite reconduction", "=", "Non"}}),
                                              3));
    query.open();
    ASSERT_EQ(query.recordCount(), 1);
    query.first();
    EXPECT_EQ(query.integer(QStringLiteral("Id")), lease);
}
