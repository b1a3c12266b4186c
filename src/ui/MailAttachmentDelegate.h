#pragma once

#include <QStyledItemDelegate>

namespace ui {

// Draws an attachment of the mail window: its icon, the file name in bold and under it the type and size
// in italics; the selected row on a light blue gradient.
class MailAttachmentDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int RowHeight = 45;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace ui
