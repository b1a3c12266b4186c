/*
 * Keeps its own TSearchCriteria and shows each row in use as one text line. m_rows caches
 * rowsInUse() and is refreshed after every change, so rowCount and data never ask the criteria.
 * m_firstIndent is the number of blanks before the first line's field: six after setCriteria, four
 * after a removal, unchanged by appends.
 */
#include "models/SearchCriteriaListModel.h"

namespace models {

SearchCriteriaListModel::SearchCriteriaListModel(QObject* parent) : QAbstractListModel(parent) {}

void SearchCriteriaListModel::setCriteria(const search::TSearchCriteria& criteria) {
    beginResetModel();
    m_criteria = criteria;
    m_rows = m_criteria.rowsInUse();
    m_firstIndent = 6;
    endResetModel();
}

bool SearchCriteriaListModel::appendRow(const QString& field, const QString& data, const QString& op,
                                        const QString& link) {
    // Also refuses a row with empty data, which is then not stored.
    if (m_rows == search::TSearchCriteria::RowCount || data.isEmpty())
        return false;
    // The new row goes at position m_rows, right after the last one in use.
    beginInsertRows({}, m_rows, m_rows);
    m_criteria.appendRow(field, data, op, link);
    m_rows = m_criteria.rowsInUse();
    endInsertRows();
    return true;
}

void SearchCriteriaListModel::removeCriterion(int row) {
    if (row < 0 || row >= m_rows)
        return;
    // A reset rather than a row removal, since the first line's indent changes too.
    beginResetModel();
    m_criteria.removeRow(row);
    m_rows = m_criteria.rowsInUse();
    m_firstIndent = 4;
    endResetModel();
}

void SearchCriteriaListModel::clear() {
    setCriteria(search::TSearchCriteria());
}

QString SearchCriteriaListModel::lineOf(int row) const {
    if (row < 0 || row >= m_rows)
        return QString();
    const search::SearchRow& criterion = m_criteria.row(row);
    // Example: a first row Title, =, X reads "      Title = X" with six blanks; a later row linked
    // by AND reads "AND Title = X".
    const QString start = row == 0 ? QString(m_firstIndent, QLatin1Char(' ')) + criterion.field
                                   : criterion.link + QLatin1Char(' ') + criterion.field;
    return start + QLatin1Char(' ') + criterion.op + QLatin1Char(' ') + criterion.data;
}

int SearchCriteriaListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant SearchCriteriaListModel::data(const QModelIndex& index, int role) const {
    // EditRole gives the same line as DisplayRole.
    if (!index.isValid() || index.row() >= m_rows || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return lineOf(index.row());
}

Qt::ItemFlags SearchCriteriaListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace models
