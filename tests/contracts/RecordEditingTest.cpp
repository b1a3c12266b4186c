/*
 * Tests the editing helpers of a contract record, most of them pure functions checked over case
 * tables. These cover the count and date step buttons, the state badge colours, and amount display
 * and parsing with the currency symbol. They also cover the hint shown for an empty record and the
 * pick-list items of the record's combo boxes. The amount tests change a process-wide currency
 * symbol and put it back to the euro before they end. Only the pick-list test needs the database
 * fixture.
 */
#include "contracts/RecordEditing.h"

#include "ContractsFixture.h"
#include "base/AppError.h"

#include <cmath>

using namespace contracts;

// Null, an empty string and 0 step to 1 both ways. Decrementing never goes below 1, so 1, 2 and -4
// all give 1, while -4 incremented gives -3. The string "36" is read as a number.
TEST(CountSteps, EmptyGivesOneAndTheButtonsNeverGiveZero) {
    const struct {
        QVariant value;
        qint64 incremented;
        qint64 decremented;
    } cases[] = {{QVariant(), 1, 1},
                 {QVariant(QString()), 1, 1},
                 {QVariant(0), 1, 1},
                 {QVariant(1), 2, 1},
                 {QVariant(2), 3, 1},
                 {QVariant(12), 13, 11},
                 {QVariant(qint64(-4)), -3, 1},
                 {QVariant(QStringLiteral("36")), 37, 35}};
    for (const auto& c : cases) {
        EXPECT_EQ(IncrementedCount(c.value).toLongLong(), c.incremented) << c.value.toString().toStdString();
        EXPECT_EQ(DecrementedCount(c.value).toLongLong(), c.decremented) << c.value.toString().toStdString();
    }
}

// 29 Feb 2008 plus one year gives 28 Feb 2009, but plus four years it stays on the 29th. 31 Jan
// plus one month gives 28 Feb in 2009 and 29 Feb in 2008, and 31 May gives 30 June.
TEST(DateSteps, AMissingDayBecomesTheLastDayOfTheTargetMonth) {
    const struct {
        QDate from;
        int months;
        int years;
        QDate to;
    } cases[] = {
        {QDate(2008, 2, 29), 0, 1, QDate(2009, 2, 28)},  {QDate(2008, 2, 29), 0, -1, QDate(2007, 2, 28)},
        {QDate(2008, 2, 29), 0, 4, QDate(2012, 2, 29)},  {QDate(2009, 1, 31), 1, 0, QDate(2009, 2, 28)},
        {QDate(2008, 1, 31), 1, 0, QDate(2008, 2, 29)},  {QDate(2009, 3, 31), -1, 0, QDate(2009, 2, 28)},
        {QDate(2009, 12, 15), 1, 0, QDate(2010, 1, 15)}, {QDate(2009, 1, 15), -1, 0, QDate(2008, 12, 15)},
        {QDate(2009, 5, 31), 1, 0, QDate(2009, 6, 30)}};
    for (const auto& c : cases) {
        // A case steps years when years is non-zero and months otherwise.
        const QDate to = c.years ? StepYears(c.from, c.years) : StepMonths(c.from, c.months);
        EXPECT_EQ(to, c.to) << c.from.toString(Qt::ISODate).toStdString() << " " << c.months << " "
                            << c.years;
    }
}

// Only the exact upper-case names get a colour. The empty name and "signe" get the near-white
// 254,254,254.
TEST(StateBadge, ColoursOfTheThreeStatesAndOfAnythingElse) {
    EXPECT_EQ(StateBadgeColour("SIGNE"), QColor(0, 128, 0));
    EXPECT_EQ(StateBadgeColour("PROJET"), QColor(170, 170, 0));
    EXPECT_EQ(StateBadgeColour("ARCHIVE"), QColor(0, 0, 128));
    EXPECT_EQ(StateBadgeColour(""), QColor(254, 254, 254));
    EXPECT_EQ(StateBadgeColour("signe"), QColor(254, 254, 254));
    EXPECT_EQ(StateBadgeGlossReduction("PROJET"), 17);
    EXPECT_EQ(StateBadgeGlossReduction("SIGNE"), 0);
    EXPECT_EQ(StateItems(), (QStringList{"SIGNE", "PROJET", "ARCHIVE"}));
}

// Amounts show two decimals after a comma, no thousands separator, then a space and the symbol.
// -0.001 shows as "0,00 €" with no minus sign, and 12345678.125 rounds up to ",13".
TEST(Amounts, ShownWithTwoDecimalsAndTheEuroSignAndReadAsTyped) {
    const struct {
        double amount;
        const char* shown;
    } shown[] = {{1250.5, "1250,50 €"},
                 {1234.56, "1234,56 €"},
                 {0, "0,00 €"},
                 {-0.001, "0,00 €"},
                 {-3, "-3,00 €"},
                 {12345678.125, "12345678,13 €"},
                 {99999999999.99, "99999999999,99 €"}};
    for (const auto& c : shown)
        EXPECT_EQ(AmountText(c.amount), QString::fromUtf8(c.shown)) << c.amount;
    EXPECT_EQ(AmountNumberText(1234.5, QLatin1Char('.')), "1234.50");
    // What is shown reads back as the same amount.
    for (const auto& c : shown)
        EXPECT_EQ(ParseAmountText(AmountText(c.amount)), std::round(c.amount * 100) / 100) << c.amount;

    // Parsing accepts a comma or a dot, spaces and the symbol. An empty text or a lone symbol
    // reads as 0. A letter, a second separator or an exponent gives no value.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"1250,50", 1250.5}, {"1250.50", 1250.5},  {"1 250,50 €", 1250.5}, {"-3", -3.0},
                 {"", 0.0},           {",5", 0.5},          {"12a", std::nullopt},  {"1,2,3", std::nullopt},
                 {"€", 0.0},          {"1e5", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseAmountText(QString::fromUtf8(c.text)), c.value) << c.text;
}

