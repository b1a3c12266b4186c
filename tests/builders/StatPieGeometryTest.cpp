/*
 * Checks the angles, marks and bounds that LayoutPie gives. Slices follow the values in order,
 * each spanning its share of 360 degrees and starting where the previous one ended, from 240
 * degrees plus the rotation. Values that are not positive get no span. In every area tried, the
 * top ellipse keeps a fixed height-to-width ratio and fits, together with its depth, inside the
 * area.
 */
#include "builders/StatPieGeometry.h"

#include <QLineF>
#include <cmath>
#include <gtest/gtest.h>

using namespace builders;

TEST(StatPieGeometryTest, SlicesShareTheCircleInOrderFromTwoHundredFortyDegrees) {
    // Only positive values share the circle, so the total is 1 + 3 = 4: A spans 90 and B 270. C
    // starts at 330 + 270 = 600, wrapped to 240. D is negative and spans 0.
    const PieLayout pie =
        LayoutPie({1, 3, 0, -2}, {"A", "B", "C", "D"}, QRectF(0, 0, 400, 300), 0, PieMarks::Percent);
    ASSERT_EQ(pie.slices.size(), 4);
    EXPECT_DOUBLE_EQ(pie.slices[0].startAngle, 240);
    EXPECT_DOUBLE_EQ(pie.slices[0].spanAngle, 90);
    EXPECT_DOUBLE_EQ(pie.slices[1].startAngle, 330);
    EXPECT_DOUBLE_EQ(pie.slices[1].spanAngle, 270);
    EXPECT_DOUBLE_EQ(pie.slices[2].startAngle, 240); // wrapped round
    EXPECT_DOUBLE_EQ(pie.slices[3].spanAngle, 0);
    EXPECT_EQ(pie.slices[0].mark, "A 25 %");
    EXPECT_EQ(pie.slices[1].mark, "B 75 %");
    // The arrow leaves the rim outwards, five units long.
    const QPointF arrow = pie.slices[0].markPoint - pie.slices[0].edge;
    EXPECT_NEAR(std::hypot(arrow.x(), arrow.y()), PieArrowLength, 1e-9);
    EXPECT_GT(QLineF(pie.top.center(), pie.slices[0].markPoint).length(),
              QLineF(pie.top.center(), pie.slices[0].edge).length());
}

TEST(StatPieGeometryTest, RotationTurnsThePieAndValuesCanBeShownInsteadOfPercentages) {
    const PieLayout pie = LayoutPie({1234.5, 1}, {"A", "B"}, QRectF(0, 0, 400, 300), 130, PieMarks::Value);
    // The start is 240 + 130 = 370, wrapped to 10.
    EXPECT_DOUBLE_EQ(pie.slices[0].startAngle, 10);
    // Value marks use a decimal comma.
    EXPECT_EQ(pie.slices[0].mark, "A 1234,5");
    EXPECT_EQ(pie.slices[1].mark, "B 1");
}

TEST(StatPieGeometryTest, ThePieStaysRoundInsideAnyAreaAndIsEmptyWithoutAnythingToShare) {
    for (const QRectF area :
         {QRectF(0, 0, 1000, 100), QRectF(10, 10, 100, 1000), QRectF(0, 900, 4800, 3350)}) {
        const PieLayout pie = LayoutPie({1}, {"A"}, area, 0, PieMarks::Percent);
        EXPECT_NEAR(pie.top.height(), pie.top.width() * PieTilt, 1e-9);
        EXPECT_TRUE(area.contains(pie.top.adjusted(0, 0, 0, pie.depth))) << area.width();
    }
    // With nothing positive to share, or no values at all, no slices are made.
    EXPECT_TRUE(LayoutPie({0, 0}, {"A", "B"}, QRectF(0, 0, 10, 10), 0, PieMarks::Value).slices.isEmpty());
    EXPECT_TRUE(LayoutPie({}, {}, QRectF(0, 0, 10, 10), 0, PieMarks::Value).slices.isEmpty());
}
