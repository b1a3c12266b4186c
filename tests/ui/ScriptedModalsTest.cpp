// The scripted dialogs of the window tests must fail a test that does not meet the dialogs it expects,
// rather than let it pass or hang.
#include "ScriptedModals.h"

#include "ui/TEnterPassWord.h"
#include "ui/TEnterStr.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

bool askText(QString& text) {
    return ui::TEnterStr::ask(nullptr, QStringLiteral("Modifiez le libellé"), text);
}

TEST(ScriptedModals, FieldsAreTypedBeforeOkOrAnnulerIsPressed) {
    ScriptedModals modals;
    QString text = QStringLiteral("Divers 1");
    modals.accept<ui::TEnterStr>({{"Ed_Str", QStringLiteral("Loyer été")}});
    ASSERT_TRUE(askText(text));
    EXPECT_EQ(text, "Loyer été");

    modals.reject<ui::TEnterStr>({{"Ed_Str", QStringLiteral("Autre")}});
    EXPECT_FALSE(askText(text));
    EXPECT_EQ(text, "Loyer été");
}

TEST(ScriptedModals, EveryDialogThatDoesNotGoAsExpectedFailsTheTest) {
    // Nobody expects it: refused.
    EXPECT_NONFATAL_FAILURE(
        {
            QString text;
            EXPECT_FALSE(askText(text));
        },
        "Unexpected dialog ui::TEnterStr");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedModals modals;
            QString text;
            EXPECT_FALSE(askText(text));
        },
        "Unexpected dialog ui::TEnterStr");
    // Another kind of dialog than the one expected: refused.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedModals modals;
            modals.accept<ui::TEnterPassWord>({{"Ed_PassWord", QStringLiteral("x")}});
            QString text = QStringLiteral("a");
            EXPECT_FALSE(askText(text));
        },
        "Expected a dialog ui::TEnterPassWord, got ui::TEnterStr");
    // Expected, never shown.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedModals modals;
            modals.reject<ui::TEnterStr>();
        },
        "Expected a dialog ui::TEnterStr that never showed");
    // Left open by the test: closed as cancelled.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedModals modals;
            modals.expect<ui::TEnterStr>([](ui::TEnterStr&) {});
            QString text = QStringLiteral("a");
            EXPECT_FALSE(askText(text));
        },
        "left the dialog ui::TEnterStr");
    // OK pressed while disabled: cancelled.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedModals modals;
            modals.accept<ui::TEnterStr>({{"Ed_Str", QString()}});
            QString text = QStringLiteral("a");
            EXPECT_FALSE(askText(text));
        },
        "Btn_Ok is disabled");
}

} // namespace
