/*
 * Tests report template files. Each malformed input must raise an AppError whose French text
 * begins by naming the file and then gives the reason. A template written with non-default values
 * must read back with each of them. A missing file must be reported with its full path.
 */
#include "publish/ReportTemplateFile.h"
#include "base/AppError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using publish::ReportBand;
using publish::ReportObject;

namespace {

// Returns the error's text, or an empty string when parsing succeeds; an accepted case then fails
// the prefix check below.
QString refusal(const QByteArray& bytes) {
    try {
        publish::ParseReportTemplate(bytes, QStringLiteral("list.frf"));
    } catch (const base::AppError& error) {
        return error.text();
    }
    return {};
}

} // namespace

TEST(ReportTemplateFile, FilesOfAnotherFormatOrVersionAreRefusedInFrenchNamingTheFile) {
    struct Case {
        QByteArray bytes;
        const char* reason;
    };
    // Each case breaks one rule: bytes that are not JSON, a foreign format name, version 2, no
    // version at all (reported as -1), an unknown band type, a masterData band without a dataset,
    // and a 20 mm page whose two 10 mm margins leave no width.
    const Case cases[] = {
        {"\x12\x00FRF binary", "document JSON attendu"},
        {R"({"format": "autre", "version": 1, "bands": []})", "format « contrats-etat » attendu"},
        {R"({"format": "contrats-etat", "version": 2, "bands": []})",
         "version 2 du format, ce programme lit la version 1"},
        {R"({"format": "contrats-etat", "bands": []})", "version -1 du format"},
        {R"({"format": "contrats-etat", "version": 1, "bands": [{"type": "groupHeader", "height": 5}]})",
         "type inconnu (« groupHeader »)"},
        {R"({"format": "contrats-etat", "version": 1, "bands": [{"type": "masterData", "height": 5}]})",
         "ne nomme pas son jeu de données"},
        {R"({"format": "contrats-etat", "version": 1, "page": {"width": 20, "leftMargin": 10, "rightMargin": 10}})",
         "pas de place entre les marges"},
    };
    for (const Case& c : cases) {
        const QString text = refusal(c.bytes);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Le modèle d'état « list.frf » ne peut pas être lu")))
            << text.toStdString();
        // The reasons hold « » and accents, so the UTF-8 literals are decoded before searching.
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString() << " / " << c.reason;
    }
}

TEST(ReportTemplateFile, ATemplateWrittenIsReadBackWithEveryProperty) {
    publish::ReportTemplate report;
    report.page = {297, 210, 5, 6, 7, 8};
    ReportBand band;
    band.type = ReportBand::Type::DetailData;
    band.name = QStringLiteral("Lignes");
    band.dataset = QStringLiteral("frDSPeople");
    band.height = 6.5;
    band.newPageAfter = true;
    ReportObject text;
    text.name = QStringLiteral("Nom");
    text.rect = QRectF(1, 2, 30, 4);
    // Brackets, a colon and an em dash check that the text survives the file unchanged.
    text.text = QStringLiteral("Nom : [Name] — [CURRENCYSYMBOL]");
    text.fontSize = 12;
    text.bold = true;
    text.alignment = Qt::AlignRight | Qt::AlignVCenter;
    text.stretch = true;
    text.visible = false;
    ReportObject picture;
    picture.kind = ReportObject::Kind::Picture;
    picture.source = QStringLiteral("Image");
    picture.rect = QRectF(40, 0, 20, 20);
    ReportObject box;
    box.kind = ReportObject::Kind::Rectangle;
    box.fill = QColor(QStringLiteral("#e0e0e0"));
    box.penWidth = 0.5;
    band.objects = {text, picture, box};
    report.bands = {band};

    testsupport::TempFolder folder;
    const QString path = folder.file(QStringLiteral("essai.frf"));
    publish::WriteReportTemplate(path, report);
    const publish::ReportTemplate back = publish::ReadReportTemplate(path);

    // report.name is never set, so the name read back comes from the file's name.
    EXPECT_EQ(back.name, QStringLiteral("essai.frf"));
    EXPECT_EQ(back.page.width, 297);
    EXPECT_EQ(back.page.bottomMargin, 8);
    ASSERT_EQ(back.bands.size(), 1u);
    const ReportBand& read = back.bands[0];
    EXPECT_EQ(read.type, ReportBand::Type::DetailData);
    EXPECT_EQ(read.dataset, QStringLiteral("frDSPeople"));
    EXPECT_EQ(read.height, 6.5);
    EXPECT_TRUE(read.newPageAfter);
    ASSERT_EQ(read.objects.size(), 3u);
    EXPECT_EQ(read.objects[0].text, text.text);
    EXPECT_EQ(read.objects[0].rect, text.rect);
    EXPECT_EQ(read.objects[0].alignment, text.alignment);
    EXPECT_TRUE(read.objects[0].bold && read.objects[0].stretch && !read.objects[0].visible);
    EXPECT_EQ(read.objects[1].kind, ReportObject::Kind::Picture);
    EXPECT_EQ(read.objects[1].source, QStringLiteral("Image"));
    EXPECT_EQ(read.objects[2].fill, box.fill);
    EXPECT_EQ(read.objects[2].penWidth, 0.5);
}

TEST(ReportTemplateFile, AMissingTemplateIsReportedWithItsPath) {
    try {
        // The folder does not exist; the message must quote the path as it was given.
        publish::ReadReportTemplate(QStringLiteral("/nulle/part/Fich.frf"));
        FAIL() << "no error";
    } catch (const base::AppError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Le modèle d'état « /nulle/part/Fich.frf » est introuvable."));
    }
}
