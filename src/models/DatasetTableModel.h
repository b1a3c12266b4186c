#pragma once

#include "models/GridColumn.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QImage>
#include <QPointer>
#include <vector>

namespace db {
class Dataset;
}

namespace models {

// The rows of a dataset as a table, for grids and lists. Rows are read by position from the dataset's
// pages as the view asks for them: showing a row never moves the dataset's current row, so a grid and an
// editor share one dataset. The model follows the dataset: it resets when the dataset opens or closes,
// shows a post or an edit in progress on its row, loses a deleted row and gains a posted new one.
class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Header role giving a column's width in characters.
    static constexpr int WidthRole = Qt::UserRole;

    explicit DatasetTableModel(GridColumns columns, QObject* parent = nullptr);

    // The dataset shown; nullptr shows no rows. The model never opens, moves or closes it.
    void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const;
    const GridColumns& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  signals:
    // A row could not be read (its cells show empty). Sent once until the rows are reset, and only
    // after the painting that met the error, so that a window may show it.
    void readFailed(const QString& message);

  private:
    void followReset();
    void followInsert(int row);
    void followRemove(int row);
    void followChange(int row);
    int datasetRow(int row) const;
    QVariant display(int row, int column) const;
    QVariant checkState(int row, int column) const;
    QVariant icon(int row, int column) const;
    QVariant alignment(int column) const;
    void report(const QString& message) const;

    GridColumns m_columns;
    QPointer<db::Dataset> m_dataset;
    std::vector<int> m_fields;     // per column: the dataset's field, -1 when absent
    std::vector<int> m_iconFields; // per column: the picture field, -1 when none
    std::vector<bool> m_numeric;   // per column: a number field, right-aligned
    int m_rows = 0;
    // While a row is inserted or removed, the view still counts the rows as they were.
    int m_inserting = -1;
    int m_removing = -1;
    mutable bool m_reported = false;
    mutable QCache<qint64, QImage> m_images; // decoded pictures by row and column
};

} // namespace models
