#pragma once

#include "ui/FieldBinding.h"

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace ui {

// An item of a popup menu that stands for a button: enabled exactly when the button is, and running what
// the button runs.
QAction* AddPopupItem(QMenu* menu, const QString& name, const QString& caption, QToolButton* button);

// A command button of a pages or files panel: no focus, "@" when its icon is missing, and the command (if
// any) run through the panel's runner.
QToolButton* AttachmentButton(QWidget* panel, const char* name, const char* icon, const QString& hint,
                              const CommandRunner& run, const std::function<void()>& command);

// The panel's buttons in one tight row above its list.
void LayOutAttachmentPanel(QWidget* panel, const QList<QToolButton*>& buttons, QWidget* list);

// The menu pops up where the control is right-clicked.
void ShowPopupOn(QWidget* control, QMenu* menu);

} // namespace ui
