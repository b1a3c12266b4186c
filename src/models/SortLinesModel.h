#pragma once

#include "contracts/SortOrder.h"

#include <QAbstractListModel>
#include <QStringList>

namespace models {

// The lines of the sort file as a list to tick: a tick is the line's "*". No more lines can be ticked
// than the ORDER BY clause takes (contracts::MaximumSortTerms).
class SortLinesModel : public QAbstractListModel {
    Q_OBJECT
  public:
    // captions: what each line shows (its caption with tokens and statements resolved).
    SortLinesModel(QList<contracts::SortLine> lines, QStringList captions, QObject* parent = nullptr);

    const QList<contracts::SortLine>& lines() const { return m_lines; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  signals:
    // A tick was refused: the most lines that can be ticked are ticked already. The line stays unticked.
    void tickRefused();

  private:
    QList<contracts::SortLine> m_lines;
    QStringList m_captions;
};

} // namespace models
