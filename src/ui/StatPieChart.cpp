/*
 * Draws a tilted pie from the slices that builders::LayoutPie computes for the values, labels,
 * area, rotation and marks, on any painter. The marks are drawn last, over the pie. A timer turns
 * the pie by changing m_rotation; setSlices, setMarks and turn each ask for a repaint.
 */
#include "ui/StatPieChart.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace ui {

namespace {

QColor sliceColour(int index) {
    static const QColor colours[] = {
        QColor(255, 0, 0),     QColor(0, 128, 0),     QColor(255, 255, 0), QColor(0, 0, 255),
        QColor(255, 255, 255), QColor(128, 128, 128), QColor(255, 0, 255), QColor(0, 128, 128),
        QColor(0, 0, 128),     QColor(128, 0, 0),     QColor(0, 255, 0),   QColor(128, 128, 0),
        QColor(128, 0, 128),   QColor(192, 192, 192), QColor(0, 255, 255), QColor(255, 128, 0)};
    // Colours repeat after the end of the table; for example, slice 17 takes the colour of slice
    // 1.
    return colours[index % int(std::size(colours))];
}

// The part of the pie's side that faces the viewer, for one slice of the top ellipse.
QPainterPath sideOf(const QRectF& top, double depth, double start, double span) {
    // Only the lower half of the rim (180 to 360 degrees) is seen from above.
    const double from = start, to = start + span;
    QPainterPath side;
    for (double base : {0.0, 360.0}) {
        // The span is clipped against the window from 180 to 360 and against the same window one
        // turn higher. For example, start 150 and span 100 keep 180 to 250.
        const double a = std::max(from, base + 180), b = std::min(to, base + 360);
        if (b <= a)
            continue;
        QPainterPath part;
        part.arcMoveTo(top, a);
        part.arcTo(top, a, b - a);
        // The path runs along the top rim from a to b, then back along the same arc moved down by
        // depth, which closes a band.
        part.arcTo(top.translated(0, depth), b, a - b);
        part.closeSubpath();
        side.addPath(part);
    }
    return side;
}

} // namespace

StatPieChart::StatPieChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("graphe"));
    m_timer.setInterval(1);
    connect(&m_timer, &QTimer::timeout, this, [this] { turn(2); });
}

void StatPieChart::setSlices(const QList<double>& values, const QStringList& labels) {
    m_values = values;
    m_labels = labels;
    update();
}

void StatPieChart::setMarks(builders::PieMarks marks) {
    m_marks = marks;
    update();
}

void StatPieChart::setRotating(bool on) {
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}

void StatPieChart::turn(double degrees) {
    // fmod keeps the angle within one turn; for example, 359 plus 2 gives 1.
    m_rotation = std::fmod(m_rotation + degrees, 360.0);
    update();
}

void StatPieChart::draw(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(area.topLeft(), area.bottomLeft());
    background.setColorAt(0, QColor(192, 192, 192));
    background.setColorAt(1, QColor(153, 187, 251));
    painter.fillRect(area, background);

    const builders::PieLayout pie = builders::LayoutPie(m_values, m_labels, area, m_rotation, m_marks);
    const QRectF& top = pie.top;
    // The side first, then the top face over it.
    for (int i = 0; i < pie.slices.size(); ++i) {
        const builders::PieSlice& slice = pie.slices[i];
        // An empty slice draws nothing but keeps its index, so the colours stay tied to the rows.
        if (slice.spanAngle <= 0)
            continue;
        const QColor colour = sliceColour(i);
        painter.setPen(QPen(colour.darker(200), 0));
        painter.setBrush(colour.darker(140));
        const double start = slice.startAngle;
        painter.drawPath(sideOf(top, pie.depth, start, slice.spanAngle));
        if (start + slice.spanAngle > 360)
            painter.drawPath(sideOf(top, pie.depth, start - 360, slice.spanAngle));
    }
    for (int i = 0; i < pie.slices.size(); ++i) {
        const builders::PieSlice& slice = pie.slices[i];
        if (slice.spanAngle <= 0)
            continue;
        painter.setPen(QPen(sliceColour(i).darker(200), 0));
        painter.setBrush(sliceColour(i));
        // A slice of a full turn is drawn as the whole ellipse. drawPie takes sixteenths of a
        // degree, so 90 degrees becomes 1440.
        if (slice.spanAngle >= 360)
            painter.drawEllipse(top);
        else
            painter.drawPie(top, qRound(slice.startAngle * 16), qRound(slice.spanAngle * 16));
    }

    // Marks on pale yellow, each joined to its slice by its arrow.
    QFont font(QStringLiteral("Arial"));
    // The text scales with the height, for example 600 px gives 15 px, but it is never smaller
    // than 8 px.
    font.setPixelSize(std::max(8, int(area.height() / 40)));
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    for (const builders::PieSlice& slice : pie.slices) {
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(slice.edge, slice.markPoint);
        const QSizeF size = metrics.size(Qt::TextSingleLine, slice.mark) + QSizeF(6, 2);
        QPointF corner = slice.markPoint;
        // The box lies on the side of the mark point away from the slice edge, so it extends left
        // or up when the arrow points that way. The text has 6 by 2 px of padding.
        if (slice.markPoint.x() < slice.edge.x())
            corner.rx() -= size.width();
        if (slice.markPoint.y() < slice.edge.y())
            corner.ry() -= size.height();
        const QRectF box(corner, size);
        painter.setBrush(QColor(255, 255, 176));
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, slice.mark);
    }
    painter.restore();
}

void StatPieChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    draw(painter, rect());
}

} // namespace ui
