/*
 * Checks that PreparePicturePage puts a picture alone on a one-page document whose orientation
 * follows the picture, scaled to fill the space between 10 mm margins.
 */
#include "publish/ReportPicturePage.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(ReportPicturePage, APictureGoesOnTheTemplateOfItsShapeFittedBetweenTheMargins) {
    struct Case {
        QSize picture;
        bool wide;
    };
    // A square picture, like a tall one, takes the upright page.
    for (const Case& c : {Case{{300, 400}, false}, Case{{400, 400}, false}, Case{{400, 300}, true}}) {
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const publish::ReportDocument document =
            publish::PreparePicturePage(picture, QStringLiteral("Image"));
        ASSERT_EQ(document.pageCount(), 1);
        EXPECT_EQ(document.pageSizeMillimetres.width() > document.pageSizeMillimetres.height(), c.wide);
        ASSERT_EQ(document.pages[0].items.size(), 1u);
        const publish::ReportItem& item = document.pages[0].items[0];
        EXPECT_EQ(item.kind, publish::ReportItem::Kind::Picture);
        // Proportions kept, the longer side filling the printable area (10 mm margins).
        EXPECT_NEAR(item.rect.width() / item.rect.height(), double(c.picture.width()) / c.picture.height(),
                    0.01);
        // Millimetres are turned into points at 72 per inch and 25.4 mm per inch, so the 10 mm
        // margin is about 28.35 points.
        const QRectF printable(QPointF(10, 10) * 72 / 25.4,
                               (document.pageSizeMillimetres - QSizeF(20, 20)) * 72 / 25.4);
        EXPECT_TRUE(printable.adjusted(-0.01, -0.01, 0.01, 0.01).contains(item.rect));
        // At least one side must reach the printable area's full extent.
        EXPECT_TRUE(qAbs(item.rect.width() - printable.width()) < 0.01 ||
                    qAbs(item.rect.height() - printable.height()) < 0.01);
    }
}
