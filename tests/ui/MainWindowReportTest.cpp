// The main window's print button and its menu of reports.
#include "MainWindowTestFixture.h"

#include "base/Globals.h"
#include "ui/TFreeReportPrintViewer.h"
#include "ui/TPreviewImage.h"

#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

using mainwindow::MainWindowFixture;

// Each test gets the fixture's fresh database plus one dossier and one contract to report on.
class MainWindowReportTest : public MainWindowFixture {
  protected:
    // The reports folder is set here, ahead of each test's openWindow. The ids are kept for tests
    // that insert rows against them.
    void SetUp() override {
        MainWindowFixture::SetUp();
        base::globals().reportsDir = testsupport::programDir() + QStringLiteral("Reports/");
        dossier = addDossier(QStringLiteral("Bureau"));
        lease = addContract(dossier, QStringLiteral("Bail du local"), QStringLiteral("B-12"));
    }
    // What the menu shows when it opens.
    void openMenu() { emit find<QMenu>("Popup_Report")->aboutToShow(); }

    // Id of the dossier, used as Id_File when a test inserts rows.
    int dossier = 0;
    // Id of the contract, used as Id_Ref for its image pages.
    qint64 lease = 0;
};

} // namespace

// The scripted handler reads the first page of the sheet and closes the viewer. verifyAllShown
// fails the test if the viewer never opened.
TEST_F(MainWindowReportTest, TheSheetOfTheCurrentContractOpensInThePreview) {
    openWindow();
    EXPECT_EQ(find<QToolButton>("Btn_Report")->text(), QStringLiteral("Imprimer"));
    QString shown;
    m_modals.expect<ui::TFreeReportPrintViewer>([&](ui::TFreeReportPrintViewer& viewer) {
        shown = viewer.document().pageText(0);
        viewer.Btn_Close->click();
    });
    trigger("Popup_Report_Fich");
    m_modals.verifyAllShown();
    EXPECT_TRUE(shown.contains(QStringLiteral("Bail du local"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("B-12"))) << shown.toStdString();
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

// The images item is checked again on each aboutToShow. Adding a CONTRACTIMG row between two
// openings therefore enables it without reopening the window.
TEST_F(MainWindowReportTest, TheImagesItemFollowsTheContractsPagesEachTimeTheMenuOpens) {
    openWindow();
    openMenu();
    EXPECT_FALSE(enabled("Popup_Report_Contract_Img"));
    m_connection.execute(
        QStringLiteral("INSERT INTO CONTRACTIMG (Id_File, Id_Ref, Title) VALUES (%1, %2, 'Recto')")
            .arg(dossier)
            .arg(lease));
    openMenu();
    ASSERT_TRUE(enabled("Popup_Report_Contract_Img"));
    // The page's picture file is missing: the preview says so and offers nothing to print.
    m_modals.expect<ui::TPreviewImage>([](ui::TPreviewImage& preview) {
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Image du Contract (Recto)"));
        EXPECT_FALSE(preview.Btn_Print->isEnabled());
        preview.Btn_Close->click();
    });
    trigger("Popup_Report_Contract_Img");
    // Besides the preview, exactly one message is shown.
    EXPECT_EQ(m_dialogs.shown().size(), 1u);
}

// No people rows are inserted, so the only outcome checked is the single empty-list message.
TEST_F(MainWindowReportTest, ThePeopleListOfAnEmptyDirectoryOnlySaysSo) {
    openWindow();
    trigger("Popup_Report_People");
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].text, QStringLiteral("Il n'y a pas d'enregistrements dans cette liste."));
}
