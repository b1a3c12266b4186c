#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace builders {

// Where the three-dimensional pie of a statistic is drawn, computed apart from any painter so that the
// screen and the printer draw the same chart.
struct PieSlice {
    double startAngle = 0; // degrees, counter-clockwise from three o'clock, in [0, 360)
    double spanAngle = 0;  // degrees, counter-clockwise
    double fraction = 0;   // of the total
    QPointF edge;          // the middle of the slice's rim on the top face, where its arrow starts
    QPointF markPoint;     // where the arrow ends and the mark begins
    QString mark;          // "label 25 %" or "label value"
};

struct PieLayout {
    QRectF top;       // the ellipse of the top face (the circle seen from the elevation)
    double depth = 0; // the thickness of the pie, downwards
    QList<PieSlice> slices;
};

enum class PieMarks { Percent, Value };

inline constexpr double PieFirstAngle = 240;
inline constexpr double PieArrowLength = 5;
// Seen from an elevation of 315 degrees: the circle's height over its width.
inline constexpr double PieTilt = 0.7071067811865476;

// Lays out one slice per value, in order, the first starting at 240 degrees plus the rotation. The pie
// keeps its round shape whatever the area's proportions, and leaves room around it for the marks.
// Negative values count as nothing; with nothing to share there are no slices.
PieLayout LayoutPie(const QList<double>& values, const QStringList& labels, const QRectF& area,
                    double rotation, PieMarks marks);

// "12,5 %" or "1234,5": numbers as a French reader writes them.
QString PieMarkNumber(double value, bool percent);

} // namespace builders
