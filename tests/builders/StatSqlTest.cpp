/*
 * Checks how a statistic script becomes SQL and then a result. PruneJoins trims the FROM
 * expression to the joins that the chosen columns need. StatScript parses and writes a script's
 * reference field, value column, listed fields and filters. ComputeStatistic runs a script against
 * the fixture's definition for one dossier and yields rows, a total and the listed contracts. The
 * run tests fill the database through StatFixture and compare rows as "label=value" strings.
 */
#include "builders/StatSql.h"

#include "builders/DefinitionFile.h"

#include "StatFixture.h"
#include "base/AppError.h"
#include "builders/StatResult.h"
#include "builders/StatScript.h"

using namespace builders;

namespace {

// Builds the script text through StatScript::text, so ComputeStatistic receives the same format
// that parse reads.
QString script(const QString& reference, const QString& value, const QStringList& fields = {},
               const QStringList& filters = {}) {
    StatScript s;
    s.referenceLine = reference;
    s.valueColumn = value;
    s.fields = fields;
    s.filters = filters;
    return s.text();
}

// A reference line is a label followed by a bracketed TABLE.Column-TYPE.
const QString State = QStringLiteral("Statut [CONTRACT.State-STR]");
const QString Title = QStringLiteral("Désignation [CONTRACT.Title-STR]");
const QString City = QStringLiteral("Ville [PEOPLE.City-STR]");

// Turns each row into "label=valueText", so a row with no value shows as "label=".
QStringList labels(const StatResult& result) {
    QStringList out;
    for (const StatRow& row : result.rows)
        out << row.label + QLatin1Char('=') + row.valueText;
    return out;
}

} // namespace

TEST(PruneJoinsTest, KeepsOnlyTheJoinsThatLeadToANeededTable) {
    const QString from = StatFromExpression();
    // Joins nest left to right, so pruning drops the outer joins past the last needed table; the
    // innermost join to L_PEOPLE stays even when only CONTRACT is needed.
    EXPECT_EQ(PruneJoins(from, {"CONTRACT"}),
              "(CONTRACT LEFT JOIN L_PEOPLE ON CONTRACT.Id = L_PEOPLE.Id_Ref)");
    EXPECT_EQ(PruneJoins(from, {"PEOPLE", "CONTRACT"}),
              "((CONTRACT LEFT JOIN L_PEOPLE ON CONTRACT.Id = L_PEOPLE.Id_Ref) LEFT JOIN PEOPLE ON "
              "L_PEOPLE.Id_People = PEOPLE.Id)");
    // A link table's name stands for the table it links.
    EXPECT_EQ(PruneJoins(from, {"CONTRACT", "L_COMPANY"}),
              "(((CONTRACT LEFT JOIN L_PEOPLE ON CONTRACT.Id = L_PEOPLE.Id_Ref) LEFT JOIN L_COMPANY ON "
              "CONTRACT.Id = L_COMPANY.Id_Ref) LEFT JOIN COMPANY ON L_COMPANY.Id_Company = COMPANY.Id)");
    EXPECT_EQ(PruneJoins(from, {"CONTRACT", "PEOPLE", "COMPANY"}), from);
}

TEST(StatScriptTest, ReadsTheReferenceFieldAndItsValueColumnFromTheSecondLine) {
    const StatScript s = StatScript::parse(
        "[STATFIELD]\nStatut [CONTRACT.State-STR]{CONTRACT.AnnualCost}\r\n[FIELDS]\r\n"
        "Désignation [CONTRACT.Title-STR]{Croissant}\r\n[FILTERS]\r\nStatut [CONTRACT.State-STR]=A\r\nOU\r\n"
        "Statut [CONTRACT.State-STR]=B\r\n");
    EXPECT_EQ(s.referenceLine, State);
    EXPECT_EQ(s.valueColumn, "CONTRACT.AnnualCost");
    EXPECT_EQ(s.fields, QStringList{"Désignation [CONTRACT.Title-STR]{Croissant}"});
    EXPECT_EQ(s.filters.size(), 3);
    EXPECT_FALSE(IsCountColumn(s.valueColumn));
    EXPECT_TRUE(IsCountColumn("contract.id"));
    // Writing a parsed script and parsing it again gives the same text.
    EXPECT_EQ(StatScript::parse(s.text()).text(), s.text());
    // Older scripts had no value column: they count.
    EXPECT_TRUE(StatScript::parse("[STATFIELD]\r\nStatut [CONTRACT.State-STR]\r\n[FIELDS]\r\n[FILTERS]")
                    .valueColumn.isEmpty());
}

class StatRunTest : public StatFixture {};

