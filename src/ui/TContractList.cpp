/*
 * Shows the contracts matched by a WHERE line in a grid over a dataset the dialog owns. After the
 * modal run, it moves the main Contract dataset to the chosen contract. reload opens or re-sorts
 * that dataset and selects again the contract that was chosen before. sort lets the user change
 * the sort order and reloads with it. ShowContractList runs the dialog, re-sorts the data module's
 * Contract dataset, then locates the chosen Id there and reports when it no longer exists.
 */
#include "ui/TContractList.h"

#include "base/AppError.h"
#include "base/Globals.h"
#include "base/UserDialogs.h"
#include "contracts/SortOrder.h"
#include "db/TDataModule1.h"
#include "models/DatasetTableModel.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/GridView.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/TSortList.h"
#include "ui/WaitCursor.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

// The same order key goes to the sort helpers both for the list and for the main Contract dataset.
const QString DefaultOrder = QStringLiteral("Contract.Id");

// Hidden columns of the list are left out.
models::GridColumns listColumns() {
    using models::ColumnKind;
    // The grid shows these fields in this order. Column 0 (State) is the one scrolled to when a
    // row is selected.
    return {{QStringLiteral("State"), QStringLiteral("Statut"), 8, ColumnKind::Text, {}},
            {QStringLiteral("Title"), QStringLiteral("Désignation"), 25, ColumnKind::Text, {}},
            {QStringLiteral("NoContract"), QStringLiteral("N° de contrat"), 15, ColumnKind::Text, {}},
            {QStringLiteral("Reference"), QStringLiteral("Référence"), 15, ColumnKind::Text, {}},
            {QStringLiteral("Date_Sign"), QStringLiteral("Signature"), 10, ColumnKind::Date, {}},
            {QStringLiteral("Date_Start"), QStringLiteral("Début"), 10, ColumnKind::Date, {}},
            {QStringLiteral("Date_Term"), QStringLiteral("Echéance"), 10, ColumnKind::Date, {}},
            {QStringLiteral("Length"), QStringLiteral("Durée"), 5, ColumnKind::Text, {}},
            {QStringLiteral("Alarm"), QStringLiteral("Alarme"), 5, ColumnKind::Text, {}},
            {QStringLiteral("AnnualCost"), QStringLiteral("Coût annuel"), 12, ColumnKind::Amount, {}},
            {QStringLiteral("Support"), QStringLiteral("Support"), 20, ColumnKind::Text, {}},
            {QStringLiteral("TacitRenewal"), QStringLiteral("Tacite reconduction"), 0, ColumnKind::Check, {}},
            {QStringLiteral("Category"), QStringLiteral("Catégorie"), 50, ColumnKind::Text, {}},
            {QStringLiteral("Location"), QStringLiteral("Localisation"), 50, ColumnKind::Text, {}}};
}

QStringList listSql() {
    // The constructor finds the WHERE line by its keyword and replaces it with the caller's
    // whereLine before the dataset is first opened.
    return {QStringLiteral("SELECT *"), QStringLiteral("FROM CONTRACT"), QStringLiteral("WHERE ID=-1"),
            QStringLiteral("ORDER BY CONTRACT.Title")};
}

db::SqliteConnection& mainConnection() {
    return db::openDataModule1().connection();
}

} // namespace

