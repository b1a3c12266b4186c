/*
 * Holds a string list shown as a flat, display-only list. setTexts swaps the whole list inside a
 * model reset, so views drop every row and read them again.
 */
#include "models/TextListModel.h"

namespace models {

void TextListModel::setTexts(const QStringList& texts) {
    beginResetModel();
    m_texts = texts;
    endResetModel();
}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_texts.size() || role != Qt::DisplayRole)
        return {};
    return m_texts[index.row()];
}

} // namespace models
