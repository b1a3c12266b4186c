#pragma once

#include <QStyledItemDelegate>

namespace ui {

// Draws a row of a party grid: a gradient band, the party's 30 x 30 icon in its frame, the name and,
// under it, the capacity in the contract.
class PartyGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int RowHeight = 44;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace ui
