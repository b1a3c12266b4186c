/*
 * Paints each party row by hand: a vertical gradient band, a white 34-pixel frame with the party's
 * icon centred in it, the name in bold and, below it, the capacity in the same font at regular
 * weight. sizeHint gives every row the height RowHeight and a width of at least 120 pixels.
 */
#include "ui/PartyGridDelegate.h"

#include "models/PartyListModel.h"

#include <QLinearGradient>
#include <QPainter>

namespace ui {

namespace {

const QColor BandDark(167, 192, 233);
const QColor BandLight(231, 237, 248);

} // namespace

void PartyGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QRect row = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->save();
    // The gradient runs from the top of the row to its bottom.
    QLinearGradient band(row.topLeft(), row.bottomLeft());
    // The selected row runs the other way, in the palette's highlight, so that it stands out.
    if (selected) {
        band.setColorAt(0, option.palette.color(QPalette::Highlight).lighter(140));
        band.setColorAt(1, BandDark);
    } else {
        band.setColorAt(0, BandLight);
        band.setColorAt(1, BandDark);
    }
    painter->fillRect(row, band);

    // The frame moves 2 pixels to the right when the row is selected; a 30 x 30 icon centred in
    // the 34-pixel frame leaves 2 pixels of white on each side.
    const int left = row.left() + (selected ? 6 : 4);
    const QRect frame(left, row.top() + 5, 34, 34);
    painter->fillRect(frame, Qt::white);
    painter->setPen(QColor(120, 140, 180));
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    const QImage icon = index.data(Qt::DecorationRole).value<QImage>();
    if (!icon.isNull()) {
        const QRect target(QPoint(0, 0), icon.size());
        painter->drawImage(target.translated(frame.center() - target.center()), icon);
    }

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(Qt::black);
    const int textLeft = row.left() + 45;
    // Text starts 45 pixels in and stops 2 pixels before the right edge; a row too narrow for that
    // gets a width of 0, never a negative one.
    const int width = std::max(0, row.right() - textLeft - 2);
    painter->drawText(QRect(textLeft, row.top() + 8, width, 15), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data().toString());
    font.setBold(false);
    painter->setFont(font);
    painter->drawText(QRect(textLeft, row.top() + 23, width, 14), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(models::PartyListModel::CapacityRole).toString());
    // restore undoes the pen and font set here, so the next item does not inherit them.
    painter->restore();
}

QSize PartyGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // A height of 44 holds the frame (top+5 to top+39) and both lines of text (top+8 to top+37).
    return QSize(std::max(option.rect.width(), 120), RowHeight);
}

} // namespace ui
