/*
 * Keeps a fixed list of captions with one tick flag per row, all clear at first. Views read and
 * change ticks through CheckStateRole; setAllChecked sets every row at once and sends a single
 * dataChanged.
 */
#include "models/CheckListModel.h"

namespace models {

// The flags are sized to the captions once; no rows are added or removed later.
CheckListModel::CheckListModel(QStringList captions, QObject* parent)
    : QAbstractListModel(parent), m_captions(std::move(captions)), m_checked(m_captions.size(), false) {}

void CheckListModel::setAllChecked(bool checked) {
    m_checked.fill(checked);
    // Empty lists send nothing, since index(-1) would make an invalid range.
    if (!m_captions.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
}

int CheckListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_captions.size());
}

QVariant CheckListModel::data(const QModelIndex& index, int role) const {
    // An invalid index, or one with a parent, gives no data.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole)
        return m_captions[index.row()];
    if (role == Qt::CheckStateRole)
        return m_checked[index.row()] ? Qt::Checked : Qt::Unchecked;
    return {};
}

Qt::ItemFlags CheckListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The user-checkable flag lets a view send clicks to setData.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

bool CheckListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // Any value other than Qt::Checked, PartiallyChecked included, clears the tick.
    m_checked[index.row()] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

} // namespace models
