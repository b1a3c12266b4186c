/*
 * Tests ui::RunCommand, which runs a command and returns true if it finishes. If the command
 * throws, RunCommand shows one error message, runs the recovery callable given to it and returns
 * false. A nested RunCommand reports its own failure, and the outer command goes on. Messages
 * appear with no wait cursor showing, and none is left afterwards. A standard exception is
 * reported with an "unexpected error" prefix. The scripted dialogs record the cursor shape at each
 * message.
 */
#include "ui/CommandBoundary.h"
#include "base/AppError.h"
#include "base/UserDialogs.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QCursor>

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Notes the cursor the user sees while each message is up.
class CursorNotingDialogs : public base::ScriptedDialogs {
  public:
    // Records the override cursor's shape, or the arrow when none is set.
    void message(base::MessageKind kind, const QString& text) override {
        const QCursor* cursor = QApplication::overrideCursor();
        cursors.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
        base::ScriptedDialogs::message(kind, text);
    }
    std::vector<Qt::CursorShape> cursors;
};

class CommandBoundaryTest : public ::testing::Test {
  protected:
    // Messages go to the scripted dialogs and are recorded rather than shown. TearDown clears them
    // so no later test uses a destroyed object.
    void SetUp() override { base::setDialogs(&m_dialogs); }
    void TearDown() override { base::setDialogs(nullptr); }
    CursorNotingDialogs m_dialogs;
};

// Trace: the inner step throws while the WaitCursor is alive. The inner RunCommand shows "Etape
// manquée" and returns false, and the outer command then throws. The recovery runs once, two
// messages appear, each under the arrow cursor, and no override cursor remains.
TEST_F(CommandBoundaryTest, AFailedCommandIsShownOnceWithoutTheHourglassThenRecovered) {
    int recovered = 0;
    const bool done = ui::RunCommand(
        [] {
            const ui::WaitCursor waiting;
            // A step that reports its own failure and goes on, inside the command.
            EXPECT_FALSE(ui::RunCommand([] { throw base::AppError(QStringLiteral("Etape manquée")); }));
            throw base::AppError(QStringLiteral("Commande interrompue"));
        },
        [&recovered] { ++recovered; });

    EXPECT_FALSE(done);
    EXPECT_EQ(recovered, 1);
    EXPECT_EQ(m_dialogs.texts(), (QStringList{"Etape manquée", "Commande interrompue"}));
    EXPECT_EQ(m_dialogs.shown().back().kind, base::MessageKind::Error);
    EXPECT_EQ(m_dialogs.cursors, (std::vector<Qt::CursorShape>{Qt::ArrowCursor, Qt::ArrowCursor}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CommandBoundaryTest, ACommandThatRunsThroughShowsNothingAndAForeignErrorStopsOnlyTheCommand) {
    int recovered = 0;
    EXPECT_TRUE(ui::RunCommand([] {}, [&recovered] { ++recovered; }));
    EXPECT_EQ(recovered, 0);
    EXPECT_TRUE(m_dialogs.shown().empty());

    // No recovery callable is given here; the std::runtime_error text is shown after the prefix.
    EXPECT_FALSE(ui::RunCommand([] { throw std::runtime_error("disque plein"); }));
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Erreur inattendue : disque plein"});
}

} // namespace
