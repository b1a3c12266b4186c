#pragma once

#include <QPoint>
#include <optional>

class QEvent;

namespace ui {

// A drag of the pointer, from a press to its release, as the picture windows follow it to scroll or
// move: the window says which presses start one and what the pointer's way does.
class PointerDrag {
  public:
    // Takes a mouse event; starts: whether this event, when a press, starts a drag. For a move during a
    // drag, the pointer's way since the press (screen pixels); otherwise nothing.
    std::optional<QPoint> follow(const QEvent* event, bool starts);

  private:
    QPoint m_start;
    bool m_dragging = false;
};

} // namespace ui
