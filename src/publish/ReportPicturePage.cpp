/*
 * Builds a one-page template whose single title band holds one picture object filling the
 * printable area, then runs a picture through it. PreparePicturePage picks the lying template when
 * the picture is wider than high, stores the picture under the object's name and prepares the
 * document.
 */
#include "publish/ReportPicturePage.h"

#include "publish/Report.h"

namespace publish {

ReportTemplate PictureTemplate(bool wide) {
    ReportTemplate layout;
    layout.name = wide ? QStringLiteral("image-paysage") : QStringLiteral("image-portrait");
    layout.page =
        wide ? ReportPageSetup{297, 210, 10, 10, 10, 10} : ReportPageSetup{210, 297, 10, 10, 10, 10};
    ReportBand band;
    band.type = ReportBand::Type::Title;
    // The band takes the whole printable height, so the page holds exactly this band: 297 - 10 -
    // 10 gives 277 mm upright, and 210 - 10 - 10 gives 190 mm lying.
    band.height = layout.page.height - layout.page.topMargin - layout.page.bottomMargin;
    ReportObject picture;
    picture.kind = ReportObject::Kind::Picture;
    picture.name = QStringLiteral("Img");
    picture.rect =
        QRectF(0, 0, layout.page.width - layout.page.leftMargin - layout.page.rightMargin, band.height);
    band.objects.push_back(picture);
    layout.bands.push_back(band);
    return layout;
}

ReportDocument PreparePicturePage(const QImage& picture, const QString& title) {
    Report report(PictureTemplate(picture.width() > picture.height()));
    report.setTitle(title);
    if (report.layout().findObject(QStringLiteral("Img")))
        report.setPicture(QStringLiteral("Img"), picture);
    return report.prepare();
}

} // namespace publish
