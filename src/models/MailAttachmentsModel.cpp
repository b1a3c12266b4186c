/*
 * Keeps attachment rows that the window supplies. Each row is appended at the end between the
 * insert signals so that a view gains one line. data gives the name, detail and icon by role.
 */
#include "models/MailAttachmentsModel.h"

namespace models {

void MailAttachmentsModel::addRow(const Row& row) {
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows << row;
    endInsertRows();
}

int MailAttachmentsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MailAttachmentsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.name;
    case DetailRole:
        return row.detail;
    case Qt::DecorationRole:
        return row.icon;
    default:
        return {};
    }
}

} // namespace models
