/*
 * Shows the sort lines as a flat list of checkboxes. rowCount and data read m_lines, with
 * m_captions matched to them by row. setData sends each tick or untick through
 * contracts::SetSortLineSelected and acts on its answer, so a refused tick leaves the list as it
 * was.
 */
#include "models/SortLinesModel.h"

namespace models {

SortLinesModel::SortLinesModel(QList<contracts::SortLine> lines, QStringList captions, QObject* parent)
    : QAbstractListModel(parent), m_lines(std::move(lines)), m_captions(std::move(captions)) {}

int SortLinesModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has rows, which keeps the list flat.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant SortLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_lines.size()))
        return QVariant();
    const int row = index.row();
    if (role == Qt::DisplayRole)
        return row < m_captions.size() ? m_captions[row] : m_lines[row].caption;
    if (role == Qt::CheckStateRole)
        return m_lines[row].selected ? Qt::Checked : Qt::Unchecked;
    return QVariant();
}

Qt::ItemFlags SortLinesModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

bool SortLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= int(m_lines.size()))
        return false;
    const int row = index.row();
    // Any value other than Qt::Checked, Qt::PartiallyChecked included, is taken as an untick.
    const bool wanted = value.toInt() == Qt::Checked;
    // Asking for the state the line already has counts as success, with no call to the rule and no
    // dataChanged.
    if (m_lines[row].selected == wanted)
        return true;
    // On refusal no dataChanged is emitted, so the view keeps the old check state.
    if (!contracts::SetSortLineSelected(m_lines, row, wanted)) {
        emit tickRefused();
        return false;
    }
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

} // namespace models
