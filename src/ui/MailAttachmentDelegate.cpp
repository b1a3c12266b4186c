/*
 * Paints each attachment row by hand: a background that depends on the selection state, the
 * model's decoration image in a fixed square at the left, then two text lines in the rest of the
 * cell. The upper line is the display text and the lower one is the model's DetailRole. sizeHint
 * gives every row RowHeight, whatever its text.
 */
#include "ui/MailAttachmentDelegate.h"

#include "models/MailAttachmentsModel.h"

#include <QImage>
#include <QPainter>

namespace ui {

namespace {

constexpr int IconSide = 32;
constexpr int Margin = 6;

QFont arial(int points, bool bold, bool italic) {
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace

void MailAttachmentDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // save and restore keep the pen and font set here from leaking into the next item's painting.
    painter->save();
    const QRect cell = option.rect;
    if (option.state & QStyle::State_Selected) {
        QLinearGradient gradient(cell.topLeft(), cell.bottomLeft());
        gradient.setColorAt(0, QColor(0xEA, 0xF3, 0xFF));
        gradient.setColorAt(1, QColor(0xB9, 0xD7, 0xFC));
        painter->fillRect(cell, gradient);
    } else {
        painter->fillRect(cell, Qt::white);
    }
    const QImage icon = index.data(Qt::DecorationRole).value<QImage>();
    // The icon square is centred vertically. With RowHeight 45 and IconSide 32, it starts (45 -
    // 32) / 2 = 6 pixels below the cell's top.
    const QRect iconBox(cell.left() + Margin, cell.top() + (cell.height() - IconSide) / 2, IconSide,
                        IconSide);
    // A null or non-image decoration leaves the square blank, but the text still starts after it.
    if (!icon.isNull())
        painter->drawImage(iconBox, icon);
    const int textLeft = iconBox.right() + Margin + 2;
    // The text area drops 4 pixels at the top and bottom. Its upper half holds the name, aligned
    // to the bottom. Its lower half, starting 2 pixels below the middle, holds the details,
    // aligned to the top.
    const QRect text(textLeft, cell.top() + 4, cell.right() - textLeft - Margin, cell.height() - 8);
    painter->setPen(Qt::black);
    painter->setFont(arial(9, true, false));
    // The font is set before fontMetrics is read, so eliding measures with the bold 9-point face.
    // Middle eliding keeps both ends of the name.
    painter->drawText(
        text.adjusted(0, 0, 0, -text.height() / 2), Qt::AlignLeft | Qt::AlignBottom,
        painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideMiddle, text.width()));
    painter->setFont(arial(8, false, true));
    painter->setPen(Qt::darkGray);
    painter->drawText(
        text.adjusted(0, text.height() / 2 + 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
        painter->fontMetrics().elidedText(index.data(models::MailAttachmentsModel::DetailRole).toString(),
                                          Qt::ElideRight, text.width()));
    painter->restore();
}

QSize MailAttachmentDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), RowHeight};
}

} // namespace ui