TContractList::TContractList(const QString& title, const QString& whereLine, QWidget* parent)
    : QDialog(parent), m_list(mainConnection(), QStringLiteral("ContractList"), listSql()) {
    setObjectName(QStringLiteral("ContractList"));

    auto* titleBar = MakeTitleBar(this, title, Title);

    m_model = new models::DatasetTableModel(listColumns(), this);
    m_model->setDataset(&m_list);
    // A read error in the model is shown as an error message rather than thrown from inside the
    // view.
    connect(m_model, &models::DatasetTableModel::readFailed, this,
            [](const QString& message) { base::dialogs().message(base::MessageKind::Error, message); });
    Grid_List = NewGrid(this, QStringLiteral("Grid_List"), m_model);
    // The grid scrolls: the window fits a screen of 800 x 600 whatever the columns.
    Grid_List->setMinimumSize(300, 120);

    const ListWindowButtons buttons = MakeListWindowButtons(this, false);
    Btn_Ok = buttons.ok;
    Btn_Sort = buttons.sort;
    Btn_Cancel = buttons.cancel;
    connect(Btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Sort, &QPushButton::clicked, this, &TContractList::sort);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click acts as OK only while OK is enabled, that is, while the list has rows.
    connect(Grid_List, &QTableView::doubleClicked, this, [this] {
        if (Btn_Ok->isEnabled())
            Btn_Ok->click();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Grid_List, 1);
    layout->addLayout(buttons.row);

    m_list.replaceSqlLine(QStringLiteral("WHERE"), whereLine);
    reload(false);
    PrepareForm(this);
    ResizeWithinScreen(this, 960, 480);
}

TContractList::~TContractList() {
    m_list.close();
}

void TContractList::reload(bool keepOrder) {
    // current stays -1 if the body of RunCommand fails before chosenId runs; the first row is then
    // selected.
    qint64 current = -1;
    RunCommand([this, keepOrder, &current] {
        current = chosenId();
        // keepOrder applies the sort order to the list already set up, after a sort change.
        // Otherwise the list is opened with that order, as on the first show.
        if (keepOrder)
            contracts::ApplySortOrder(m_list, DefaultOrder);
        else
            contracts::OpenWithSortOrder(m_list, DefaultOrder);
    });
    // The count is read after RunCommand, so even a failed reload sets OK from whatever rows the
    // model now has.
    const int count = m_model->rowCount();
    Btn_Ok->setEnabled(count > 0);
    if (count == 0)
        return;
    // The choice follows its contract to its new row.
    const int row = current >= 0 ? std::max(0, m_list.rowOfKey(current)) : 0;
    Grid_List->selectRow(row);
    Grid_List->scrollTo(m_model->index(row, 0));
}

void TContractList::sort() {
    RunCommand([this] {
        if (ChooseSortOrder(this))
            reload(true);
    });
}

qint64 TContractList::chosenId() const {
    // reload calls this from the constructor before the list is first opened, hence the check on
    // isOpen.
    if (!m_list.isOpen() || !Grid_List)
        return -1;
    const QModelIndexList rows = Grid_List->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    // The selected view row is used directly as the dataset row, and the Id field is read there.
    return m_list.valueAt(rows.front().row(), m_list.fieldIndex(QStringLiteral("Id"))).toLongLong();
}

void ShowContractList(QWidget* parent, const QString& title, const QString& whereLine) {
    qint64 chosen = -1;
    bool confirmed = false;
    RunCommand([&] {
        TContractList window(title, whereLine, parent);
        confirmed = ExecModal(window) == QDialog::Accepted;
        // The Id is taken while the window still exists, before it is destroyed at the end of the
        // lambda.
        chosen = confirmed ? window.chosenId() : -1;
    });

    db::TDataModule1* module = db::dataModule1();
    // dataModule1 can return null. Without an open Contract dataset there is nothing to re-sort or
    // locate.
    if (!module || !module->Contract.isOpen())
        return;
    bool found = false;
    bool located = false;
    {
        const WaitCursor waiting;
        // The list may have changed the order; reopening also forgets contracts deleted meanwhile.
        RunCommand([module] { contracts::ApplySortOrder(module->Contract, DefaultOrder); });
        // located is RunCommand's result, so it is true only when the locate call ran without
        // failing. found is whether the Id was found.
        if (confirmed && chosen >= 0)
            located = RunCommand([&] { found = module->Contract.locate(QStringLiteral("Id"), chosen); });
    }
    // The message appears only when the search ran and missed, not when it failed.
    if (located && !found)
        base::dialogs().message(base::MessageKind::Information,
                                QStringLiteral("L'enregistrement a été supprimé."));
}

void ShowAllContracts(QWidget* parent) {
    // Example: with dossier 7 open, the list selects "WHERE Id_File=7".
    ShowContractList(parent, QStringLiteral(" Liste de tous les contrats"),
                     QStringLiteral("WHERE Id_File=") + QString::number(base::globals().currentDossierId));
}

} // namespace ui
