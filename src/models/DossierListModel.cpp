/*
 * Holds the dossier summaries shown in a flat list. setDossiers replaces the whole list under a
 * model reset, and data gives each row's name, the one shared icon, and the dossier id through
 * IdRole.
 */
#include "models/DossierListModel.h"

namespace models {

DossierListModel::DossierListModel(QObject* parent) : QAbstractListModel(parent) {}

void DossierListModel::setDossiers(QList<contracts::DossierSummary> dossiers) {
    beginResetModel();
    m_dossiers = std::move(dossiers);
    endResetModel();
}

// All rows share one icon, so a change only signals DecorationRole over every row; with no rows
// there is no valid range to signal, hence the guard.
void DossierListModel::setIcon(const QIcon& icon) {
    m_icon = icon;
    if (!m_dossiers.isEmpty())
        emit dataChanged(index(0), index(int(m_dossiers.size()) - 1), {Qt::DecorationRole});
}

int DossierListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_dossiers.size());
}

QVariant DossierListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_dossiers.size()))
        return QVariant();
    const contracts::DossierSummary& dossier = m_dossiers[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return dossier.name;
    case Qt::DecorationRole:
        // A null icon gives no decoration at all rather than an empty image.
        return m_icon.isNull() ? QVariant() : QVariant(m_icon);
    case IdRole:
        return dossier.id;
    default:
        return QVariant();
    }
}

Qt::ItemFlags DossierListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace models
