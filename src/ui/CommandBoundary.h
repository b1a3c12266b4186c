#pragma once

#include <functional>

namespace ui {

// The edge between the windows' commands and Qt's event loop: every slot that runs a command goes through
// here, so that no exception ever leaves a slot. An error the command throws is shown once, in French,
// through the dialogs, with the ordinary cursor even when the command ran under the hourglass; then
// recover runs, when given, to put the window back in step (it must not throw). True when the command ran
// through.
bool RunCommand(const std::function<void()>& command, const std::function<void()>& recover = {});

} // namespace ui
