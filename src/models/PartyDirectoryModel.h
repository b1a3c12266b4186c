#pragma once

#include "contracts/Parties.h"
#include "models/DatasetTableModel.h"

namespace models {

// The directory of people or companies as its window lists it: the dataset's rows read page by page as
// the view scrolls (never all at once), the columns of the directory, and the cells of the column the
// list is sorted on drawn highlighted.
class PartyDirectoryModel : public DatasetTableModel {
    Q_OBJECT
  public:
    // The background of the sorted column's cells.
    static const QColor SortedColumnColour;

    explicit PartyDirectoryModel(contracts::PartyKind kind, QObject* parent = nullptr);

    // The field of a column ("" for a column out of range).
    QString fieldOf(int column) const;
    // The column of a field (compared without case); -1 when the list has no such column.
    int columnOf(const QString& field) const;
    // The column drawn highlighted; -1 for none.
    void setSortColumn(int column);
    int sortColumn() const { return m_sortColumn; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    int m_sortColumn = -1;
};

// The columns of the directory of the kind.
GridColumns PartyDirectoryColumns(contracts::PartyKind kind);

} // namespace models
