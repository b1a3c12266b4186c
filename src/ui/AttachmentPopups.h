#pragma once

#include <QString>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace ui {

// An item of a popup menu that stands for a button: enabled exactly when the button is, and running what
// the button runs.
QAction* AddPopupItem(QMenu* menu, const QString& name, const QString& caption, QToolButton* button);

// The menu pops up where the control is right-clicked.
void ShowPopupOn(QWidget* control, QMenu* menu);

} // namespace ui
