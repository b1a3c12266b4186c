#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace ui {

// The drawn title bar of a dialog: the label "Title" holding the caption (PrepareForm turns it into the
// window's caption under standard frames and hides the bar) and the close button "SysExitBtn", which
// rejects the dialog.
QWidget* MakeTitleBar(QDialog* dialog, const QString& caption, QLabel*& title);

// The buttons " &Ok" (default button, accepts) and " &Annuler" (rejects), named Btn_Ok and Btn_Cancel,
// at the right of the row returned.
QHBoxLayout* MakeOkCancel(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel);

// The resize grip "RezisePad" at the end of a dialog's bottom row: PrepareForm then leaves the dialog
// resizable, for a list or a text that the user may want to see more of.
void AddResizeGrip(QDialog* dialog, QHBoxLayout* bottomRow);

// The bottom row of a list window: " &Trier" (Btn_Sort) at the left, then " &Ok" (Btn_Ok, the default
// button), " &Annuler" (Btn_Cancel) and, when asked, " &Fermer" (CloseBtn), and the resize grip. The caller
// connects them.
struct ListWindowButtons {
    QPushButton* ok = nullptr;
    QPushButton* sort = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* close = nullptr; // null without withClose
    QHBoxLayout* row = nullptr;
};
ListWindowButtons MakeListWindowButtons(QDialog* dialog, bool withClose);

// Gives a list window its preferred size, made smaller where the screen is (800 x 600): a window wider
// than the screen would hide its own buttons, and there is no window manager to move it.
void ResizeWithinScreen(QWidget* window, int width, int height);

} // namespace ui
