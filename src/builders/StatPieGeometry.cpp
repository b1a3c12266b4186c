/*
 * Turns a statistic's values into the geometry of a tilted pie and formats the numbers of its
 * marks. LayoutPie sizes the ellipse from the area and shares 360 degrees among the non-negative
 * values in order. It builds each slice's mark text with PieMarkNumber.
 */
#include "builders/StatPieGeometry.h"

#include <QLocale>
#include <QtMath>
#include <cmath>

namespace builders {

QString PieMarkNumber(double value, bool percent) {
    QLocale french(QLocale::French, QLocale::France);
    french.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = french.toString(value, 'f', 2);
    // No trailing zeros: "25 %" rather than "25,00 %".
    while (text.contains(french.decimalPoint()) && (text.endsWith(QLatin1Char('0'))))
        text.chop(1);
    if (text.endsWith(french.decimalPoint()))
        text.chop(french.decimalPoint().size());
    return percent ? text + QLatin1String(" %") : text;
}

PieLayout LayoutPie(const QList<double>& values, const QStringList& labels, const QRectF& area,
                    double rotation, PieMarks marks) {
    PieLayout layout;
    // Room for the marks: a fifth of the area on each side, a little less above and below.
    const double width = std::max(0.0, std::min(area.width() * 0.6, area.height() * 0.7 / PieTilt));
    // Example: a 400 by 300 area gives width min(240, 297) = 240, height about 170 and depth 19.2.
    // The top face is raised by half the depth so that face and side together stay centred in the
    // area.
    const double height = width * PieTilt;
    layout.depth = width * 0.08;
    layout.top =
        QRectF(area.center().x() - width / 2, area.center().y() - (height + layout.depth) / 2, width, height);

    double total = 0;
    for (double value : values)
        total += std::max(0.0, value);
    if (total <= 0)
        return layout;

    const QPointF centre = layout.top.center();
    const double rx = width / 2, ry = height / 2;
    // Brings the start into [0, 360): a rotation of -300 gives fmod(-60, 360) = -60, then 300.
    double angle = std::fmod(PieFirstAngle + rotation, 360.0);
    if (angle < 0)
        angle += 360;
    for (qsizetype i = 0; i < values.size(); ++i) {
        PieSlice slice;
        const double value = std::max(0.0, values[i]);
        slice.fraction = value / total;
        slice.startAngle = angle;
        slice.spanAngle = slice.fraction * 360;
        const double middle = qDegreesToRadians(angle + slice.spanAngle / 2);
        // Y is negated because screen y grows downwards while the angles turn counter-clockwise.
        // Scaling by rx and ry puts the point on the ellipse rather than on a circle.
        const QPointF direction(std::cos(middle), -std::sin(middle));
        slice.edge = centre + QPointF(direction.x() * rx, direction.y() * ry);
        slice.markPoint = slice.edge + direction * PieArrowLength;
        slice.mark = labels.value(i) + QLatin1Char(' ') +
                     (marks == PieMarks::Percent ? PieMarkNumber(slice.fraction * 100, true)
                                                 : PieMarkNumber(values[i], false));
        layout.slices << slice;
        angle = std::fmod(angle + slice.spanAngle, 360.0);
    }
    return layout;
}

} // namespace builders
