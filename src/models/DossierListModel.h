#pragma once

#include "contracts/Dossiers.h"

#include <QAbstractListModel>
#include <QIcon>

namespace models {

// The dossiers to choose from, one line each, captioned with the dossier's name.
class DossierListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    static constexpr int IdRole = Qt::UserRole;

    explicit DossierListModel(QObject* parent = nullptr);

    void setDossiers(QList<contracts::DossierSummary> dossiers);
    // The image every line shows.
    void setIcon(const QIcon& icon);
    const QList<contracts::DossierSummary>& dossiers() const { return m_dossiers; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    QList<contracts::DossierSummary> m_dossiers;
    QIcon m_icon;
};

} // namespace models
