#pragma once

#include <QWidget>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace ui {

// The tool bar at the top of the preview windows: tool buttons with their hints, in the order added, then
// " &Fermer" (Btn_Close) at the right, which rejects the window.
class PreviewToolBar : public QWidget {
  public:
    explicit PreviewToolBar(QDialog* window);

    QToolButton* addButton(const char* name, const QString& caption, const QString& hint);
    // A widget of the bar's own (made with the bar as its parent).
    void addWidget(QWidget* widget);
    // Ends the bar with its close button.
    QPushButton* addCloseButton();
    // The window's layout: the bar over body, which takes the height left; the caller may add rows below.
    QVBoxLayout* layOutWindow(QWidget* body);

  private:
    QDialog* m_window;
    QHBoxLayout* m_layout;
};

} // namespace ui
