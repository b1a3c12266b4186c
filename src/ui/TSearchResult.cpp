/*
 * Shows the rows of a search query in a grid so the user can pick one, and ShowSearchResult drives
 * the whole run. ShowSearchResult loads the search SQL, puts the caller's clause on its WHERE line
 * and shows the window modally. The constructor binds the model to that dataset and calls reload,
 * which opens the query in the default contract order and reselects the previously chosen Id when
 * it is still there. Sort lets the user change the order and reloads. After the window closes, the
 * query is closed and the main contract dataset is re-sorted. On OK, the chosen Id is then located
 * in that dataset.
 */
#include "ui/TSearchResult.h"

#include "base/UserDialogs.h"
#include "contracts/DossierOpening.h"
#include "contracts/SortOrder.h"
#include "db/TDataModule1.h"
#include "models/SearchResultModel.h"
#include "search/SearchQuery.h"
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

TSearchResult::TSearchResult(db::Dataset& query, QWidget* parent) : QDialog(parent), m_query(query) {
    setObjectName(QStringLiteral("SearchResult"));
    auto* titleBar = MakeTitleBar(
        this, QStringLiteral("  Résultat de la recherche en fonction des critères de sélection"), Title);

    m_model = new models::SearchResultModel(this);
    // Read errors from the model reach the user as an error box.
    connect(m_model, &models::DatasetTableModel::readFailed, this,
            [](const QString& message) { base::dialogs().message(base::MessageKind::Error, message); });
    Grid_Result = NewGrid(this, QStringLiteral("Grid_Result"), m_model);
    Grid_Result->setMinimumSize(300, 100);

    const ListWindowButtons buttons = MakeListWindowButtons(this, true);
    Btn_Ok = buttons.ok;
    Btn_Sort = buttons.sort;
    Btn_Cancel = buttons.cancel;
    CloseBtn = buttons.close;
    connect(Btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Sort, &QPushButton::clicked, this, &TSearchResult::sort);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click acts as OK only while OK is enabled, so an empty result can never be
    // accepted.
    connect(Grid_Result, &QTableView::doubleClicked, this, [this] {
        if (Btn_Ok->isEnabled())
            Btn_Ok->click();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Grid_Result, 1);
    layout->addLayout(buttons.row);

    // The model must see the dataset before reload, which reads its row count through the model.
    m_model->setDataset(&m_query);
    reload(false);
    PrepareForm(this);
    setMinimumSize(400, 200);
    ResizeWithinScreen(this, 960, 480);
}

void TSearchResult::reload(bool keepOrder) {
    // The Id is read before the query is reopened, because a new order can put a different record
    // on the selected row.
    const qint64 current = chosenId();
    // reload(false), from the constructor, goes through OpenWithSortOrder; reload(true), after a
    // sort, goes through ApplySortOrder.
    RunCommand([this, keepOrder] {
        if (keepOrder)
            contracts::ApplySortOrder(m_query, contracts::DefaultContractOrder);
        else
            contracts::OpenWithSortOrder(m_query, contracts::DefaultContractOrder);
    });
    // With no rows, OK stays disabled and no row is selected.
    const int count = m_model->rowCount();
    Btn_Ok->setEnabled(count > 0);
    if (count == 0)
        return;
    // Row 0 is the default: if Id 57 was selected and is now on row 3, row 3 is chosen; if it is
    // gone or nothing was selected, row 0 is chosen.
    int row = 0;
    if (current >= 0) {
        const int id = m_query.fieldIndex(QStringLiteral("Id"));
        for (int r = 0; r < count; ++r)
            if (m_query.valueAt(r, id).toLongLong() == current) {
                row = r;
                break;
            }
    }
    Grid_Result->selectRow(row);
    // Scrolls so the reselected row stays visible after a re-sort moved it.
    Grid_Result->scrollTo(m_model->index(row, 0));
}

void TSearchResult::sort() {
    RunCommand([this] {
        // Reloads only when the sort dialog reports that a new order was saved.
        if (ChooseSortOrder(this))
            reload(true);
    });
}

qint64 TSearchResult::chosenId() const {
    // Returns -1 while the query is closed, for example during the first reload before it is
    // opened, or before the grid exists.
    if (!m_query.isOpen() || !Grid_Result)
        return -1;
    const QModelIndexList rows = Grid_Result->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    // Only the first selected row counts.
    return m_query.valueAt(rows.front().row(), m_query.fieldIndex(QStringLiteral("Id"))).toLongLong();
}

void ShowSearchResult(QWidget* parent, const QString& whereClause) {
    db::TDataModule1* module = db::dataModule1();
    if (!module)
        return;
    db::Dataset& query = module->SearchQuery;
    qint64 chosen = -1;
    bool confirmed = false;
    RunCommand([&] {
        // The joins bring in the parties that conditions may name.
        query.setSql(search::SearchQueryLines());
        query.replaceSqlLine(QStringLiteral("WHERE"), whereClause);
        TSearchResult window(query, parent);
        confirmed = ExecModal(window) == QDialog::Accepted;
        // The Id is read while the window still exists; it is destroyed at the end of this lambda.
        chosen = confirmed ? window.chosenId() : -1;
    });
    // The search query is closed whether the user confirmed or cancelled.
    query.close();

    if (!module->Contract.isOpen())
        return;
    bool found = false;
    bool located = false;
    {
        // The wait cursor covers the re-sort and the locate and ends before any message box
        // appears.
        const WaitCursor waiting;
        // The window may have changed the order; reopening also forgets contracts deleted meanwhile.
        RunCommand(
            [module] { contracts::ApplySortOrder(module->Contract, contracts::DefaultContractOrder); });
        if (confirmed && chosen >= 0)
            located = RunCommand([&] { found = module->Contract.locate(QStringLiteral("Id"), chosen); });
    }
    // The message appears only when the locate ran and missed, meaning the chosen contract is no
    // longer in the list.
    if (located && !found)
        base::dialogs().message(base::MessageKind::Information,
                                QStringLiteral("L'enregistrement a été supprimé."));
}

} // namespace ui
