/*
 * Tests TSearchCriteria, a fixed set of search rows, and BuildSearchWhere, which turns the rows
 * into "WHERE CONTRACT.Id_File=n AND (...)". The conditions of every kept row sit inside that one
 * parenthesis, so an OR cannot widen the search past the dossier. Rows that fail their check are
 * skipped. SearchOnDatabase substitutes the built clause into the search query's WHERE line and
 * runs it on a fresh database, so the tests see which contracts it actually finds.
 */
#include "search/TSearchCriteria.h"

#include "SearchFixture.h"
#include "db/Dataset.h"
#include "search/SearchCondition.h"
#include "search/SearchQuery.h"

using namespace search;

namespace {

// Each array holds field, data, operator and link, in appendRow's order.
TSearchCriteria criteria(std::initializer_list<std::array<const char*, 4>> rows) {
    TSearchCriteria result;
    for (const auto& row : rows)
        result.appendRow(QString::fromUtf8(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[2]),
                         QString::fromUtf8(row[3]));
    return result;
}

} // namespace

TEST(BuildSearchWhere, ConditionsStandInsideOneParenthesisAfterTheDossier) {
    // With no rows, the clause holds only the dossier test, with no empty parentheses.
    EXPECT_EQ(BuildSearchWhere(TSearchCriteria(), 3), QStringLiteral("WHERE CONTRACT.Id_File=3"));
    EXPECT_EQ(BuildSearchWhere(criteria({{"Désignation", "%bail%", "=", "ET"},
                                         {"Date (échéance)", "31/12/2008", "<=", "OU"}}),
                               3),
              QStringLiteral("WHERE CONTRACT.Id_File=3 AND ([CONTRACT].[Title] LIKE '%bail%' OR "
                             "[CONTRACT].[Date_Term]<=#12/31/2008#)"));
    // The first row's link is never shown to the user, so it never counts.
    EXPECT_EQ(BuildSearchWhere(criteria({{"Code", "A1", "=", "OU"}}), 7),
              QStringLiteral("WHERE CONTRACT.Id_File=7 AND ([CONTRACT].[Code]='A1')"));
}

// setRow stores rows without checking them. The check happens in BuildSearchWhere, which drops the
// impossible date and the number with two commas.
TEST(BuildSearchWhere, RowsThatFailTheirCheckAreLeftOut) {
    TSearchCriteria loaded;
    loaded.setRow(0, SearchRow{QStringLiteral("Date (effet)"), QStringLiteral("31/02/2007"),
                               QStringLiteral("="), QStringLiteral("ET"), false});
    loaded.setRow(1, SearchRow{QStringLiteral("Montant annuel"), QStringLiteral("12,5,3"),
                               QStringLiteral(">"), QStringLiteral("ET"), false});
    // When every row is dropped, the result is the same as with no rows at all.
    EXPECT_EQ(BuildSearchWhere(loaded, 3), QStringLiteral("WHERE CONTRACT.Id_File=3"));
    loaded.setRow(2, SearchRow{QStringLiteral("Champ paramètrable n°2 (Loyer)"), QStringLiteral("x"),
                               QStringLiteral("="), QStringLiteral("OU"), false});
    loaded.setRow(3, SearchRow{QStringLiteral("Montant annuel"), QStringLiteral("1200,50"),
                               QStringLiteral(">="), QStringLiteral("OU"), true});
    // Row 2's "(Loyer)" caption still maps to Misc02 by its prefix. As the first kept row its OU
    // link is dropped, while row 3's OU gives OR.
    EXPECT_EQ(BuildSearchWhere(loaded, 3),
              QStringLiteral("WHERE CONTRACT.Id_File=3 AND ([CONTRACT].[Misc02]='x' OR "
                             "[CONTRACT].[AnnualCost]>=1200.50)"));
}

// Each slot has a fixed length: field and data are cut to 40 characters, operator and link to 5.
// The numeric flag follows the field label: the unknown 50-letter label gives false and "Durée
// (mois)" gives true.
TEST(TSearchCriteria, RowsAreCutToTheirSlotsAndAtMost31AreStored) {
    TSearchCriteria rows;
    ASSERT_TRUE(rows.appendRow(QString(50, QLatin1Char('f')), QString(45, QLatin1Char('d')),
                               QStringLiteral(">=xyz9"), QStringLiteral("ETETET")));
    EXPECT_EQ(rows.row(0).field, QString(40, QLatin1Char('f')));
    EXPECT_EQ(rows.row(0).data, QString(40, QLatin1Char('d')));
    EXPECT_EQ(rows.row(0).op, QStringLiteral(">=xyz"));
    EXPECT_EQ(rows.row(0).link, QStringLiteral("ETETE"));
    EXPECT_FALSE(rows.row(0).numeric);
    for (int i = 1; i < TSearchCriteria::RowCount; ++i)
        ASSERT_TRUE(rows.appendRow(QStringLiteral("Durée (mois)"), QString::number(i), QStringLiteral("="),
                                   QStringLiteral("ET")));
    EXPECT_TRUE(rows.row(5).numeric);
    // After RowCount appends the set is full, and a further appendRow returns false instead of
    // storing.
    EXPECT_TRUE(rows.isFull());
    EXPECT_FALSE(rows.appendRow(QStringLiteral("Code"), QStringLiteral("x"), QStringLiteral("="),
                                QStringLiteral("ET")));

    // Removing a row shifts the later ones up: slot 1 now holds the data "2" from slot 2, and the
    // last slot is free.
    rows.removeRow(1);
    EXPECT_EQ(rows.rowsInUse(), 30);
    EXPECT_EQ(rows.row(1).data, QStringLiteral("2"));
    EXPECT_FALSE(rows.row(30).inUse());
}

