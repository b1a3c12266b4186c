#include "ReportFixture.h"
#include "ReportPdfText.h"

#include "base/AppError.h"
#include "db/Dataset.h"
#include "publish/ReportVariables.h"

using publish::ReportBand;
using publish::ReportObject;

namespace {

// A text object 80 mm wide at the given top and with the given height, in the same millimetres as
// the page layout.
ReportObject text(const QString& content, double y = 0, double height = 5) {
    ReportObject object;
    object.text = content;
    object.rect = QRectF(0, y, 80, height);
    return object;
}

// A band with its height in millimetres; dataset names the bound dataset for a data band and stays
// empty otherwise.
ReportBand band(ReportBand::Type type, double height, std::vector<ReportObject> objects,
                const QString& dataset = {}) {
    ReportBand result;
    result.type = type;
    result.height = height;
    result.dataset = dataset;
    result.objects = std::move(objects);
    return result;
}

// A 100 x 100 mm page with 10 mm margins: 60 mm between a 10 mm header and a 10 mm footer, room for
// ten rows of 6 mm.
publish::ReportTemplate listTemplate() {
    publish::ReportTemplate layout;
    layout.name = QStringLiteral("essai.frf");
    layout.page = {100, 100, 10, 10, 10, 10};
    // The report fills [REPORTTITLE], [PAGE] and [PAGES], and [Title] and [NoContract] come from
    // the current row. [Inconnu] names no variable, so it prints unchanged.
    layout.bands = {
        band(ReportBand::Type::PageHeader, 10, {text(QStringLiteral("En-tête [REPORTTITLE]"))}),
        band(ReportBand::Type::MasterData, 6, {text(QStringLiteral("[Title] / [NoContract]"))},
             QStringLiteral("frDBDataSet")),
        band(ReportBand::Type::Summary, 6, {text(QStringLiteral("Fin [Inconnu]"))}),
        band(ReportBand::Type::PageFooter, 10, {text(QStringLiteral("Page [PAGE] / [PAGES] [COPYRIGHT]"))})};
    return layout;
}

class ReportLayout : public ReportFixture {
  protected:
    void SetUp() override {
        ReportFixture::SetUp();
        // The titles are zero-padded so text order matches number order: "Contrat 02" sorts before
        // "Contrat 10", where "Contrat 2" would sort after it.
        for (int i = 1; i <= 25; ++i)
            addContract(7, QStringLiteral("Contrat %1").arg(i, 2, 10, QLatin1Char('0')),
                        QStringLiteral("N%1").arg(i));
        // The query is kept as separate lines, so a test can swap one of them, such as the WHERE
        // line at index 1.
        query = std::make_unique<db::Dataset>(connection(), QStringLiteral("ReportQuery"),
                                              QStringList{QStringLiteral("SELECT * FROM CONTRACT"),
                                                          QStringLiteral("WHERE Id_File=7"),
                                                          QStringLiteral("ORDER BY Title")});
        query->open();
        report.setLayout(listTemplate());
        report.setTitle(QStringLiteral("Liste"));
        // This name must match the dataset of the master band.
        report.bindDataset(QStringLiteral("frDBDataSet"), query.get());
        report.setVariables(publish::ProgramReportVariable);
    }
    std::unique_ptr<db::Dataset> query;
    publish::Report report;
};

QStringList texts(const publish::ReportDocument& document, int page) {
    return document.pageText(page).split(QLatin1Char('\n'));
}

} // namespace

TEST_F(ReportLayout, RowsFlowOntoNewPagesBetweenTheHeaderAndFooterOfEveryPage) {
    base::settings().showCopyRight = false;
    const publish::ReportDocument document = report.prepare();

    // 25 rows at ten per page fill two pages and put five on the third.
    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(texts(document, 0).first(), QStringLiteral("En-tête Liste"));
    EXPECT_EQ(texts(document, 0).value(1), QStringLiteral("Contrat 01 / N1"));
    EXPECT_EQ(texts(document, 0).value(10), QStringLiteral("Contrat 10 / N10"));
    EXPECT_EQ(texts(document, 0).last(), QStringLiteral("Page 1 / 3 "));
    EXPECT_EQ(texts(document, 1).value(1), QStringLiteral("Contrat 11 / N11"));
    // The five rows take 30 mm, which leaves room for the 6 mm summary above the footer on the
    // last page.
    EXPECT_EQ(texts(document, 2),
              (QStringList{QStringLiteral("En-tête Liste"), QStringLiteral("Contrat 21 / N21"),
                           QStringLiteral("Contrat 22 / N22"), QStringLiteral("Contrat 23 / N23"),
                           QStringLiteral("Contrat 24 / N24"), QStringLiteral("Contrat 25 / N25"),
                           QStringLiteral("Fin [Inconnu]"), QStringLiteral("Page 3 / 3 ")}));
    // Rows start under the header (10 mm margin + 10 mm header) and the footer sits on the bottom margin.
    const auto& items = document.pages[0].items;
    // Page items are in points: 20 mm times 72 / 25.4 is about 56.69 pt, and the footer at 100 -
    // 10 - 10 = 80 mm is about 226.77 pt.
    EXPECT_NEAR(items[1].rect.top(), 20 * 72 / 25.4, 0.01);
    EXPECT_NEAR(items.back().rect.top(), 80 * 72 / 25.4, 0.01);
}

