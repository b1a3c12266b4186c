/*
 * Tests AppendCondition, which adds one condition to a WHERE clause string, and the checks that
 * decide whether a search value is usable for a given field label. A case table runs each value
 * kind through a clause holding only "WHERE" and compares the exact text produced. Other tests
 * check how link words join several conditions, how long values are cut before quoting, and which
 * values and operators are refused. A refused call throws base::AppError and leaves the clause
 * unchanged. The last test calls IsValidCriterion, ParseDateText and SqlNumberText directly with
 * good and bad values.
 */
#include "search/SearchCondition.h"

#include "base/AppError.h"
#include "search/CriterionChecks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace search;

namespace {

// One table row: the column, operator, kind and raw value handed to AppendCondition, with the text
// expected after the keyword.
struct ConditionCase {
    const char* column;
    const char* op;
    ValueKind kind;
    const char* value;
    const char* expected; // after "WHERE"
};

// Starts from a bare "WHERE", so the condition is the first one and its "ET" link is not written;
// the expected text is just "WHERE " followed by the condition.
QString afterBareWhere(const ConditionCase& c) {
    QString clause = QStringLiteral("WHERE");
    AppendCondition(clause, QString::fromUtf8(c.column), QString::fromUtf8(c.op), QStringLiteral("ET"),
                    c.kind, QString::fromUtf8(c.value));
    return clause;
}

} // namespace

// Worked cases: "01/02/2007" is read day first and written month first as #2/1/2007#. "1 200
// 000,5" loses its spaces and takes a point, giving 1200000.5. Only "non", in any case, gives
// False; any other yes/no text gives True. A '%' in the value turns every operator into LIKE on
// quoted text. Each apostrophe is doubled, so "x%' OR 1=1 OR 'a" stays inside one quoted pattern.
TEST(AppendCondition, EachKindOfValueIsWrittenAsJetReadsIt) {
    const ConditionCase cases[] = {
        {"[CONTRACT].[Title]", "=", ValueKind::Text, "%", "[CONTRACT].[Title] LIKE '%'"},
        {"[CONTRACT].[Title]", ">", ValueKind::Text, "%bail%", "[CONTRACT].[Title] LIKE '%bail%'"},
        {"[CONTRACT].[Title]", "=", ValueKind::Text, "l'eau", "[CONTRACT].[Title]='l''eau'"},
        {"[CONTRACT].[Title]", "<>", ValueKind::Text, "x%' OR 1=1 OR 'a",
         "[CONTRACT].[Title] LIKE 'x%'' OR 1=1 OR ''a'"},
        {"[CONTRACT].[TacitRenewal]", "=", ValueKind::YesNo, "non", "[CONTRACT].[TacitRenewal]=False"},
        {"[CONTRACT].[TacitRenewal]", "=", ValueKind::YesNo, "NoN", "[CONTRACT].[TacitRenewal]=False"},
        {"[CONTRACT].[TacitRenewal]", "=", ValueKind::YesNo, "Oui", "[CONTRACT].[TacitRenewal]=True"},
        {"[CONTRACT].[TacitRenewal]", "=", ValueKind::YesNo, "peut-être", "[CONTRACT].[TacitRenewal]=True"},
        {"[CONTRACT].[Date_Start]", "=", ValueKind::Date, "01/02/2007", "[CONTRACT].[Date_Start]=#2/1/2007#"},
        {"[CONTRACT].[Date_Term]", "<=", ValueKind::Date, "31/12/2008",
         "[CONTRACT].[Date_Term]<=#12/31/2008#"},
        {"[CONTRACT].[Date_Term]", "=", ValueKind::Date, "%/2008", "[CONTRACT].[Date_Term] LIKE '%/2008'"},
        {"[CONTRACT].[AnnualCost]", ">=", ValueKind::Number, "1200,50", "[CONTRACT].[AnnualCost]>=1200.50"},
        {"[CONTRACT].[AnnualCost]", ">", ValueKind::Number, "12,5", "[CONTRACT].[AnnualCost]>12.5"},
        {"[CONTRACT].[AnnualCost]", "<", ValueKind::Number, "1 200 000,5",
         "[CONTRACT].[AnnualCost]<1200000.5"},
        {"[CONTRACT].[Length]", "=", ValueKind::Number, "+12", "[CONTRACT].[Length]=12"},
        {"[CONTRACT].[Length]", ">", ValueKind::Number, "-3", "[CONTRACT].[Length]>-3"},
        {"[CONTRACT].[AnnualCost]", "=", ValueKind::Number, "12%", "[CONTRACT].[AnnualCost] LIKE '12%'"},
    };
    // The raw value is streamed into the failure message so a failing row can be found.
    for (const ConditionCase& c : cases)
        EXPECT_EQ(afterBareWhere(c), QStringLiteral("WHERE ") + QString::fromUtf8(c.expected)) << c.value;
}

