#pragma once

class QWidget;

namespace ui {

// The list of the open dossier's contracts in alarm, when there are any: OK makes the chosen one current.
// Returns whether any contract is in alarm.
bool ShowAlarmList(QWidget* parent);

// The menu's command: the list, or a notice that no contract is in alarm.
void ShowAlarmListOrNotice(QWidget* parent);

} // namespace ui
