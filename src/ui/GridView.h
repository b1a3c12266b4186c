#pragma once

#include "models/GridColumn.h"

class QAbstractItemModel;
class QAbstractItemView;
class QString;
class QTableView;
class QWidget;

namespace models {
class DatasetTableModel;
}

namespace ui {

// A read-only grid over a table model: whole rows selected one at a time, rows of one height (a grid of
// 100,000 rows scrolls without measuring them), columns as wide as the model's width in characters
// (DatasetTableModel::WidthRole) and never narrower than their caption.
QTableView* NewGrid(QWidget* parent, const QString& name, QAbstractItemModel* model);

// A grid with its columns and no dataset yet: the command that fills it gives its model a dataset.
QTableView* EmptyGrid(QWidget* parent, const QString& name, const models::GridColumns& columns);

// The dataset model of a grid or list made here; nullptr for any other view.
models::DatasetTableModel* DatasetModelOf(const QAbstractItemView* view);

} // namespace ui
