/*
 * Builds the separator picker of the export and import windows. It turns the chosen caption, plus
 * the typed text for the Other choice, into m_separator through exchange::SeparatorOf, and emits
 * changed each time it recomputes it. A caption's position in the list is its SeparatorChoice, so
 * the catalogue order must follow that enumeration.
 */
#include "ui/SeparatorBox.h"

#include "exchange/Separators.h"
#include "ui/EnterClicks.h"
#include "ui/PickList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace ui {

SeparatorBox::SeparatorBox(QWidget* window, const QString& section)
    : QObject(window), m_captions(exchange::SeparatorCaptions(section)), m_window(window) {
    // first() needs at least one caption. The text is set before textChanged is connected, so
    // m_separator keeps its tab default until the choice changes.
    Ed_Separator = new QLineEdit(m_captions.first(), window);
    Ed_Separator->setObjectName(QStringLiteral("Ed_Separator"));
    Ed_Separator->setReadOnly(true);
    SeparateurBtn = new QToolButton(window);
    SeparateurBtn->setObjectName(QStringLiteral("SeparateurBtn"));
    SeparateurBtn->setArrowType(Qt::DownArrow);
    SeparateurBtn->setFocusPolicy(Qt::NoFocus);
    Edit1 = new QLineEdit(window);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(exchange::MaxSeparatorLength);
    Edit1->setFixedWidth(90);
    Edit1->hide();
    m_layout = new QHBoxLayout;
    m_layout->addWidget(Ed_Separator, 1);
    m_layout->addWidget(SeparateurBtn);
    m_layout->addWidget(Edit1);

    connect(SeparateurBtn, &QToolButton::clicked, this,
            [this] { ShowPickList(Ed_Separator, false, m_captions, nullptr, QString(), QString()); });
    ClickOnEnter(Ed_Separator, SeparateurBtn);
    connect(Ed_Separator, &QLineEdit::textChanged, this, &SeparatorBox::choiceChanged);
    connect(Edit1, &QLineEdit::textChanged, this, &SeparatorBox::typed);
}

QHBoxLayout* SeparatorBox::labelledRow() const {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Séparateur utilisé"), m_window));
    row->addLayout(m_layout, 1);
    return row;
}

void SeparatorBox::choiceChanged() {
    Edit1->hide();
    const int choice = int(m_captions.indexOf(Ed_Separator->text()));
    // A text that is not one of the captions changes nothing and emits nothing, and Edit1 stays
    // hidden.
    if (choice < 0)
        return;
    const auto kind = exchange::SeparatorChoice(choice);
    if (kind == exchange::SeparatorChoice::Other) {
        Edit1->show();
        Edit1->setFocus();
        Edit1->selectAll();
    }
    m_separator = exchange::SeparatorOf(kind, Edit1->text());
    emit changed();
}

void SeparatorBox::typed() {
    // Typing counts only while Other is chosen; otherwise the hidden edit's text is ignored.
    if (m_captions.indexOf(Ed_Separator->text()) != int(exchange::SeparatorChoice::Other))
        return;
    m_separator = exchange::SeparatorOf(exchange::SeparatorChoice::Other, Edit1->text());
    emit changed();
}

} // namespace ui
