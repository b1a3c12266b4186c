/*
 * Checks the three grids of the search screens against a database fixture holding two contracts in
 * file 1: a fully filled lease and a phone line with most fields empty. The SQL search result and
 * the keyword scan result must both show the same fourteen captions. Both must show dates as
 * day/month/year, amounts through AmountText, and the renewal flag as Oui or Non. The criteria
 * list model must format, number and drop criteria lines, and it must refuse lines beyond the
 * criteria's capacity.
 */
#include "ModelChecker.h"
#include "contracts/ContractsFixture.h"

#include "contracts/RecordEditing.h"
#include "db/Dataset.h"
#include "models/KeywordResultModel.h"
#include "models/SearchCriteriaListModel.h"
#include "models/SearchResultModel.h"
#include "search/KeywordScan.h"
#include "search/SearchQuery.h"
#include "search/TSearchCriteria.h"

#include <QSignalSpy>

namespace {

// Display text of one cell. An index out of range gives an invalid variant and therefore an empty
// string.
QString cell(const QAbstractItemModel& model, int row, int column) {
    return model.index(row, column).data().toString();
}

QStringList headers(const QAbstractItemModel& model) {
    QStringList captions;
    for (int column = 0; column < model.columnCount(); ++column)
        captions << model.headerData(column, Qt::Horizontal).toString();
    return captions;
}

// Fourteen captions shared by both result grids, in column order.
const QStringList ResultHeaders{"Statut",    "Désignation", "N° de contrat", "Référence",
                                "Signature", "Début",       "Echéance",      "Durée",
                                "Alarme",    "Coût annuel", "Support",       "Tacite reconduction",
                                "Catégorie", "Localisation"};

class SearchModelsTest : public ContractsFixture {
  protected:
    // Both contracts go into file 1, and the ids returned by insert are kept so that the keyword
    // scan's ids can be matched. The date literals put the month first, so #3/25/2007# is 25 March
    // 2007 and shows as 25/03/2007.
    void SetUp() override {
        ContractsFixture::SetUp();
        m_lease = insert(QStringLiteral(
            "INSERT INTO CONTRACT (Id_File, State, Title, NoContract, Reference, Date_Sign, Date_Start, "
            "Date_Term, Length, Alarm, AnnualCost, Support, TacitRenewal, Keyword, Category, Location) "
            "VALUES (1, 'SIGNE', 'Bail du dépôt', '2008-14', 'R-7', #3/25/2007#, #4/1/2007#, "
            "#3/31/2010#, 36, 3, 1250.5, 'Papier', True, 'Contrat de BAIL commercial', 'Immobilier', "
            "'Lyon')"));
        m_phone = insert(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, TacitRenewal, Keyword) "
                                        "VALUES (1, 'Téléphone', False, 'ligne')"));
    }
    // These stay at -1 until SetUp stores the inserted ids.
    qint64 m_lease = -1, m_phone = -1;
};

} // namespace

