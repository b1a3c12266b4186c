/*
 * Holds the current contract's pages as a flat list model over its own copy of PageItem values.
 * The window replaces the list whole with setPages or changes one page at a time, each change
 * wrapped in the matching reset, insert, remove or dataChanged signal.
 */
#include "models/PageListModel.h"

namespace models {

void PageListModel::setPages(const QList<contracts::PageItem>& pages) {
    beginResetModel();
    m_pages = pages;
    endResetModel();
}

void PageListModel::addPage(const contracts::PageItem& page) {
    const int row = int(m_pages.size());
    beginInsertRows({}, row, row);
    m_pages << page;
    endInsertRows();
}

void PageListModel::updatePage(const contracts::PageItem& page) {
    // Pages are found by a linear search on Id, the first match winning; an unknown Id leaves the
    // list unchanged.
    const int row = rowOfPage(page.id);
    if (row < 0)
        return;
    m_pages[row] = page;
    emit dataChanged(index(row), index(row));
}

void PageListModel::removePage(qint64 id) {
    const int row = rowOfPage(id);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_pages.removeAt(row);
    endRemoveRows();
}

qint64 PageListModel::pageId(int row) const {
    return row >= 0 && row < m_pages.size() ? m_pages[row].id : -1;
}

int PageListModel::rowOfPage(qint64 id) const {
    for (int row = 0; row < m_pages.size(); ++row)
        if (m_pages[row].id == id)
            return row;
    return -1;
}

int PageListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_pages.size());
}

QVariant PageListModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid indexes and any index with a valid parent, since the list has no children.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const contracts::PageItem& page = m_pages[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return page.title;
    case Qt::DecorationRole:
        // A null thumbnail gives no decoration rather than an empty image.
        return page.thumbnail.isNull() ? QVariant() : QVariant(page.thumbnail);
    case IdRole:
        return page.id;
    default:
        return {};
    }
}

Qt::ItemFlags PageListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

} // namespace models
