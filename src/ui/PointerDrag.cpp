/*
 * Turns mouse events into drag offsets. A press that starts a drag records its screen position,
 * each move while dragging returns the offset from it, and any release ends the drag.
 */
#include "ui/PointerDrag.h"

#include <QMouseEvent>

namespace ui {

std::optional<QPoint> PointerDrag::follow(const QEvent* event, bool starts) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (starts) {
            m_dragging = true;
            m_start = static_cast<const QMouseEvent*>(event)->globalPosition().toPoint();
        }
        break;
    case QEvent::MouseMove:
        if (m_dragging)
            return static_cast<const QMouseEvent*>(event)->globalPosition().toPoint() - m_start;
        break;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace ui
