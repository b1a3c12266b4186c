/*
 * Shows the keyword search's result model in a grid inside a modeless window that frees itself
 * when closed. OK or a double click reads the selected row's contract id from the model and hands
 * a locate step to the main window's RunRecordCommand, which moves the Contract dataset onto that
 * contract. A reset of the model refills the grid while the window is open: OK is then enabled
 * again and the first row is selected. Every close goes through done(), which empties the model
 * and emits closed() before the dialog is destroyed.
 */
#include "ui/TKeyWordResult.h"

#include "contracts/DossierOpening.h"
#include "contracts/SortOrder.h"
#include "db/TDataModule1.h"
#include "models/KeywordResultModel.h"
#include "ui/DialogParts.h"
#include "ui/GridView.h"
#include "ui/PrepareForm.h"
#include "ui/TMainForm.h"
#include "ui/TSortList.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

TKeyWordResult::TKeyWordResult(TMainForm& form, models::KeywordResultModel& result)
    : QDialog(&form), m_form(form), m_result(&result) {
    setObjectName(QStringLiteral("KeyWordResult"));
    // Closing destroys the window, so closed(), emitted from done(), is the last point at which
    // other code may still use a pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto* titleBar =
        MakeTitleBar(this, QStringLiteral("  Résultat des contrats répondant aux mots clés"), Title);

    Grid_KeyWord = NewGrid(this, QStringLiteral("Grid_KeyWord"), &result);
    Grid_KeyWord->setMinimumSize(300, 100);

    const ListWindowButtons buttons = MakeListWindowButtons(this, true);
    Btn_Ok = buttons.ok;
    Btn_Sort = buttons.sort;
    Btn_Cancel = buttons.cancel;
    CloseBtn = buttons.close;
    // The locate must come first: close() reaches done(), which clears the model, and chosenId()
    // would then find no rows.
    connect(Btn_Ok, &QPushButton::clicked, this, [this] {
        locateChosen();
        close();
    });
    connect(Btn_Sort, &QPushButton::clicked, this, &TKeyWordResult::sort);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(Grid_KeyWord, &QTableView::doubleClicked, this, [this] {
        // OK is enabled only when the table has rows. Unlike OK, a double click leaves the window
        // open.
        if (Btn_Ok->isEnabled())
            locateChosen();
    });
    // A scan confirmed while the window is open refills the table under it.
    connect(&result, &QAbstractItemModel::modelReset, this, [this] {
        // Selecting row 0 gives chosenId() a row before any click, so OK works at once on fresh
        // results.
        updateOk();
        if (m_result->rowCount() > 0)
            Grid_KeyWord->selectRow(0);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Grid_KeyWord, 1);
    layout->addLayout(buttons.row);

    PrepareForm(this);
    setMinimumSize(400, 200);
    ResizeWithinScreen(this, 900, 420);
    if (result.rowCount() > 0)
        Grid_KeyWord->selectRow(0);
    updateOk();
}

void TKeyWordResult::done(int result) {
    // m_result is a QPointer and becomes null once the search menu has freed the model. This guard
    // covers a window that is closed after that.
    if (m_result)
        m_result->clear();
    emit closed();
    QDialog::done(result);
}

void TKeyWordResult::changeEvent(QEvent* event) {
    // The model can change while another window is active, so OK is checked again each time this
    // window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        updateOk();
    QDialog::changeEvent(event);
}

void TKeyWordResult::updateOk() {
    Btn_Ok->setEnabled(m_result && m_result->rowCount() > 0);
}

qint64 TKeyWordResult::chosenId() const {
    const QModelIndexList rows = Grid_KeyWord->selectionModel()->selectedRows();
    // Only the first selected row counts. With no selection, or once the model has been freed, the
    // result is -1, which locateChosen() treats as nothing to do.
    return rows.isEmpty() || !m_result ? -1 : m_result->idAt(rows.front().row());
}

void TKeyWordResult::locateChosen() {
    const qint64 id = chosenId();
    if (id < 0)
        return;
    // A contract that is no longer in the list is passed over without a word.
    m_form.RunRecordCommand([id] {
        // With no data module, or with the Contract dataset closed because no dossier is open, the
        // click does nothing.
        db::TDataModule1* module = db::dataModule1();
        if (!module || !module->Contract.isOpen())
            return;
        // A pending edit of the current contract is posted before the cursor moves off it.
        db::PostIfEditing(module->Contract);
        module->Contract.locate(QStringLiteral("Id"), id);
    });
}

void TKeyWordResult::sort() {
    m_form.RunRecordCommand([this] {
        db::TDataModule1* module = db::dataModule1();
        // The sort is applied only when the user confirms the dialog and a dossier's contracts are
        // open.
        if (ChooseSortOrder(this) && module && module->Contract.isOpen())
            contracts::ApplySortOrder(module->Contract, contracts::DefaultContractOrder);
    });
}

} // namespace ui
