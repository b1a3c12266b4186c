/*
 * Edits one contract-to-party link row. The party is chosen by name from the directory, the
 * capacity is typed or taken from the kind's pick list, and the note is bound to the row. The
 * read-only name field is filled from the linked party or from a pick. The picked Id waits in
 * m_chosen until accept writes it into the row and posts the row. reject drops the binding's
 * pending edits and cancels the row. EditPartyLink builds the people or company variant, runs it,
 * and gives RunCommand a cleanup that cancels a row still being edited.
 */
#include "ui/TEnterContractParty.h"

#include "base/TextCatalogue.h"
#include "db/Dataset.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/FieldBinding.h"
#include "ui/ModalDialogs.h"
#include "ui/PickList.h"
#include "ui/PrepareForm.h"
#include "ui/TComboList.h"
#include "ui/TEnterContractCompany.h"
#include "ui/TEnterContractPeople.h"
#include "ui/TListParty.h"
#include "ui/TStrList.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace ui {

namespace {

bool isPeople(contracts::PartyKind kind) {
    return kind == contracts::PartyKind::People;
}

} // namespace

TEnterContractParty::TEnterContractParty(contracts::PartyKind kind, db::Dataset& links, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_links(links) {
    const bool people = isPeople(kind);
    // The kind decides the object name, the caption, and which pick-list column holds the
    // capacities. The people variant takes its capacity caption from the text catalogue.
    setObjectName(people ? QStringLiteral("EnterContractPeople") : QStringLiteral("EnterContractCompany"));
    auto* titleBar = MakeTitleBar(this,
                                  people ? QStringLiteral("  Sélection d'un personne physique")
                                         : QStringLiteral("  Sélection d'un personne morale"),
                                  Title);

    Ed_Name = new QLineEdit(this);
    Ed_Name->setObjectName(QStringLiteral("Ed_Name"));
    // The name can change only through a pick or through the directory, so its text is a directory
    // name rather than free input.
    Ed_Name->setReadOnly(true);
    Btn_Name =
        CommandButton(this, QStringLiteral("Btn_Name"), QStringLiteral("picklist"), QStringLiteral("Liste"));
    connect(Btn_Name, &QToolButton::clicked, this, [this] { pickParty(); });
    // Enter in the name field opens the name list just as the button does.
    OnEnterKey(Ed_Name, [this] { Btn_Name->click(); });
    OnDoubleClick(Ed_Name, [this] { RunCommand([this] { openDirectory(); }); });

    m_binding = new FieldBinding(links, this);
    // Category goes through m_binding like the note: its edits are committed by commitPending in
    // accept and dropped by discardPending in reject.
    Ed_Category = m_binding->newEdit(this, QStringLiteral("Ed_Category"), QStringLiteral("Category"),
                                     FieldBinding::Form::Text, true, 128);
    Btn_Category = CommandButton(this, QStringLiteral("Btn_Category"), QStringLiteral("picklist"),
                                 QStringLiteral("Liste"));
    const QString column = people ? QStringLiteral("People_Category") : QStringLiteral("Company_Category");
    connect(Btn_Category, &QToolButton::clicked, this, [this, column] {
        ShowPickList(Ed_Category, true, {}, &m_links, QStringLiteral("Category"), column);
    });
    OnEnterKey(Ed_Category, [this] { Btn_Category->click(); });
    // A double-click edits the capacity list itself.
    const QString listTitle =
        people ? base::GetText(QStringLiteral("Common"), QStringLiteral("Quality"), QStringLiteral("Qualité"))
               : QStringLiteral("Catégorie");
    OnDoubleClick(Ed_Category,
                  [this, listTitle, column] { RunCommand([&] { EditPickList(this, listTitle, column); }); });
    Memo_Remark = new QPlainTextEdit(this);
    Memo_Remark->setObjectName(QStringLiteral("Memo_Remark"));
    Memo_Remark->setTabChangesFocus(true);
    m_binding->bind(Memo_Remark, QStringLiteral("Remark1"));

    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    auto* grid = new QGridLayout;
    grid->addWidget(FieldLabel(this, QStringLiteral("Lab_Name"), QStringLiteral("Nom"), Ed_Name), 0, 0);
    grid->addWidget(EditWithButtons(this, Ed_Name, {Btn_Name}), 0, 1);
    const QString quality =
        people ? base::GetText(QStringLiteral("Common"), QStringLiteral("Quality"), QStringLiteral("Qualité"))
               : QStringLiteral("Qualité");
    grid->addWidget(FieldLabel(this, QStringLiteral("Lab_Category"), quality, Ed_Category), 1, 0);
    grid->addWidget(EditWithButtons(this, Ed_Category, {Btn_Category}), 1, 1);
    grid->addWidget(FieldLabel(this, QStringLiteral("Lab_Remark"), QStringLiteral("Notes"), Memo_Remark), 2,
                    0, Qt::AlignTop);
    grid->addWidget(Memo_Remark, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    Ed_Name->setMinimumWidth(260);
    Memo_Remark->setMinimumHeight(80);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    // OK follows the name from here on, including later picks and the emptying done by
    // openDirectory.
    connect(Ed_Name, &QLineEdit::textChanged, this,
            [this](const QString& name) { Btn_Ok->setEnabled(!name.isEmpty()); });
    // LinkedParty gives -1 when the row links no party of this kind; the name then stays empty.
    const qint64 party = contracts::LinkedParty(links, kind);
    if (party != -1)
        Ed_Name->setText(contracts::PartyName(links.connection(), kind, party));
    // Set explicitly because an empty name set to empty emits no textChanged, and OK would
    // otherwise keep its default state.
    Btn_Ok->setEnabled(!Ed_Name->text().isEmpty());
    m_binding->showRow();
    PrepareForm(this);
}

void TEnterContractParty::pickParty() {
    QList<contracts::PartyChoice> choices;
    // If listing the directory fails, no popup opens.
    if (!RunCommand([&] { choices = contracts::ListPartyChoices(m_links.connection(), m_kind); }))
        return;
    QStringList names;
    for (const contracts::PartyChoice& choice : choices)
        names << choice.name;
    auto* popup = new TStrList(names, PickListColour, this);
    const QRect edit(Ed_Name->mapToGlobal(QPoint(0, 0)), Ed_Name->size());
    // The popup is placed under Ed_Name and kept within the screen. When the edit has no screen, a
    // 1024 x 768 area is used.
    const QRect screen = Ed_Name->screen() ? Ed_Name->screen()->geometry() : QRect(0, 0, 1024, 768);
    popup->setGeometry(PickListGeometry(edit, popup->rowHeight(), int(names.size()), screen));
    popup->selectText(Ed_Name->text());
    // The guarded pointer lets the handler see whether the popup still exists when chosen is
    // delivered.
    QPointer<TStrList> source(popup);
    connect(popup, &TStrList::chosen, this, [this, source, choices, names](const QString& name) {
        // Two parties may share a name: the line chosen tells them apart.
        int row = source ? source->List->currentIndex().row() : -1;
        if (row < 0 || row >= choices.size() || choices[row].name != name)
            row = int(names.indexOf(name));
        // A name that is not in the list changes nothing.
        if (row < 0)
            return;
        // Only m_chosen and the shown name change here; the link row is written in accept.
        m_chosen = choices[row].id;
        Ed_Name->setText(choices[row].name);
    });
    popup->show();
    popup->List->setFocus(Qt::PopupFocusReason);
}

void TEnterContractParty::openDirectory() {
    ShowPartyDirectory(this, m_kind);
    // The party named may have been renamed or deleted meanwhile: a deleted one may not be linked.
    const qint64 party = m_chosen != -1 ? m_chosen : contracts::LinkedParty(m_links, m_kind);
    // With no pick and no linked party there is no name to refresh.
    if (party == -1)
        return;
    const QString name = contracts::PartyName(m_links.connection(), m_kind, party);
    // An empty name means the party no longer exists, so the pick is dropped. The emptied Ed_Name
    // then disables OK through textChanged.
    if (name.isEmpty())
        m_chosen = -1;
    Ed_Name->setText(name);
}

void TEnterContractParty::accept() {
    // Focus is moved away from the field being edited before the binding commits.
    Memo_Remark->setFocus();
    // An empty name, or a binding that does not commit, keeps the dialog open.
    if (Ed_Name->text().isEmpty() || !m_binding->commitPending())
        return;
    if (RunCommand([this] {
            // Without a new pick the row keeps the party it already links; only the row's edits
            // are posted.
            if (m_chosen != -1)
                contracts::SetLinkedParty(m_links, m_kind, m_chosen);
            db::PostIfEditing(m_links);
        }))
        QDialog::accept();
}

void TEnterContractParty::reject() {
    // Pending edits are dropped before the row is cancelled, so nothing typed in the dialog
    // reaches the row.
    m_binding->discardPending();
    if (m_links.isEditing())
        m_links.cancel();
    QDialog::reject();
}

bool EditPartyLink(QWidget* parent, contracts::PartyKind kind, db::Dataset& links) {
    bool confirmed = false;
    RunCommand(
        [&] {
            // The dialog is built through the base type, so one ExecModal call serves both kinds.
            std::unique_ptr<TEnterContractParty> dialog;
            if (isPeople(kind))
                dialog = std::make_unique<TEnterContractPeople>(links, parent);
            else
                dialog = std::make_unique<TEnterContractCompany>(links, parent);
            confirmed = ExecModal(*dialog) == QDialog::Accepted;
        },
        [&links] {
            // This second function cancels a row still in edit state, so the links dataset is not
            // left editing.
            if (links.isEditing())
                links.cancel();
        });
    return confirmed;
}

} // namespace ui
