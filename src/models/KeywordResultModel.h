#pragma once

#include "search/KeywordScan.h"

#include <QAbstractTableModel>

namespace models {

// The contracts of the last keyword scan, in the order the scan found them, as the keyword result grid
// shows them: the in-memory result table, refilled by every scan and emptied when the search is given up.
class KeywordResultModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Header role giving a column's width in characters (0: as wide as the caption).
    static constexpr int WidthRole = Qt::UserRole;

    explicit KeywordResultModel(QObject* parent = nullptr);

    void setMatches(QList<search::KeywordMatch> matches);
    void clear();
    const QList<search::KeywordMatch>& matches() const { return m_matches; }
    // The contract shown on a row; -1 outside the rows.
    qint64 idAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    QVariant display(const search::KeywordMatch& match, int column) const;

    QList<search::KeywordMatch> m_matches;
};

} // namespace models
