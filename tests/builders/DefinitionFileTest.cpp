/*
 * Checks how definition files are read. Script text splits into lines on CR LF or on LF alone,
 * blank lines are kept, and a final break adds no line. DataBaseDefinition takes its FROM
 * expression from the second line and its dossier column from the fourth. The column after the
 * last [COUNT FIELD] marker is the count column. A missing file raises an AppError.
 */
#include "builders/DefinitionFile.h"

#include "base/AppError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace builders;

TEST(SplitScriptLines, SplitsOnCrLfOrLfAndKeepsEmptyLines) {
    const QStringList expected = {QStringLiteral("a"), QString(), QStringLiteral("b")};
    EXPECT_EQ(SplitScriptLines(QStringLiteral("a\r\n\r\nb\r\n")), expected);
    EXPECT_EQ(SplitScriptLines(QStringLiteral("a\n\nb")), expected);
    EXPECT_EQ(SplitScriptLines(QStringLiteral("a\r\n\nb\n")), expected);
    // An empty text gives no line at all, not one empty line.
    EXPECT_TRUE(SplitScriptLines(QString()).isEmpty());
}

TEST(DataBaseDefinition, LineFourGivesTheDossierConditionAndAThreeLineFileNone) {
    const DataBaseDefinition four({QStringLiteral("x"), QStringLiteral("CONTRACT"), QStringLiteral("y"),
                                   QStringLiteral("CONTRACT.Id_File")});
    EXPECT_EQ(four.fromExpression(), QStringLiteral("CONTRACT"));
    // The condition is the dossier column, '=' and the dossier number, with no spaces.
    EXPECT_EQ(four.dossierCondition(3), QStringLiteral("CONTRACT.Id_File=3"));
    const DataBaseDefinition three({QStringLiteral("x"), QStringLiteral("CONTRACT"), QStringLiteral("y")});
    EXPECT_FALSE(three.hasDossierColumn());
    EXPECT_TRUE(three.dossierCondition(3).isEmpty());
}

TEST(DataBaseDefinition, TheLastCountFieldMarkerGivesTheCountColumn) {
    const DataBaseDefinition def({QStringLiteral("x"), QStringLiteral("CONTRACT"), QStringLiteral("y"),
                                  QStringLiteral("CONTRACT.Id_File"), QStringLiteral("[COUNT FIELD]"),
                                  QStringLiteral("CONTRACT.Title"), QStringLiteral("[COUNT FIELD]"),
                                  QStringLiteral("CONTRACT.Id")});
    // With two markers the later one wins, so CONTRACT.Title is not the count column.
    EXPECT_EQ(def.countColumn(), QStringLiteral("CONTRACT.Id"));
    EXPECT_TRUE(DataBaseDefinition({QStringLiteral("x")}).countColumn().isEmpty());
}

TEST(DataBaseDefinition, AMissingFileIsReportedInFrench) {
    testsupport::TempFolder folder;
    try {
        DataBaseDefinition::load(folder.file(QStringLiteral("DataBase.def")));
        FAIL() << "no error";
    } catch (const base::AppError& error) {
        // Only the word "introuvable" is checked, so the rest of the wording can change without
        // breaking the test.
        EXPECT_TRUE(error.text().contains(QStringLiteral("introuvable"))) << error.text().toStdString();
    }
}