// Only the exact word "OU" gives OR. "ET", an empty link and lowercase "ou" all give AND. No
// parentheses are added here; grouping is left to BuildSearchWhere.
TEST(AppendCondition, TheLinkWordJoinsEveryConditionButTheFirst) {
    QString clause = QStringLiteral("WHERE");
    AppendCondition(clause, QStringLiteral("[A]"), QStringLiteral("="), QStringLiteral("OU"), ValueKind::Text,
                    QStringLiteral("1"));
    AppendCondition(clause, QStringLiteral("[B]"), QStringLiteral("="), QStringLiteral("OU"), ValueKind::Text,
                    QStringLiteral("2"));
    AppendCondition(clause, QStringLiteral("[C]"), QStringLiteral("="), QStringLiteral("ET"), ValueKind::Text,
                    QStringLiteral("3"));
    AppendCondition(clause, QStringLiteral("[D]"), QStringLiteral("="), QString(), ValueKind::Text,
                    QStringLiteral("4"));
    AppendCondition(clause, QStringLiteral("[E]"), QStringLiteral("="), QStringLiteral("ou"), ValueKind::Text,
                    QStringLiteral("5"));
    EXPECT_EQ(clause, QStringLiteral("WHERE [A]='1' OR [B]='2' AND [C]='3' AND [D]='4' AND [E]='5'"));

    // The fast search appends to the dossier's clause with no link word: every condition gets AND.
    QString fast = QStringLiteral("WHERE CONTRACT.Id_File=3");
    AppendCondition(fast, QStringLiteral("[CONTRACT].[TacitRenewal]"), QStringLiteral("="), QString(),
                    ValueKind::YesNo, QStringLiteral("non"));
    EXPECT_EQ(fast, QStringLiteral("WHERE CONTRACT.Id_File=3 AND [CONTRACT].[TacitRenewal]=False"));
}

// With 254 letters, the cut at 255 keeps one apostrophe. Doubling makes it two, and the closing
// quote brings the run to three.
TEST(AppendCondition, ALongValueIsCutBeforeItIsQuoted) {
    // 254 letters then apostrophes: cut at 255 characters, then doubled, so the closing mark survives.
    const QString value = QString(254, QLatin1Char('a')) + QStringLiteral("''''");
    QString clause = QStringLiteral("WHERE");
    AppendCondition(clause, QStringLiteral("[T]"), QStringLiteral("="), QString(), ValueKind::Text, value);
    EXPECT_EQ(clause, QStringLiteral("WHERE [T]='") + QString(254, QLatin1Char('a')) + QStringLiteral("'''"));

    // A character outside the basic plane at the cut is not split in two.
    const QString emoji =
        QString(254, QLatin1Char('b')) + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("c");
    // The limit counts 16-bit units. The pair would take units 255 and 256, so it is dropped whole
    // and 254 units remain.
    EXPECT_EQ(LeftCharacters(emoji, 255), QString(254, QLatin1Char('b')));
}

