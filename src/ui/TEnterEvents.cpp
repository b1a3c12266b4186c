/*
 * Shows the event dataset's current row through a FieldBinding: a date edit with a calendar
 * button, also opened by Enter, and a description memo. OK commits the binding's pending typing
 * and posts the row. Cancel discards that typing and cancels the edit. edit() runs the whole
 * dialog under RunCommand, whose second function cancels an edit left open when the dialog cannot
 * run.
 */
#include "ui/TEnterEvents.h"

#include "db/Dataset.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/FieldBinding.h"
#include "ui/ModalDialogs.h"
#include "ui/PickList.h"
#include "ui/PrepareForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

TEnterEvents::TEnterEvents(db::Dataset& events, QWidget* parent) : QDialog(parent), m_events(events) {
    setObjectName(QStringLiteral("EnterEvents"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Saisie d'un événement"), Title);

    // Created before any control, so newEdit and bind can attach each control to its column;
    // showRow at the end fills them all at once.
    m_binding = new FieldBinding(events, this);
    Ed_Event_Date = m_binding->newEdit(this, QStringLiteral("Ed_Event_Date"), QStringLiteral("DateEvent"),
                                       FieldBinding::Form::Date, false, 10);
    Btn_Event_Date = CommandButton(this, QStringLiteral("Btn_Event_Date"), QStringLiteral("date"),
                                   QStringLiteral("Calendrier"));
    connect(Btn_Event_Date, &QToolButton::clicked, this,
            [this] { ShowDatePicker(Ed_Event_Date, &m_events, QStringLiteral("DateEvent")); });
    // Enter in the date edit opens the calendar, just as the button does.
    OnEnterKey(Ed_Event_Date, [this] { Btn_Event_Date->click(); });
    Memo_Description = new QPlainTextEdit(this);
    Memo_Description->setObjectName(QStringLiteral("Memo_Description"));
    Memo_Description->setTabChangesFocus(true);
    m_binding->bind(Memo_Description, QStringLiteral("Description"));

    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    auto* grid = new QGridLayout;
    grid->addWidget(FieldLabel(this, QStringLiteral("Lab_Event_Date"), QStringLiteral("Date"), Ed_Event_Date),
                    0, 0);
    grid->addWidget(EditWithButtons(this, Ed_Event_Date, {Btn_Event_Date}), 0, 1, Qt::AlignLeft);
    grid->addWidget(
        FieldLabel(this, QStringLiteral("Lab_Description"), QStringLiteral("Description"), Memo_Description),
        1, 0, Qt::AlignTop);
    grid->addWidget(Memo_Description, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    Memo_Description->setMinimumSize(320, 90);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    m_binding->showRow();
    PrepareForm(this);
}

void TEnterEvents::accept() {
    // The description's typing is taken as if the user had left the field; a refused date keeps the dialog
    // open on it.
    Memo_Description->setFocus();
    if (!m_binding->commitPending())
        return;
    // A post that throws is handled by RunCommand and the dialog stays open on the row.
    if (RunCommand([this] { db::PostIfEditing(m_events); }))
        QDialog::accept();
}

void TEnterEvents::reject() {
    // Pending typing is dropped before the row's edit is cancelled; a dataset no longer editing is
    // left as it is.
    m_binding->discardPending();
    if (m_events.isEditing())
        m_events.cancel();
    QDialog::reject();
}

bool TEnterEvents::edit(QWidget* parent, db::Dataset& events) {
    // Stays false when the dialog is cancelled or the command fails.
    bool confirmed = false;
    RunCommand(
        [&] {
            TEnterEvents dialog(events, parent);
            confirmed = ExecModal(dialog) == QDialog::Accepted;
        },
        [&events] {
            if (events.isEditing())
                events.cancel();
        });
    return confirmed;
}

} // namespace ui
