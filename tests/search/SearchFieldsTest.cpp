/*
 * Checks that FindSearchField turns a label shown to the user into its SQL column and value kind.
 * Labels must match exactly, and case counts. Custom field labels match on their first 23
 * characters, and only numbers 1 to 10 exist. The test also checks the text CustomFieldLabel
 * builds and the count of fixed fields.
 */
#include "search/SearchFields.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace search;

// "Champ paramètrable n°1 (Divers 1)" starts with the 23 characters "Champ paramètrable n°1 ",
// trailing space included, and is found. The bare "Champ paramètrable n°1" has only 22 and is not.
// "n°10" fills exactly 23 characters with no caption.
TEST(SearchFields, LabelsGiveTheirColumnAndKindAndCustomFieldsAreKnownByTheirFirst23Characters) {
    const struct {
        const char* label;
        const char* column; // "" when the label names no field
        ValueKind kind;
    } cases[] = {
        {"Statut", "[CONTRACT].[State]", ValueKind::Text},
        {"N° du contrat", "[CONTRACT].[NoContract]", ValueKind::Text},
        {"Date (échéance)", "[CONTRACT].[Date_Term]", ValueKind::Date},
        {"Montant annuel", "[CONTRACT].[AnnualCost]", ValueKind::Number},
        {"Tacite reconduction", "[CONTRACT].[TacitRenewal]", ValueKind::YesNo},
        {"Personnes physiques", "[PEOPLE].[Name]", ValueKind::Text},
        {"Personnes morales", "[COMPANY].[Title]", ValueKind::Text},
        {"Champ paramètrable n°1 (Divers 1)", "[CONTRACT].[Misc01]", ValueKind::Text},
        {"Champ paramètrable n°9 (autre texte)", "[CONTRACT].[Misc09]", ValueKind::Text},
        {"Champ paramètrable n°10", "[CONTRACT].[Misc10]", ValueKind::Text},
        {"Champ paramètrable n°1", "", ValueKind::Text},
        {"Champ paramètrable n°11 (x)", "", ValueKind::Text},
        {"Champ paramètrable n°0 (x)", "", ValueKind::Text},
        {"statut", "", ValueKind::Text},
        {"", "", ValueKind::Text},
    };
    for (const auto& c : cases) {
        const auto field = FindSearchField(QString::fromUtf8(c.label));
        // An empty expected column marks a label that must not be found.
        if (*c.column == 0) {
            EXPECT_FALSE(field.has_value()) << c.label;
            continue;
        }
        ASSERT_TRUE(field.has_value()) << c.label;
        EXPECT_EQ(field->sqlColumn(), QString::fromUtf8(c.column));
        EXPECT_EQ(field->kind, c.kind) << c.label;
    }
    // The caption goes in parentheses after the numbered prefix.
    EXPECT_EQ(CustomFieldLabel(10, QStringLiteral("Loyer")),
              QStringLiteral("Champ paramètrable n°10 (Loyer)"));
    EXPECT_EQ(FixedSearchFields().size(), 17);
}
