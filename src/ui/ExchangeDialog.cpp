/*
 * Builds the parts that the export and import windows share. The constructor makes the title bar.
 * makeSeparator builds the separator box and copies its widgets to the public members.
 * makeBottomRow builds the buttons, and layOutBody stacks the bar above the body. separator()
 * needs makeSeparator to have run first.
 */
#include "ui/ExchangeDialog.h"

#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/SeparatorBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

ExchangeDialog::ExchangeDialog(QWidget* parent, const QString& name, const QString& caption)
    : QDialog(parent) {
    setObjectName(name);
    m_titleBar = MakeTitleBar(this, caption, Title);
}

QString ExchangeDialog::separator() const {
    return m_separator->separator();
}

void ExchangeDialog::makeSeparator(QWidget* page, const QString& section) {
    m_separator = new SeparatorBox(page, section);
    // The box's widgets become reachable under the dialog's own member names.
    Ed_Separator = m_separator->Ed_Separator;
    SeparateurBtn = m_separator->SeparateurBtn;
    Edit1 = m_separator->Edit1;
}

QHBoxLayout* ExchangeDialog::makeBottomRow(QPushButton* first, QPushButton* second,
                                           std::function<void()> okCommand) {
    auto* bottom = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    // Inserting the second button, then the first, at index 0 gives: first, second, stretch, OK,
    // Cancel.
    bottom->insertWidget(0, second);
    bottom->insertWidget(0, first);
    // Removes the accept connection made by MakeOkCancel, so OK no longer closes the window;
    // Cancel still rejects it.
    disconnect(Btn_Ok, nullptr, this, nullptr);
    connect(Btn_Ok, &QPushButton::clicked, this, [command = std::move(okCommand)] { RunCommand(command); });
    return bottom;
}

void ExchangeDialog::layOutBody(QVBoxLayout* body) {
    body->setContentsMargins(10, 8, 10, 8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_titleBar);
    layout->addLayout(body, 1);
}

} // namespace ui
