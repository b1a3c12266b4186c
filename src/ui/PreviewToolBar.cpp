/*
 * Builds a horizontal bar of buttons for a dialog and lays the dialog out with the bar above a
 * body widget.
 */
#include "ui/PreviewToolBar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

PreviewToolBar::PreviewToolBar(QDialog* window)
    : QWidget(window), m_window(window), m_layout(new QHBoxLayout(this)) {
    m_layout->setContentsMargins(4, 4, 4, 4);
}

QToolButton* PreviewToolBar::addButton(const char* name, const QString& caption, const QString& hint) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    m_layout->addWidget(button);
    return button;
}

void PreviewToolBar::addWidget(QWidget* widget) {
    m_layout->addWidget(widget);
}

// The stretch before it pushes the close button to the right end of the bar.
QPushButton* PreviewToolBar::addCloseButton() {
    auto* close = new QPushButton(QStringLiteral(" &Fermer"), this);
    close->setObjectName(QStringLiteral("Btn_Close"));
    connect(close, &QPushButton::clicked, m_window, &QDialog::reject);
    m_layout->addStretch(1);
    m_layout->addWidget(close);
    return close;
}

// Zero margins and spacing put the bar flush against the window edges and the body; the body's
// stretch of 1 gives it all the spare height.
QVBoxLayout* PreviewToolBar::layOutWindow(QWidget* body) {
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(this);
    layout->addWidget(body, 1);
    return layout;
}

} // namespace ui
