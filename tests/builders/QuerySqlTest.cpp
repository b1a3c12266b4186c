/*
 * Checks the Jet SQL built from a query script, which has a [FIELDS] section of field lines with
 * sort tails and a [FILTERS] section of filters linked by ET or OU. The result holds one clause
 * per line, from SELECT through ORDER BY, with WHERE and ORDER BY left out when they have nothing
 * to hold. It also gives the labels. The user's filters are put in brackets as one group and the
 * dossier condition is ANDed after them. Values that cannot be written raise AppError.
 */
#include "builders/QuerySql.h"

#include "base/AppError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace builders;

namespace {

const DataBaseDefinition fourLines({QStringLiteral("Tables"), QStringLiteral("CONTRACT"),
                                    QStringLiteral("Dossier"), QStringLiteral("CONTRACT.Id_File")});
const DataBaseDefinition threeLines({QStringLiteral("Tables"), QStringLiteral("CONTRACT"),
                                     QStringLiteral("-")});

// Joins the sections with CR LF, as a saved script is written.
QString script(std::initializer_list<const char*> fields, std::initializer_list<const char*> filters) {
    QStringList lines{QStringLiteral("[FIELDS]")};
    for (const char* field : fields)
        lines << QString::fromUtf8(field);
    lines << QStringLiteral("[FILTERS]");
    for (const char* filter : filters)
        lines << QString::fromUtf8(filter);
    return lines.join(QStringLiteral("\r\n"));
}

// The WHERE line for one filter on its own, in dossier 3.
QString whereOf(const char* filter) {
    return BuildQuerySql(script({"Désignation [CONTRACT.Title-STR]{}"}, {filter}), 3, fourLines)
        .lines.value(2);
}

} // namespace

TEST(BuildQuerySql, WritesEveryClauseOfASortedFilteredQuery) {
    const QuerySql sql = BuildQuerySql(
        script({"Désignation [CONTRACT.Title-STR]{Croissant}", "Echéance [CONTRACT.Date_Term-DATETIME]{}",
                "Montant [CONTRACT.AnnualCost-NUM]{Décroissant}"},
               {"Statut [CONTRACT.State-STR]=SIGNE", "ET",
                "Echéance [CONTRACT.Date_Term-DATETIME]<=31/12/2008"}),
        3, fourLines);
    // GROUP BY repeats the select columns. ORDER BY uses the plain sort columns in field order,
    // skipping the field with an empty tail. 31/12/2008 is read as day first and written month
    // first.
    EXPECT_EQ(
        sql.lines,
        QStringList({QStringLiteral("SELECT CONTRACT.[Title], CONTRACT.[Date_Term], CONTRACT.[AnnualCost]"),
                     QStringLiteral("FROM CONTRACT"),
                     QStringLiteral("WHERE (CONTRACT.[State]='SIGNE' AND CONTRACT.[Date_Term]<=#12/31/2008#) "
                                    "AND CONTRACT.Id_File=3"),
                     QStringLiteral("GROUP BY CONTRACT.[Title], CONTRACT.[Date_Term], CONTRACT.[AnnualCost]"),
                     QStringLiteral("ORDER BY CONTRACT.Title ASC, CONTRACT.AnnualCost DESC")}));
    EXPECT_EQ(sql.labels, QStringList({QStringLiteral("Désignation "), QStringLiteral("Echéance "),
                                       QStringLiteral("Montant ")}));
}

TEST(BuildQuerySql, TheDossierConditionFollowsLineFourOfTheDefinition) {
    const QString plain = script({"Désignation [CONTRACT.Title-STR]{}"}, {});
    // Without a fourth definition line and without filters there is no WHERE and no ORDER BY, so
    // only three lines remain.
    EXPECT_EQ(BuildQuerySql(plain, 3, fourLines).lines.value(2), QStringLiteral("WHERE CONTRACT.Id_File=3"));
    EXPECT_EQ(BuildQuerySql(plain, 3, threeLines).lines,
              QStringList({QStringLiteral("SELECT CONTRACT.[Title]"), QStringLiteral("FROM CONTRACT"),
                           QStringLiteral("GROUP BY CONTRACT.[Title]")}));
    const QString filtered = script({"Désignation [CONTRACT.Title-STR]{}"}, {"Code [CONTRACT.Code-STR]=A"});
    // Filters alone still get their brackets, with nothing ANDed after them.
    EXPECT_EQ(BuildQuerySql(filtered, 3, threeLines).lines.value(2),
              QStringLiteral("WHERE (CONTRACT.[Code]='A')"));
}

