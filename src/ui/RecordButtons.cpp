/*
 * Builds the row of tool buttons that move through, add, delete and save contracts in the data
 * module's Contract dataset. Every button's work goes through the form's RunRecordCommand, and
 * each one does nothing when no data module exists. Adding a contract also turns the form's editor
 * to its first pages and puts the focus on the designation field.
 */
#include "ui/RecordButtons.h"

#include "base/UserDialogs.h"
#include "db/TDataModule1.h"
#include "ui/ContractEditor.h"
#include "ui/Icons.h"
#include "ui/TMainForm.h"
#include "ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QToolButton>

namespace ui {

RecordButtons::RecordButtons(TMainForm& form, QWidget* parent) : QWidget(parent), m_form(form) {
    setObjectName(QStringLiteral("Pan_Main_Btn"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    // Makes an auto-raised button with a 20 by 20 icon from its object name, icon key and hint,
    // and appends it to the row.
    const auto button = [this, row](const char* name, const char* icon, const char* hint) {
        auto* created = new QToolButton(this);
        created->setObjectName(QString::fromLatin1(name));
        created->setIcon(ButtonIcon(QString::fromLatin1(icon)));
        created->setToolTip(QString::fromUtf8(hint));
        created->setAutoRaise(true);
        created->setIconSize(QSize(20, 20));
        row->addWidget(created);
        return created;
    };
    // Turns a Dataset member function such as first or next into a click slot that runs that step
    // on the Contract dataset inside RunRecordCommand.
    const auto move = [this](void (db::Dataset::*step)()) {
        return [this, step] {
            m_form.RunRecordCommand([step] {
                if (db::TDataModule1* module = db::dataModule1())
                    (module->Contract.*step)();
            });
        };
    };
    connect(button("Btn_Main_First", "first", "Premier contrat"), &QToolButton::clicked, this,
            move(&db::Dataset::first));
    connect(button("Btn_Main_Prior", "prior", "Contrat précédent"), &QToolButton::clicked, this,
            move(&db::Dataset::prior));
    connect(button("Btn_Main_Next", "next", "Contrat suivant"), &QToolButton::clicked, this,
            move(&db::Dataset::next));
    connect(button("Btn_Main_Last", "last", "Dernier contrat"), &QToolButton::clicked, this,
            move(&db::Dataset::last));
    // The gap separates the four moves from the editing buttons; the stretch at the end keeps the
    // row packed to the left.
    row->addSpacing(8);
    QToolButton* add = button("Btn_Main_Add", "add", "Ajouter un contrat (Ctrl+N)");
    // The key that the hint of an empty dossier gives.
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(add, &QToolButton::clicked, this, &RecordButtons::addContract);
    connect(button("Btn_Main_Delete", "delete", "Supprimer ce contrat"), &QToolButton::clicked, this,
            &RecordButtons::deleteContract);
    connect(button("Btn_Main_Record", "record", "Enregistrer"), &QToolButton::clicked, this, [this] {
        m_form.RunRecordCommand([] {
            if (db::TDataModule1* module = db::dataModule1())
                db::PostIfEditing(module->Contract);
        });
    });
    row->addStretch(1);
}

void RecordButtons::addContract() {
    m_form.RunRecordCommand([this] {
        db::TDataModule1* module = db::dataModule1();
        if (!module)
            return;
        // The data module gives the new contract its defaults and posts it at once.
        module->Contract.append();
        m_form.editor->showFirstPages();
        m_form.editor->Ed_Designation->setFocus();
    });
}

void RecordButtons::deleteContract() {
    m_form.RunRecordCommand([this] {
        db::TDataModule1* module = db::dataModule1();
        // An empty dataset or a declined confirmation leaves everything untouched.
        if (!module || db::IsDatasetEmpty(module->Contract) ||
            !base::dialogs().confirm(QStringLiteral("Confirmez-vous la suppression de ce contrat ?")))
            return;
        // The wait cursor stays until the lambda returns, covering the removal.
        const WaitCursor waiting;
        // The window is given back whether the deletion succeeds or not.
        m_form.setEnabled(false);
        try {
            module->Contract.remove();
        } catch (...) {
            // Re-enables the form, then rethrows so that RunRecordCommand still sees the failure.
            m_form.setEnabled(true);
            throw;
        }
        m_form.setEnabled(true);
    });
}

} // namespace ui
