/*
 * Checks how one field line is split. The label before the bracket keeps its trailing space. The
 * TABLE.Column-KIND reference gives a select column with the column name in brackets, a plain sort
 * column and a kind. Whatever follows the closing bracket is the tail, which holds a sort choice
 * or a filter. A line without a reference stands for a folder.
 */
#include "builders/FieldLine.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace builders;

TEST(FieldLine, ReadsEveryPartFromTheReference) {
    struct Case {
        const char* line;
        const char* label;
        const char* select;
        const char* sort;
        FieldKind kind;
        const char* tail;
    };
    // The kind suffixes STR, DATETIME, BOOL and NUM give Text, Date, YesNo and Number.
    const Case cases[] = {
        {"Désignation [CONTRACT.Title-STR]{Croissant}", "Désignation ", "CONTRACT.[Title]", "CONTRACT.Title",
         FieldKind::Text, "{Croissant}"},
        {"Echéance [CONTRACT.Date_Term-DATETIME]<=31/12/2008", "Echéance ", "CONTRACT.[Date_Term]",
         "CONTRACT.Date_Term", FieldKind::Date, "<=31/12/2008"},
        {"Tacite [CONTRACT.TacitRenewal-BOOL]=Oui", "Tacite ", "CONTRACT.[TacitRenewal]",
         "CONTRACT.TacitRenewal", FieldKind::YesNo, "=Oui"},
        {"Montant [CONTRACT.AnnualCost-NUM]{}", "Montant ", "CONTRACT.[AnnualCost]", "CONTRACT.AnnualCost",
         FieldKind::Number, "{}"},
        // A label holding a dash (a custom label typed by the user) changes neither column nor kind.
        {"Sous-traitant [CONTRACT.Misc01-NUM]{}", "Sous-traitant ", "CONTRACT.[Misc01]", "CONTRACT.Misc01",
         FieldKind::Number, "{}"},
    };
    for (const Case& c : cases) {
        const FieldLine field(QString::fromUtf8(c.line));
        EXPECT_TRUE(field.hasReference()) << c.line;
        EXPECT_EQ(field.label(), QString::fromUtf8(c.label)) << c.line;
        EXPECT_EQ(field.selectColumn(), QString::fromUtf8(c.select)) << c.line;
        EXPECT_EQ(field.sortColumn(), QString::fromUtf8(c.sort)) << c.line;
        EXPECT_EQ(field.kind(), c.kind) << c.line;
        EXPECT_EQ(field.tail(), QString::fromUtf8(c.tail)) << c.line;
    }
}

TEST(FieldLine, AFolderLineHasNoReference) {
    // With no reference, the whole line is the label.
    const FieldLine folder(QStringLiteral("Contrat"));
    EXPECT_FALSE(folder.hasReference());
    EXPECT_EQ(folder.label(), QStringLiteral("Contrat"));
    EXPECT_TRUE(folder.reference().isEmpty());
}
