/*
 * Builds read-only table views. Each column gets a width computed once, at creation, from the
 * model's WidthRole character count and its bold caption, so later model changes do not resize
 * columns. EmptyGrid creates a DatasetTableModel from the given columns, hands it to the grid to
 * own, and stretches the last column. DatasetModelOf recovers that model by casting a view's
 * model.
 */
#include "ui/GridView.h"

#include "models/DatasetTableModel.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace ui {

namespace {

// Widths in characters are counted as digits, which dates and amounts fill; a caption is measured bold,
// as some styles draw it.
void applyColumnWidths(QTableView* grid) {
    const QAbstractItemModel* model = grid->model();
    const QFontMetrics text = grid->fontMetrics();
    QFont headerFont = grid->horizontalHeader()->font();
    headerFont.setBold(true);
    const QFontMetrics header(headerFont);
    // The width of '0' is the unit for character counts, because digits fill dates and amounts.
    const int digit = text.horizontalAdvance(QLatin1Char('0'));
    for (int column = 0; column < model->columnCount(); ++column) {
        // A column without WidthRole data reads as 0, so only its caption sets its width.
        const int characters =
            model->headerData(column, Qt::Horizontal, models::DatasetTableModel::WidthRole).toInt();
        const int caption = header.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString());
        // Example: 10 characters at 7 px per digit is 70, and a 90 px caption wins, so the width
        // is 90 + 16 = 106.
        grid->setColumnWidth(column, std::max(characters * digit, caption) + 16);
    }
}

} // namespace

QTableView* NewGrid(QWidget* parent, const QString& name, QAbstractItemModel* model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    QHeaderView* rows = grid->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Every row has the font's height plus 6 px. Because rows are never measured one by one, large
    // grids scroll without cost.
    rows->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    rows->hide();
    grid->horizontalHeader()->setHighlightSections(false);
    applyColumnWidths(grid);
    return grid;
}

QTableView* EmptyGrid(QWidget* parent, const QString& name, const models::GridColumns& columns) {
    auto* model = new models::DatasetTableModel(columns);
    QTableView* grid = NewGrid(parent, name, model);
    // The model is reparented to the grid and is deleted with it.
    model->setParent(grid);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

models::DatasetTableModel* DatasetModelOf(const QAbstractItemView* view) {
    // A null view, or a view whose model is of another type, gives nullptr.
    return view ? qobject_cast<models::DatasetTableModel*>(view->model()) : nullptr;
}

} // namespace ui
