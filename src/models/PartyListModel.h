#pragma once

#include "contracts/Parties.h"

#include <QAbstractListModel>
#include <QImage>
#include <QList>

namespace models {

// The rows of a contract's party grid, each with its 30 x 30 icon made once when the rows are set. The
// display text is the party's name; the other fields come through the roles below.
class PartyListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role { LinkIdRole = Qt::UserRole + 1, CapacityRole, PhoneRole, EmailRole };
    static constexpr int IconSize = 30;

    explicit PartyListModel(QObject* parent = nullptr);

    // The picture of a party without a thumbnail.
    void setDefaultPicture(const QImage& picture);
    void setRows(QList<contracts::PartyRow> rows);
    void clear() { setRows({}); }
    const QList<contracts::PartyRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    QImage iconOf(const QByteArray& thumbnail) const;

    QList<contracts::PartyRow> m_rows;
    QList<QImage> m_icons;
    QImage m_defaultIcon;
};

} // namespace models
