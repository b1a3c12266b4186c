#include "ui/AttachmentPopups.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolButton>

namespace ui {

namespace {

// Passes the button's enabled state on to its menu item whenever it changes.
class EnabledFollower : public QObject {
  public:
    EnabledFollower(QToolButton* button, QAction* item) : QObject(item), m_button(button), m_item(item) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_button && event->type() == QEvent::EnabledChange)
            m_item->setEnabled(m_button->isEnabled());
        return false;
    }

  private:
    QToolButton* m_button;
    QAction* m_item;
};

} // namespace

QAction* AddPopupItem(QMenu* menu, const QString& name, const QString& caption, QToolButton* button) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setEnabled(button->isEnabled());
    button->installEventFilter(new EnabledFollower(button, item));
    QObject::connect(item, &QAction::triggered, button, &QToolButton::click);
    return item;
}

void ShowPopupOn(QWidget* control, QMenu* menu) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu, [control, menu](const QPoint& at) {
        QWidget* area = control;
        if (auto* scroll = qobject_cast<QAbstractScrollArea*>(control))
            area = scroll->viewport();
        menu->popup(area->mapToGlobal(at));
    });
}

} // namespace ui