// "F", "FF" and "FR" in any case, and the empty symbol, map to the euro; any other symbol is kept.
TEST(Amounts, TheSystemsCurrencySymbolIsUsedWithTheEuroForTheFranc) {
    const struct {
        const char* system;
        const char* program;
    } symbols[] = {{"F", "€"}, {"FF", "€"}, {"FR", "€"}, {"ff", "€"},    {"Fr", "€"},
                   {"", "€"},  {"€", "€"},  {"$", "$"},  {"CHF", "CHF"}, {"FCFA", "FCFA"}};
    for (const auto& c : symbols)
        EXPECT_EQ(ProgramCurrencySymbol(QString::fromUtf8(c.system)), QString::fromUtf8(c.program))
            << c.system;

    // After SetCurrencySymbol, AmountText writes the new symbol, and ParseAmountText still accepts
    // "€". Setting the empty symbol restores the euro, so tests that run later format with "€"
    // again.
    SetCurrencySymbol(QStringLiteral("CHF"));
    EXPECT_EQ(AmountText(1250.5), "1250,50 CHF");
    EXPECT_EQ(ParseAmountText(QStringLiteral("1 250,50 CHF")), 1250.5);
    EXPECT_EQ(ParseAmountText(QStringLiteral("12 €")), 12.0);
    SetCurrencySymbol(QString());
    EXPECT_EQ(CurrencySymbol(), "€");
    EXPECT_EQ(AmountText(3), "3,00 €");
}

// The checks follow a cascade. No database gives its own message, and with no dossier the hint is
// to create one. With dossiers but none open, it is to open one. With an open dossier, an empty
// record and no edit, it names Ctrl+N. Editing, or a record that is not empty, gives no hint.
TEST(EmptyRecordHint, NamesTheCommandThatTheWindowsStateCallsFor) {
    const struct {
        bool databaseExists, anyDossier, dossierOpen, editing, empty;
        const char* names; // a part of the hint; nullptr: no hint
    } cases[] = {{false, false, false, false, true, "base de données est introuvable"},
                 {true, false, false, false, true, "Fichier › Créer un dossier"},
                 {true, true, false, false, true, "Fichier › Ouvrir un dossier"},
                 {true, true, true, false, true, "Ctrl+N"},
                 {true, true, true, true, true, nullptr},
                 {true, true, true, false, false, nullptr}};
    for (const auto& c : cases) {
        CommandInputs inputs;
        inputs.databaseExists = c.databaseExists;
        inputs.anyDossier = c.anyDossier;
        inputs.dossierOpen = c.dossierOpen;
        inputs.editing = c.editing;
        inputs.empty = c.empty;
        const QString hint = EmptyRecordHint(inputs);
        if (c.names)
            EXPECT_TRUE(hint.contains(QString::fromUtf8(c.names))) << hint.toStdString();
        else
            EXPECT_TRUE(hint.isEmpty()) << hint.toStdString();
    }
}

namespace {

class PickListTest : public ContractsFixture {};

} // namespace

// PickListItems reads the first row and always puts an empty item on top. With sorting off, the
// stored order and the blank line are kept, and the final CR LF adds no item. With sorting on,
// case and accents do not split the order: "achat", "Bail", "élagage", "Zèbre".
TEST_F(PickListTest, ValuesComeFromTheFirstRowWithAnEmptyLineOnTop) {
    // The shipped database holds the shared row, with empty lists.
    ASSERT_EQ(count("SELECT COUNT(*) FROM COMBOITEMS"), 1);
    EXPECT_EQ(PickListItems(connection(), "Contract_Title", true), QStringList{""});
    db::SqliteStatement update = connection().prepare("UPDATE COMBOITEMS SET Contract_Title=?");
    update.bind(1, QStringLiteral("Bail\r\nélagage\r\n\r\nachat\nZèbre\r\n"));
    update.run();
    // A row for dossier 3 is added after the shared one and is never read.
    insert("INSERT INTO COMBOITEMS (Id_File, Contract_Title) VALUES (3, 'Autre ligne')");
    EXPECT_EQ(PickListItems(connection(), "Contract_Title", false),
              (QStringList{"", "Bail", "élagage", "", "achat", "Zèbre"}));
    EXPECT_EQ(PickListItems(connection(), "Contract_Title", true),
              (QStringList{"", "", "achat", "Bail", "élagage", "Zèbre"}));
    EXPECT_EQ(PickListItems(connection(), "Contract_Support", true), QStringList{""});
    // A name that is not a list column throws instead of reaching the statement.
    EXPECT_THROW(PickListItems(connection(), "Contract_Title FROM PROFILES --", true), base::AppError);

    // With no row at all, the lists are empty.
    connection().execute("DELETE FROM COMBOITEMS");
    EXPECT_EQ(PickListItems(connection(), "Contract_Title", false), QStringList{""});
}
