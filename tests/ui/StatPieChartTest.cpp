/*
 * Paints a StatPieChart onto RGB32 images and onto a PDF writer, then checks sampled colours and
 * the output size. It also runs the chart's rotation timer in real time with QTest::qWait. Each
 * draw goes through draw(painter, rect), and setSlices must supply values and labels before slices
 * appear.
 */
#include "ui/StatPieChart.h"

#include "support/TestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using ui::StatPieChart;

namespace {

// Collects the distinct colours of every second pixel in both directions, so a 400x300 image gives
// 200x150 = 30000 samples. The alpha byte is masked off so that opaque red matches 0xFF0000.
QSet<QRgb> coloursOf(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return colours;
}

} // namespace

TEST(StatPieChartTest, DrawsTheBackgroundSlicesAndMarksOnAnImageAndOnAPrinterPage) {
    StatPieChart chart;
    QImage empty(400, 300, QImage::Format_RGB32);
    {
        QPainter painter(&empty);
        chart.draw(painter, empty.rect());
    }
    // The background runs from silver at the top to blue at the bottom; no slice without values.
    EXPECT_EQ(QColor(empty.pixel(200, 0)), QColor(192, 192, 192));
    // Only the blue channel of the bottom row is checked, and any value from 248 to 254 passes.
    EXPECT_NEAR(QColor(empty.pixel(200, 299)).blue(), 251, 3);
    EXPECT_FALSE(coloursOf(empty).contains(0xFF0000));

    chart.setSlices({1, 3}, {"PROJET", "SIGNE"});
    QImage drawn(400, 300, QImage::Format_RGB32);
    {
        QPainter painter(&drawn);
        chart.draw(painter, drawn.rect());
    }
    const QSet<QRgb> colours = coloursOf(drawn);
    EXPECT_TRUE(colours.contains(0xFF0000)); // first slice
    EXPECT_TRUE(colours.contains(0x008000)); // second slice
    EXPECT_TRUE(colours.contains(0xFFFFB0)); // the marks' pale yellow

    testsupport::TempFolder folder;
    QPdfWriter pdf(folder.file("pie.pdf"));
    {
        QPainter painter(&pdf);
        // The target rectangle starts 900 device units down the page and is half the page width
        // plus 50 tall, so the chart is drawn away from the page origin.
        chart.draw(painter, QRectF(0, 900, pdf.width(), pdf.width() / 2 + 50));
    }
    // A file over 1000 bytes shows only that the page received drawing, not what was drawn.
    EXPECT_GT(QFileInfo(folder.file("pie.pdf")).size(), 1000);
}

TEST(StatPieChartTest, TheRotationTimerTurnsThePieUntilStopped) {
    StatPieChart chart;
    chart.setSlices({1, 1}, {"A", "B"});
    EXPECT_FALSE(chart.isRotating());
    chart.setRotating(true);
    QTest::qWait(30);
    chart.setRotating(false);
    const double turned = chart.rotation();
    EXPECT_GT(turned, 0);
    // Each tick adds two degrees, so any number of ticks gives an even whole total and fmod by 2
    // gives exactly 0.0.
    EXPECT_EQ(std::fmod(turned, 2.0), 0.0); // two degrees a tick
    // After setRotating(false), a further wait must not change the angle, which shows that the
    // timer has stopped.
    QTest::qWait(20);
    EXPECT_EQ(chart.rotation(), turned);
}
