/*
 * Installs a key filter on a box that turns Enter or Return into a click on the box's button, and
 * swallows the key so it goes no further.
 */
#include "ui/EnterClicks.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

class EnterFilter : public QObject {
  public:
    // The filter is parented to the box and is deleted along with it.
    EnterFilter(QWidget* box, QAbstractButton* button) : QObject(box), m_button(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        // Accepting the shortcut override claims the key for the box, so it comes back as a key
        // press instead of being used as a shortcut.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return false;
        }
        // The key is swallowed even when the button is disabled or gone.
        if (m_button && m_button->isEnabled())
            m_button->click();
        return true;
    }

  private:
    // Becomes null if the button is destroyed before the box.
    QPointer<QAbstractButton> m_button;
};

} // namespace

void ClickOnEnter(QWidget* box, QAbstractButton* button) {
    box->installEventFilter(new EnterFilter(box, button));
}

} // namespace ui
