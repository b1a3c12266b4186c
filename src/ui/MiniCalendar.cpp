/*
 * Draws a small calendar leaf: a rounded white square with a red band at its top. When a valid
 * date is set, the day number sits over the month's abbreviation. The leaf is as wide as the
 * widget is high, centred across the width.
 */
#include "ui/MiniCalendar.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace ui {

MiniCalendar::MiniCalendar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MiniCalendar"));
    setFixedHeight(43);
    setMinimumWidth(40);
    setToolTip(QStringLiteral("Calendrier\nperpétuel"));
    setEnabled(false);
}

void MiniCalendar::setDate(const QDate& date) {
    // Repaints only when the date actually changes.
    if (date == m_date)
        return;
    m_date = date;
    update();
}

QString MiniCalendar::monthText(const QDate& date) {
    // left(3) cuts the standalone month name, so janvier gives "jan".
    return QLocale(QLocale::French, QLocale::France).standaloneMonthName(date.month()).left(3);
}

void MiniCalendar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The leaf: a white page with a red binding at the top, as wide as it is high, centred.
    const int h = height();
    // The half-pixel offsets and one pixel less per side put the antialiased outline on pixel
    // centres. At height 43 on a 60-pixel-wide widget, the leaf starts at x = 9 and is 42 wide.
    const QRectF leaf((width() - h) / 2.0 + 0.5, 0.5, h - 1.0, h - 1.0);
    QPainterPath page;
    page.addRoundedRect(leaf, 4, 4);
    painter.fillPath(page, Qt::white);
    painter.save();
    // The band, an eighth of the height, is clipped to the rounded page so its top corners follow
    // the rounding.
    painter.setClipPath(page);
    painter.fillRect(QRectF(leaf.left(), leaf.top(), leaf.width(), h / 8.0), QColor(200, 30, 30));
    painter.restore();
    painter.setPen(QColor(120, 120, 120));
    painter.drawPath(page);
    // A null or invalid date leaves the leaf blank.
    if (!m_date.isValid())
        return;

    // At height 43, the day is 43 * 38 / 100 = 16 points and the month is 8.
    const int daySize = dayPointSize(h);
    QFont day(QStringLiteral("Arial"));
    day.setBold(true);
    day.setPointSize(daySize);
    QFont month(QStringLiteral("Arial"));
    month.setPointSize(std::max(1, daySize / 2));
    const QFontMetrics dayMetrics(day), monthMetrics(month);
    const int textHeight = dayMetrics.height() + monthMetrics.height();
    const int top = int(leaf.top()) + (h - textHeight) / 2;
    const QRect dayBox(int(leaf.left()), top, int(leaf.width()), dayMetrics.height());
    // The month box starts one pixel above the day box's bottom, so the two lines overlap slightly
    // and the pair stays centred.
    const QRect monthBox(int(leaf.left()), dayBox.bottom() - 1, int(leaf.width()), monthMetrics.height());
    painter.setFont(day);
    painter.setPen(Qt::red);
    painter.drawText(dayBox, Qt::AlignCenter, QString::number(m_date.day()));
    painter.setFont(month);
    painter.setPen(Qt::black);
    painter.drawText(monthBox, Qt::AlignHCenter | Qt::AlignTop, monthText(m_date));
}

} // namespace ui