TEST_F(ReportLayout, TheCopyrightLineShowsOnlyWhileTheSettingIsOn) {
    base::settings().showCopyRight = true;
    EXPECT_EQ(texts(report.prepare(), 0).last(), QStringLiteral("Page 1 / 3 ") + publish::CopyrightLine());
    base::settings().showCopyRight = false;
    EXPECT_EQ(texts(report.prepare(), 0).last(), QStringLiteral("Page 1 / 3 "));
    // TITLE gives an empty string, CURRENCYSYMBOL gives the euro sign, and PAGE gives no value at
    // all, so the page number comes from the report itself.
    EXPECT_EQ(publish::ProgramReportVariable(QStringLiteral("TITLE")), QString());
    EXPECT_EQ(publish::ProgramReportVariable(QStringLiteral("CURRENCYSYMBOL")), QStringLiteral("€"));
    EXPECT_FALSE(publish::ProgramReportVariable(QStringLiteral("PAGE")).has_value());
}

TEST_F(ReportLayout, AStretchingTextGrowsItsBandAndPushesTheNextOneDown) {
    publish::ReportTemplate layout;
    layout.name = QStringLiteral("essai.frf");
    layout.page = {100, 100, 10, 10, 10, 10};
    ReportObject memo = text(QStringLiteral("[Detail]"));
    // With stretch on, the 6 mm band grows to fit the wrapped text.
    memo.stretch = true;
    layout.bands = {band(ReportBand::Type::MasterData, 6, {memo}, QStringLiteral("frDBDataSet")),
                    band(ReportBand::Type::Summary, 6, {text(QStringLiteral("Après"))})};
    report.setLayout(layout);
    // Six copies of the sentence make the detail long enough to wrap over several lines.
    connection().execute(QStringLiteral("UPDATE CONTRACT SET Detail='") +
                         QStringLiteral("Un long détail qui tient sur plusieurs lignes. ").repeated(6) +
                         QStringLiteral("' WHERE Title='Contrat 01'"));
    query->close();
    // The query is closed, given the new WHERE line and reopened, so only that one row is printed.
    query->setSqlLine(1, QStringLiteral("WHERE Title='Contrat 01'"));
    query->open();

    const publish::ReportDocument document = report.prepare();
    const auto& items = document.pages[0].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_GT(items[0].rect.height(), 3 * 10.0); // several lines of 10-point text
    // The summary starts exactly where the grown memo ends.
    EXPECT_NEAR(items[1].rect.top(), items[0].rect.bottom(), 0.01);
}

TEST_F(ReportLayout, ABandOnADatasetTheReportDoesNotProvideIsRefused) {
    // Band 1 is the master data band, and frDSPeople is not bound to this report.
    report.layout().bands[1].dataset = QStringLiteral("frDSPeople");
    try {
        report.prepare();
        FAIL() << "no error";
    } catch (const base::AppError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Le modèle d'état « essai.frf » demande le jeu de données "
                                               "« frDSPeople », que ce rapport ne fournit pas."));
    }
}

TEST_F(ReportLayout, ThePdfHoldsEveryPageWithItsText) {
    base::settings().showCopyRight = false;
    const QString path = folder.file(QStringLiteral("liste.pdf"));
    report.prepare().writePdf(path);

    // pdftext reads back the text of each PDF page.
    const QStringList pages = pdftext::pageTexts(testsupport::readFile(path));
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("En-tête Liste"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Contrat 10 / N10"))) << pages[0].toStdString();
    // Row 11 starts page two, so page one must not hold it.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Contrat 11"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Page 3 / 3"))) << pages[2].toStdString();
}

TEST_F(ReportLayout, AmountsPrintWithTheDecimalCommaOfTheScreen) {
    // One amount has a single decimal and one is NULL.
    connection().execute("UPDATE CONTRACT SET AnnualCost=1250.5 WHERE Title='Contrat 01'");
    connection().execute("UPDATE CONTRACT SET AnnualCost=NULL WHERE Title='Contrat 02'");
    query->close();
    query->open();
    publish::ReportTemplate layout = listTemplate();
    layout.bands[1].objects = {text(QStringLiteral("[Title]:[AnnualCost]:[frDBDataSet.AnnualCost]"))};
    report.setLayout(layout);
    const QStringList page = texts(report.prepare(), 0);
    // Both the bare field and the field named with its dataset print with two decimals and a
    // comma, and NULL prints as nothing.
    EXPECT_TRUE(page.contains(QStringLiteral("Contrat 01:1250,50:1250,50"))) << page.join('|').toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Contrat 02::"))) << page.join('|').toStdString();
}