TEST_F(SearchModelsTest, TheSearchResultShowsTheQueryColumnsWithDatesAndOuiNon) {
    db::Dataset query(connection(), QStringLiteral("SearchQuery"), search::SearchQueryLines());
    // The WHERE and ORDER BY lines are replaced before the query opens: WHERE gets the bare filter
    // for file 1, and ORDER BY sorts by id so the lease is row 0.
    query.replaceSqlLine(QStringLiteral("WHERE"), search::BareSearchWhere(1));
    query.replaceSqlLine(QStringLiteral("ORDER BY"), QStringLiteral("ORDER BY Contract.Id"));
    models::SearchResultModel model;
    ModelChecker checker(&model);
    query.open();
    model.setDataset(&query);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(headers(model), ResultHeaders);
    // WidthRole on the header gives a width hint per column: 25 for the title and 50 for the
    // category.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, models::DatasetTableModel::WidthRole).toInt(), 25);
    EXPECT_EQ(model.headerData(12, Qt::Horizontal, models::DatasetTableModel::WidthRole).toInt(), 50);
    const QStringList lease{"SIGNE",      "Bail du dépôt", "2008-14",    "R-7", "25/03/2007",
                            "01/04/2007", "31/03/2010",    "36",         "3",   contracts::AmountText(1250.5),
                            "Papier",     "Oui",           "Immobilier", "Lyon"};
    for (int column = 0; column < lease.size(); ++column)
        EXPECT_EQ(cell(model, 0, column), lease[column]) << column;
    EXPECT_EQ(cell(model, 1, 11), "Non");
    // The phone line has no signing date, and that shows as an empty string.
    EXPECT_EQ(cell(model, 1, 4), "");
    query.close();
    // Closing the dataset empties the model while the model stays attached to it.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

TEST_F(SearchModelsTest, TheKeywordResultShowsTheScansMatchesAndTheirIds) {
    models::KeywordResultModel model;
    ModelChecker checker(&model);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(headers(model), ResultHeaders);
    // The keyword grid has its own width table: 0 for the duration column and 5 for the renewal
    // column.
    EXPECT_EQ(model.headerData(7, Qt::Horizontal, models::KeywordResultModel::WidthRole).toInt(), 0);
    EXPECT_EQ(model.headerData(11, Qt::Horizontal, models::KeywordResultModel::WidthRole).toInt(), 5);

    // The scan runs for file 1 with two comma-separated words. "ail" matches the lease's "BAIL"
    // whatever the case, and "LIGNE" matches the phone's "ligne", so both contracts come back with
    // the lease first.
    model.setMatches(search::RunKeywordScan(connection(), 1, QStringLiteral("ail, LIGNE")));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.idAt(0), m_lease);
    EXPECT_EQ(model.idAt(1), m_phone);
    // A row past the end gives the id -1 instead of failing.
    EXPECT_EQ(model.idAt(2), -1);
    EXPECT_EQ(cell(model, 0, 1), "Bail du dépôt");
    EXPECT_EQ(cell(model, 0, 4), "25/03/2007");
    EXPECT_EQ(cell(model, 0, 6), "31/03/2010");
    EXPECT_EQ(cell(model, 0, 7), "36");
    EXPECT_EQ(cell(model, 0, 9), contracts::AmountText(1250.5));
    EXPECT_EQ(cell(model, 0, 11), "Oui");
    EXPECT_EQ(cell(model, 0, 13), "Lyon");
    EXPECT_EQ(cell(model, 1, 11), "Non");
    EXPECT_EQ(cell(model, 1, 5), "");

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
}

TEST(SearchCriteriaListModel, LinesShowLinkFieldOperatorAndValueTheFirstIndentedInsteadOfItsLink) {
    models::SearchCriteriaListModel list;
    ModelChecker checker(&list);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    // The first line's link, OU, is stored but replaced on screen by six spaces.
    ASSERT_TRUE(list.appendRow(QStringLiteral("Désignation"), QStringLiteral("%bail%"), QStringLiteral("="),
                               QStringLiteral("OU")));
    ASSERT_TRUE(list.appendRow(QStringLiteral("Date (échéance)"), QStringLiteral("31/12/2008"),
                               QStringLiteral("<="), QStringLiteral("OU")));
    ASSERT_TRUE(list.appendRow(QStringLiteral("Code"), QStringLiteral("A1"), QStringLiteral("="),
                               QStringLiteral("ET")));
    EXPECT_FALSE(
        list.appendRow(QStringLiteral("Code"), QString(), QStringLiteral("="), QStringLiteral("ET")));
    EXPECT_EQ(inserted.size(), 3);
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(cell(list, 0, 0), "      Désignation = %bail%");
    EXPECT_EQ(cell(list, 1, 0), "OU Date (échéance) <= 31/12/2008");
    EXPECT_EQ(list.criteria().row(0).link, "OU"); // kept, not shown

    // After row 0 is removed, the date line becomes first and shows four spaces in place of its OU
    // link. The following line keeps its ET.
    list.removeCriterion(0);
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(cell(list, 0, 0), "    Date (échéance) <= 31/12/2008");
    EXPECT_EQ(cell(list, 1, 0), "ET Code = A1");
    // An index past the end is ignored and leaves both rows in place.
    list.removeCriterion(5);
    EXPECT_EQ(list.rowCount(), 2);

    search::TSearchCriteria full;
    // RowCount lines fill the criteria to capacity. The list then shows 31 rows and refuses one
    // more.
    for (int i = 0; i < search::TSearchCriteria::RowCount; ++i)
        full.appendRow(QStringLiteral("Durée (mois)"), QString::number(i), QStringLiteral(">"),
                       QStringLiteral("ET"));
    list.setCriteria(full);
    EXPECT_EQ(list.rowCount(), 31);
    EXPECT_EQ(cell(list, 0, 0), "      Durée (mois) > 0");
    EXPECT_FALSE(list.appendRow(QStringLiteral("Code"), QStringLiteral("x"), QStringLiteral("="),
                                QStringLiteral("ET")));
    list.clear();
    EXPECT_EQ(list.rowCount(), 0);
    // clear() leaves criteria equal to a default-constructed TSearchCriteria.
    EXPECT_EQ(list.criteria(), search::TSearchCriteria());
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
}
