#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;

namespace ui {

// Enter or Return in a box acts as a click on the button beside it (the box's pick list opens) instead of
// reaching the dialog's default button.
void ClickOnEnter(QWidget* box, QAbstractButton* button);

} // namespace ui