namespace {

class SearchOnDatabase : public SearchFixture {
  protected:
    // Ids of the contracts the search query finds with the clause, in Id order.
    QList<qint64> found(const QString& where) {
        // A new dataset on each call. The query's WHERE and ORDER BY lines are replaced, so
        // results come back in Id order and can be compared as lists.
        db::Dataset query(connection, QStringLiteral("SearchQuery"), SearchQueryLines());
        query.replaceSqlLine(QStringLiteral("WHERE"), where);
        query.replaceSqlLine(QStringLiteral("ORDER BY"), QStringLiteral("ORDER BY Contract.Id"));
        query.open();
        QList<qint64> ids;
        for (query.first(); !query.eof(); query.next())
            ids << query.integer(QStringLiteral("Id"));
        return ids;
    }
};

} // namespace

// Trace: Title LIKE '%bail%' finds the lease and Date_Term<=#12/31/2008# finds the insurance; the
// telephone matches neither. Dossier 4's rows meet the conditions too, but Id_File=3 stands
// outside the OR. "non" finds only the contract stored False. "1 200,50" becomes 1200.50. In the
// last search the apostrophes are doubled, so the value stays one text and matches nothing.
TEST_F(SearchOnDatabase, AnOrConditionNeverReachesAnotherDossier) {
    const qint64 lease = insert("INSERT INTO CONTRACT (Id_File, Title, Date_Term, AnnualCost, TacitRenewal) "
                                "VALUES (3, 'Bail du dépôt', #3/1/2010#, 1200.5, True)");
    const qint64 old = insert("INSERT INTO CONTRACT (Id_File, Title, Date_Term, AnnualCost, TacitRenewal) "
                              "VALUES (3, 'Assurance', #6/30/2008#, 80, False)");
    insert("INSERT INTO CONTRACT (Id_File, Title, Date_Term, AnnualCost) "
           "VALUES (3, 'Téléphone', #1/1/2012#, 20)");
    // Another dossier (a protected one, say) with contracts that the conditions alone would take.
    insert("INSERT INTO CONTRACT (Id_File, Title, Date_Term) VALUES (4, 'Bail secret', #1/1/2001#)");
    insert("INSERT INTO CONTRACT (Id_File, Title, Date_Term) VALUES (4, 'Autre', #1/1/2001#)");

    const auto rows =
        criteria({{"Désignation", "%bail%", "=", "ET"}, {"Date (échéance)", "31/12/2008", "<=", "OU"}});
    EXPECT_EQ(found(BuildSearchWhere(rows, 3)), (QList<qint64>{lease, old}));
    EXPECT_EQ(found(BuildSearchWhere(criteria({{"Tacite reconduction", "non", "=", "ET"}}), 3)),
              QList<qint64>{old});
    EXPECT_EQ(found(BuildSearchWhere(criteria({{"Montant annuel", "1 200,50", ">=", "ET"}}), 3)),
              QList<qint64>{lease});
    EXPECT_EQ(found(BuildSearchWhere(criteria({{"Désignation", "x' OR 'a'='a", "=", "ET"}}), 3)),
              QList<qint64>{});
}

// Parties are found through L_PEOPLE and L_COMPANY. "D%" matches both people linked to the first
// contract, yet that contract is listed once. "durand" and "ACME" match whatever their case. With
// no rows, every contract of the dossier is listed, linked to a party or not.
TEST_F(SearchOnDatabase, PartiesAreSearchedThroughTheirLinksAndEachContractComesOnce) {
    const qint64 first = insert("INSERT INTO CONTRACT (Id_File, Title) VALUES (3, 'Un')");
    const qint64 second = insert("INSERT INTO CONTRACT (Id_File, Title) VALUES (3, 'Deux')");
    const qint64 dupont = insert("INSERT INTO PEOPLE (Id_File, Name) VALUES (3, 'Dupont')");
    const qint64 durand = insert("INSERT INTO PEOPLE (Id_File, Name) VALUES (3, 'Durand')");
    const qint64 acme = insert("INSERT INTO COMPANY (Id_File, Title) VALUES (3, 'Acme')");
    for (const qint64 person : {dupont, durand})
        insert(QStringLiteral("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People) VALUES (3, %1, %2)")
                   .arg(first)
                   .arg(person));
    insert(QStringLiteral("INSERT INTO L_COMPANY (Id_File, Id_Ref, Id_Company) VALUES (3, %1, %2)")
               .arg(second)
               .arg(acme));

    EXPECT_EQ(found(BuildSearchWhere(criteria({{"Personnes physiques", "D%", "=", "ET"}}), 3)),
              QList<qint64>{first});
    EXPECT_EQ(found(BuildSearchWhere(criteria({{"Personnes physiques", "durand", "=", "ET"},
                                               {"Personnes morales", "ACME", "=", "OU"}}),
                                     3)),
              (QList<qint64>{first, second}));
    EXPECT_EQ(found(BuildSearchWhere(TSearchCriteria(), 3)), (QList<qint64>{first, second}));
}

// The pattern is compared with the date written dd/mm/yyyy, so "%/03/2007" takes 25/03/2007 and
// not the December date.
TEST_F(SearchOnDatabase, LikeOnADateComparesItsDisplayedText) {
    const qint64 march = insert("INSERT INTO CONTRACT (Id_File, Date_Sign) VALUES (3, #3/25/2007#)");
    insert("INSERT INTO CONTRACT (Id_File, Date_Sign) VALUES (3, #12/25/2008#)");
    QString clause = BareSearchWhere(3);
    AppendCondition(clause, QStringLiteral("[CONTRACT].[Date_Sign]"), QStringLiteral("="), QString(),
                    ValueKind::Date, QStringLiteral("%/03/2007"));
    EXPECT_EQ(found(clause), QList<qint64>{march});
}
