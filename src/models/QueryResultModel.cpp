/*
 * Shows a builders::QueryResult as a flat table whose rows come from result.rows and whose columns
 * come from result.labels, with rows numbered from 1 down the side. setResult swaps in the whole
 * result inside a model reset, so views drop everything they held.
 */
#include "models/QueryResultModel.h"

namespace models {

void QueryResultModel::setResult(builders::QueryResult result) {
    beginResetModel();
    m_result = std::move(result);
    endResetModel();
}

int QueryResultModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell asking for children; a flat table has none.
    return parent.isValid() ? 0 : int(m_result.rows.size());
}

int QueryResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_result.labels.size());
}

QVariant QueryResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole || std::size_t(index.row()) >= m_result.rows.size())
        return {};
    // The column is read with value(), not [], so a row with fewer cells than labels gives an
    // empty value.
    return m_result.rows[std::size_t(index.row())].value(index.column());
}

QVariant QueryResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_result.labels.value(section);
}

} // namespace models