TEST_F(StatRunTest, CountsEachContractOnceInItsOwnDossierWhateverTheJoinsAndFilters) {
    const qint64 a = contract(1, "Eau", "SIGNE");
    contract(1, "Gaz", "SIGNE");
    contract(1, "Loyer", "RESILIE");
    contract(1, "Vide", "");
    contract(2, "Autre dossier", "SIGNE");
    contract(2, "Autre", "RESILIE");
    // Two people on one contract: the join repeats it, the count does not.
    link(a, person(1, "Marie", "Lyon"));
    link(a, person(1, "Paul", "Lyon"));

    const StatResult plain = ComputeStatistic(connection(), script(State, "CONTRACT.Id"), definition(), 1);
    // Contract a is joined to two people but counted once. The contract with an empty state and
    // both contracts of dossier 2 are left out, so the counts are 1 + 2 and the total is 3.
    EXPECT_EQ(labels(plain), (QStringList{"RESILIE=1", "SIGNE=2"})); // the empty state is not counted
    // Without its dossier line the definition runs nothing.
    const QStringList threeLines = definition().lines().mid(0, 3);
    EXPECT_THROW(
        ComputeStatistic(connection(), script(State, "CONTRACT.Id"), DataBaseDefinition(threeLines), 1),
        base::AppError);
    EXPECT_EQ(plain.total, 3);
    EXPECT_EQ(plain.referenceName, "State");

    // An OU between filters still keeps to the dossier.
    const StatResult either = ComputeStatistic(
        connection(), script(State, "CONTRACT.Id", {}, {State + "=SIGNE", "OU", State + "=RESILIE"}),
        definition(), 1);
    // The filters are bracketed as one group, so the OR cannot bring in rows outside dossier 1 or
    // rows with an empty state.
    EXPECT_EQ(either.sql.statistic[2], "WHERE CONTRACT.[State]<>'' AND (CONTRACT.State='SIGNE' OR "
                                       "CONTRACT.State='RESILIE') AND CONTRACT.Id_File=1");
    EXPECT_EQ(either.total, 3);

    const StatResult byCity = ComputeStatistic(connection(), script(City, "CONTRACT.Id"), definition(), 1);
    // Both people on contract a live in Lyon, and that contract counts once.
    EXPECT_EQ(labels(byCity), QStringList{"Lyon=1"});
}

TEST_F(StatRunTest, SumsAddEachContractOnceAndTheTotalIsRoundedOnce) {
    const qint64 a = contract(1, "Eau", "SIGNE", "2.5");
    contract(1, "Gaz", "SIGNE", "2.5");
    contract(1, "Loyer", "RESILIE", "NULL");
    contract(1, "Timbre", "TIMBRE", "0.1");
    contract(1, "Carnet", "TIMBRE", "0.2");
    link(a, person(1, "Marie", "Lyon"));
    link(a, person(1, "Paul", "Lyon"));

    const StatResult sum =
        ComputeStatistic(connection(), script(State, "CONTRACT.AnnualCost"), definition(), 1);
    EXPECT_FALSE(sum.sql.counts);
    // SIGNE is 2.5 + 2.5 = 5 even though contract a is joined twice. RESILIE has only a null cost
    // and shows no value. TIMBRE is 0.1 + 0.2, shown with a decimal comma.
    EXPECT_EQ(labels(sum), (QStringList{"RESILIE=", "SIGNE=5", "TIMBRE=0,3"}));
    // The total adds the unrounded 5 + 0.3 = 5.3 and rounds it once, to 5.
    EXPECT_EQ(sum.total, 5);

    QList<StatRow> halves;
    for (double v : {2.5, 2.5, 0.5})
        halves << StatRow{"x", v, "v"};
    EXPECT_EQ(StatTotal(halves), 6); // 5.5 rounds to the even 6, once
    halves.removeLast();
    // 2.5 + 2.5 = 5 exactly, so nothing is rounded.
    EXPECT_EQ(StatTotal(halves), 5);
}

TEST_F(StatRunTest, ListsTheFieldsThenTheReferenceUnlessItIsListedAlready) {
    contract(1, "Eau", "SIGNE");
    contract(1, "Gaz", "SIGNE");
    contract(1, "Loyer", "RESILIE");
    const StatResult listed = ComputeStatistic(
        connection(), script(State, "CONTRACT.Id", {Title + "{Décroissant}"}), definition(), 1);
    // Each label is the text before the bracket, with its trailing blank kept; the reference
    // column comes after the listed field.
    EXPECT_EQ(listed.list.labels, (QStringList{"Désignation ", "Statut "}));
    // Rows follow the listed field in descending order: Loyer, Gaz, Eau.
    EXPECT_EQ(listed.list.rows,
              (std::vector<QStringList>{{"Loyer", "RESILIE"}, {"Gaz", "SIGNE"}, {"Eau", "SIGNE"}}));
    const StatResult once = ComputeStatistic(
        connection(), script(State, "CONTRACT.Id", {Title + "{}", State + "{}"}), definition(), 1);
    // A reference that is already listed is not added a second time.
    EXPECT_EQ(once.list.labels, (QStringList{"Désignation ", "Statut "}));
}

TEST_F(StatRunTest, AYesNoReferenceShowsOuiAndNon) {
    insert("INSERT INTO CONTRACT (Id_File, TacitRenewal) VALUES (1, -1)");
    insert("INSERT INTO CONTRACT (Id_File, TacitRenewal) VALUES (1, 0)");
    insert("INSERT INTO CONTRACT (Id_File, TacitRenewal) VALUES (1, -1)");
    const StatResult result = ComputeStatistic(
        connection(), script("Reconduction [CONTRACT.TacitRenewal-BOOL]", "CONTRACT.Id"), definition(), 1);
    // -1 shows as Oui and 0 as Non.
    EXPECT_EQ(labels(result), (QStringList{"Oui=2", "Non=1"}));
}
