/*
 * Builds the pieces shared by the pages and files panels: command buttons, their tight layout, and
 * popup menus whose items stand for those buttons. AddPopupItem ties each menu item to a button.
 * An event filter copies the button's enabled state to the item, and triggering the item clicks
 * the button, so the command is connected to the button only. ShowPopupOn opens a menu at the
 * point where its control is right-clicked.
 */
#include "ui/AttachmentPopups.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Passes the button's enabled state on to its menu item whenever it changes.
class EnabledFollower : public QObject {
  public:
    // Parented to the menu item, so the filter object is deleted together with the item.
    EnabledFollower(QToolButton* button, QAction* item) : QObject(item), m_button(button), m_item(item) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets every event go on to the button unchanged; the filter only watches.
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
    // The current state is copied here because the filter reacts only to later changes.
    item->setEnabled(button->isEnabled());
    button->installEventFilter(new EnabledFollower(button, item));
    // Triggering the item clicks the button. The item therefore runs whatever is connected to the
    // button, and a disabled button ignores the click.
    QObject::connect(item, &QAction::triggered, button, &QToolButton::click);
    return item;
}

QToolButton* AttachmentButton(QWidget* panel, const char* name, const char* icon, const QString& hint,
                              const CommandRunner& run, const std::function<void()>& command) {
    QToolButton* made = CommandButton(panel, QLatin1String(name), QLatin1String(icon), hint);
    made->setFocusPolicy(Qt::NoFocus);
    // Without an icon the button would show nothing to click, so "@" is shown instead.
    if (made->icon().isNull())
        made->setText(QStringLiteral("@"));
    // Without a command the button is left unconnected. With one, the command runs through the
    // panel's runner rather than directly.
    if (command)
        QObject::connect(made, &QToolButton::clicked, panel, [run, command] { run(command); });
    return made;
}

void LayOutAttachmentPanel(QWidget* panel, const QList<QToolButton*>& buttons, QWidget* list) {
    auto* row = new QHBoxLayout;
    // Six buttons side by side set the panel's least width: kept tight so the record beside it keeps its
    // labels whole in a window of 800 pixels.
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(0);
    for (QToolButton* button : buttons)
        row->addWidget(button);
    // The stretch after the buttons keeps them packed to the left when the panel is wider than
    // they are.
    row->addStretch(1);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row);
    // Stretch 1 gives the list all the height left under the button row.
    layout->addWidget(list, 1);
}

void ShowPopupOn(QWidget* control, QMenu* menu) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu, [control, menu](const QPoint& at) {
        QWidget* area = control;
        // For a scroll area, Qt reports the request position in viewport coordinates, so the point
        // is mapped from the viewport and not from the frame.
        if (auto* scroll = qobject_cast<QAbstractScrollArea*>(control))
            area = scroll->viewport();
        menu->popup(area->mapToGlobal(at));
    });
}

} // namespace ui
