/*
 * Shows parsed import lines as a table. setRows resets the model and sizes it to the longest line
 * plus a leading column of row numbers; data builds that number, and the grey background of row 0,
 * on demand.
 */
#include "models/ImportPreviewModel.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

namespace models {

ImportPreviewModel::ImportPreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void ImportPreviewModel::setRows(QList<QStringList> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    m_columns = 1;
    for (const QStringList& row : m_rows)
        m_columns = std::max(m_columns, int(row.size()) + 1);
    endResetModel();
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::BackgroundRole && index.row() == 0)
        return QBrush(QColor(192, 192, 192));
    if (role != Qt::DisplayRole)
        return {};
    // A width of 4 with a zero fill makes row 7 read " 0007".
    if (index.column() == 0)
        return QStringLiteral(" %1").arg(index.row(), 4, 10, QLatin1Char('0'));
    return m_rows[index.row()].value(index.column() - 1);
}

} // namespace models