// Refused values: text that is not a number, "inf", two decimal commas, an impossible date, a word
// in place of a date, "<>" on text with no wildcard, an operator carrying SQL, and an empty
// operator.
TEST(AppendCondition, ValuesAndOperatorsItCannotWriteSafelyAreRefusedAndLeaveTheClauseAlone) {
    const struct {
        const char* op;
        ValueKind kind;
        const char* value;
    } refused[] = {
        {"=", ValueKind::Number, "1 OR 1=1"}, {"=", ValueKind::Number, "inf"},
        {"=", ValueKind::Number, "12,5,3"},   {"=", ValueKind::Date, "31/02/2007"},
        {"=", ValueKind::Date, "demain"},     {"<>", ValueKind::Text, "x"},
        {"=1 OR 1", ValueKind::Text, "x"},    {"", ValueKind::YesNo, "Oui"},
    };
    for (const auto& r : refused) {
        QString clause = QStringLiteral("WHERE CONTRACT.Id_File=3");
        EXPECT_THROW(AppendCondition(clause, QStringLiteral("[X]"), QString::fromUtf8(r.op), QString(),
                                     r.kind, QString::fromUtf8(r.value)),
                     base::AppError)
            << r.op << " " << r.value;
        // The clause already holds a condition, so even the " AND " link must not be written
        // before the throw. Validation has to come before any append.
        EXPECT_EQ(clause, QStringLiteral("WHERE CONTRACT.Id_File=3"));
    }
}

// Labels decide which check applies. An empty value and an unknown label are refused. Yes/no
// accepts any text. Dates need dd/mm/yyyy with two-digit day and month, between 1900 and 2099, and
// must exist: 29/02 passes for 2008 but not 2007. Numbers take a comma or point decimal and space
// or no-break-space thousands groups of three, and refuse exponents, hex, inf and nan. Wildcards
// fail the check on dates and months but pass on a custom text field.
TEST(CriterionChecks, NumbersDatesAndTheFieldsThatNeedThem) {
    const struct {
        const char* field;
        const char* value;
        bool valid;
    } cases[] = {
        {"Désignation", "", false},
        {"Désignation", "n'importe quoi", true},
        {"Inconnu", "x", false},
        {"Tacite reconduction", "peut-être", true},
        {"Date (effet)", "01/02/2007", true},
        {"Date (effet)", "1/2/2007", false},
        {"Date (effet)", "31/02/2007", false},
        {"Date (effet)", "29/02/2008", true},
        {"Date (effet)", "29/02/2007", false},
        {"Date (signature)", "01/01/2100", false},
        {"Date (signature)", "31/12/1899", false},
        {"Date (signature)", "01/01/1900", true},
        {"Date (échéance)", "31/12/2099", true},
        {"Date (échéance)", "+1/12/2008", false},
        {"Date (échéance)", "01-12-2008", false},
        {"Date (échéance)", "%/12/2008", false},
        {"Montant annuel", "1200,50", true},
        {"Montant annuel", "1200.50", true},
        {"Montant annuel", "1 200,50", true},
        {"Montant annuel", "1\u00A0200", true},
        {"Montant annuel", "12 00", false},
        {"Montant annuel", "12,5,3", false},
        {"Montant annuel", "12,", false},
        {"Montant annuel", ",5", false},
        {"Montant annuel", "inf", false},
        {"Montant annuel", "nan", false},
        {"Montant annuel", "1e3", false},
        {"Montant annuel", "0x10", false},
        {"Durée (mois)", "-12", true},
        {"Alerte (mois)", "3 mois", false},
        {"Alerte (mois)", "%", false},
        {"Champ paramètrable n°3 (Loyer)", "%", true},
        {"Champ paramètrable n°11 (Notes)", "x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidCriterion(QString::fromUtf8(c.field), QString::fromUtf8(c.value)), c.valid)
            << c.field << " / " << c.value;
    // The date is read day first: 25/03 gives 25 March.
    EXPECT_EQ(ParseDateText(QStringLiteral("25/03/2007")), QDate(2007, 3, 25));
    EXPECT_EQ(SqlNumberText(QStringLiteral("1 200,5")), QStringLiteral("1200.5"));
    // A grouping that is not in threes yields an empty string rather than a number.
    EXPECT_EQ(SqlNumberText(QStringLiteral("12 00")), QString());
}