TEST(BuildQuerySql, AnOrChainStaysInsideTheDossier) {
    const QuerySql sql = BuildQuerySql(
        script({"Désignation [CONTRACT.Title-STR]{}"},
               {"Statut [CONTRACT.State-STR]=SIGNE", "OU", "Statut [CONTRACT.State-STR]=PROJET"}),
        3, fourLines);
    // The brackets keep OR inside the group, so the dossier condition applies to both states.
    EXPECT_EQ(sql.lines.value(2),
              QStringLiteral(
                  "WHERE (CONTRACT.[State]='SIGNE' OR CONTRACT.[State]='PROJET') AND CONTRACT.Id_File=3"));
}

TEST(BuildQuerySql, EachKindOfFilterIsWrittenAsJetReadsIt) {
    struct Case {
        const char* filter;
        const char* where;
    };
    const Case cases[] = {
        {"Désignation [CONTRACT.Title-STR]=%eau%", "CONTRACT.[Title] like '%eau%'"},
        {"Désignation [CONTRACT.Title-STR]=l'eau%", "CONTRACT.[Title] like 'l''eau%'"},
        {"Désignation [CONTRACT.Title-STR]<>l'eau", "CONTRACT.[Title]<>'l''eau'"},
        {"Tacite [CONTRACT.TacitRenewal-BOOL]=Non", "CONTRACT.[TacitRenewal]=False"},
        {"Tacite [CONTRACT.TacitRenewal-BOOL]=oui", "CONTRACT.[TacitRenewal]=True"},
        {"Echéance [CONTRACT.Date_Term-DATETIME]=<01/02/2007", "CONTRACT.[Date_Term]<=#2/1/2007#"},
        {"Montant [CONTRACT.AnnualCost-NUM]>1200,5", "CONTRACT.[AnnualCost]>1200.5"},
        {"Montant [CONTRACT.AnnualCost-NUM]<>-3", "CONTRACT.[AnnualCost]<>-3"},
        {"Durée [CONTRACT.Length-NUM]=12%", "CONTRACT.[Length] like '12%'"},
        // The operator is the one that follows the reference: a value cannot be taken for it.
        {"Désignation [CONTRACT.Title-STR]=a<>b", "CONTRACT.[Title]='a<>b'"},
        // A label with a dash does not move the column or the kind.
        {"Sous-traitant [CONTRACT.Misc01-STR]>=B", "CONTRACT.[Misc01]>='B'"},
    };
    for (const Case& c : cases) {
        // A % in the value turns = into like, including on a number. Quotes are doubled. Yes/no is
        // case-insensitive. =< is read as <=. 1200,5 becomes 1200.5.
        EXPECT_EQ(whereOf(c.filter), QStringLiteral("WHERE (") + QString::fromUtf8(c.where) +
                                         QStringLiteral(") AND CONTRACT.Id_File=3"))
            << c.filter;
    }
}

TEST(BuildQuerySql, RefusesWhatCannotBeWritten) {
    for (const char* filter :
         {"Echéance [CONTRACT.Date_Term-DATETIME]=31/02/2008",
          "Echéance [CONTRACT.Date_Term-DATETIME]>=%/2008", "Montant [CONTRACT.AnnualCost-NUM]=12 OR 1=1",
          "Désignation [CONTRACT.Title-STR]"}) {
        // The four refused filters are an impossible date, a wildcard on a date, words after a
        // number, and a reference with no operator or value. A script with no field is refused
        // too.
        EXPECT_THROW(whereOf(filter), base::AppError) << filter;
    }
    EXPECT_THROW(BuildQuerySql(script({}, {}), 3, fourLines), base::AppError);
}
