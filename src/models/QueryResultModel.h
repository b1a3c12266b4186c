/*
 * Declares a read-only table model over a QueryResult it holds by value; setResult replaces that
 * result and result() hands it back as stored.
 */
#pragma once

#include "builders/QueryResult.h"

#include <QAbstractTableModel>

namespace models {

// The rows of a query result under their display labels.
class QueryResultModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // Takes the result by value and moves it in, resetting every attached view.
    void setResult(builders::QueryResult result);
    const builders::QueryResult& result() const { return m_result; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    // The only state; counts, cells and headers are all read from it.
    builders::QueryResult m_result;
};

} // namespace models
