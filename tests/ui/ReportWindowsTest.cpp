// The report preview and the image preview: what they show, their navigation and what they print.
#include "DialogTestFixture.h"

#include "app/DatabaseConfig.h"
#include "imaging/Bitmap.h"
#include "imaging/JpegIO.h"
#include "publish/ReportCommands.h"
#include "ui/TFreeReportPrintViewer.h"
#include "ui/TPreviewImage.h"
#include "ui/TReportDesigner.h"

#include <QAbstractPrintDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// The pages a PDF file declares, and how many of them lie wider than high.
struct PdfPages {
    int count = 0;
    int wide = 0;
};
PdfPages pdfPages(const QString& path) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)"));
    const QString text = QString::fromLatin1(testsupport::readFile(path));
    PdfPages pages;
    pages.count = int(text.count(page));
    for (auto match = box.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        pages.wide += found.captured(1).toDouble() > found.captured(2).toDouble() ? 1 : 0;
    }
    return pages;
}

// Plays the print dialog: the printer writes a PDF file, with the range and copies given.
std::function<void(QPrintDialog&)> printTo(const QString& pdf, QPrinter::PrintRange range, int from, int to,
                                           int copies) {
    return [=](QPrintDialog& dialog) {
        QPrinter* printer = dialog.printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPrintRange(range);
        printer->setFromTo(from, to);
        printer->setCopyCount(copies);
        // done() keeps the printer as set here; accept() would read the dialog's own fields back.
        dialog.done(QDialog::Accepted);
    };
}

class ReportWindows : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Pictures are stored below the database's folder: a temporary one, not the current folder.
        app::databaseConfig().databaseDir = m_temp.file(QStringLiteral("Data/"));
        m_module.reset();
        m_module = contracts::CreateMainDataModule(m_connection, app::databaseConfig().databaseDir);
        base::globals().reportsDir = testsupport::programDir() + QStringLiteral("Reports/");
        publish::SetReportOutput(&m_output);
    }
    void TearDown() override {
        publish::SetReportOutput(nullptr);
        DialogTest::TearDown();
    }
    // A stored page of the contract, as the pages tab stores it.
    qint64 addPage(qint64 contract, const QString& title, QSize size) {
        m_connection.execute(
            QStringLiteral("INSERT INTO CONTRACTIMG (Id_File, Id_Ref, Title) VALUES (3, %1, '%2')")
                .arg(contract)
                .arg(title));
        const qint64 id = m_connection.lastInsertId();
        QImage picture(size, imaging::WorkingFormat);
        picture.fill(Qt::darkGreen);
        QDir().mkpath(app::databaseConfig().databaseDir + QStringLiteral("Images"));
        imaging::SaveBitmapToJpegFile(picture, m_module->pageImagePath(id), 90);
        return id;
    }

    ui::ReportPreviewOutput m_output;
    ScriptedModals m_modals;
};

} // namespace

TEST_F(ReportWindows, ThePreviewPagesThroughTheReportAndPrintsTheRangeChosenWithItsCopies) {
    for (int i = 1; i <= 70; ++i)
        addContract(3, QStringLiteral("Contrat %1").arg(i));
    base::globals().currentDossierId = 3;
    const QString pdf = m_temp.file(QStringLiteral("imprimé.pdf"));
    m_modals.expect<ui::TFreeReportPrintViewer>([&](ui::TFreeReportPrintViewer& viewer) {
        EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Prévisualisation du rapport"));
        ASSERT_EQ(viewer.pageCount(), 3);
        EXPECT_EQ(viewer.currentPage(), 1);
        EXPECT_FALSE(viewer.spbPreviewPrior->isEnabled());
        viewer.spbPreviewNext->click();
        EXPECT_EQ(viewer.currentPage(), 2);
        viewer.spbPreviewLast->click();
        EXPECT_EQ(viewer.currentPage(), 3);
        EXPECT_FALSE(viewer.spbPreviewNext->isEnabled());
        viewer.spbPreviewFirst->click();
        EXPECT_EQ(viewer.currentPage(), 1);
        m_modals.expect<QPrintDialog>([&](QPrintDialog& dialog) {
            EXPECT_EQ(dialog.minPage(), 1);
            EXPECT_EQ(dialog.maxPage(), 3);
            EXPECT_EQ(dialog.toPage(), 3);
            printTo(pdf, QPrinter::PageRange, 2, 3, 2)(dialog);
        });
        viewer.spbPreviewPrint->click();
        EXPECT_FALSE(viewer.isVisible()); // closed once printed
    });
    publish::PrintContractList();
    m_modals.verifyAllShown();
    EXPECT_EQ(pdfPages(pdf).count, 4);
    EXPECT_EQ(pdfPages(pdf).wide, 4); // the list is laid out across the page
}

TEST_F(ReportWindows, CancellingThePrintDialogClosesThePreviewWithoutPrinting) {
    addContract(3, QStringLiteral("Seul"));
    base::globals().currentDossierId = 3;
    m_modals.expect<ui::TFreeReportPrintViewer>([&](ui::TFreeReportPrintViewer& viewer) {
        m_modals.reject<QPrintDialog>();
        viewer.spbPreviewPrint->click();
        EXPECT_FALSE(viewer.isVisible());
    });
    publish::PrintContractList();
}

TEST_F(ReportWindows, TheImagePreviewPrintsTheRangeOfPagesEachOnTheTemplateOfItsShape) {
    const qint64 contract = addContract(3, QStringLiteral("Bail"));
    addPage(contract, QStringLiteral("Un"), {200, 300});
    const qint64 second = addPage(contract, QStringLiteral("Deux"), {400, 300});
    addPage(contract, QStringLiteral("Trois"), {300, 400});
    addPage(contract, QStringLiteral("Quatre"), {300, 400});
    addPage(contract, QStringLiteral("Cinq"), {300, 400});
    const QString pdf = m_temp.file(QStringLiteral("pages.pdf"));
    m_modals.expect<ui::TPreviewImage>([&](ui::TPreviewImage& preview) {
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Image du Contract (Deux)"));
        EXPECT_EQ(preview.row(), 1);
        EXPECT_EQ(preview.picture().size(), QSize(400, 300));
        EXPECT_TRUE(preview.Btn_First->isEnabled());
        preview.Btn_Last->click();
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Image du Contract (Cinq)"));
        EXPECT_FALSE(preview.Btn_Next->isEnabled());
        EXPECT_TRUE(preview.Btn_Print->isEnabled());
        m_modals.expect<QPrintDialog>([&](QPrintDialog& dialog) {
            EXPECT_EQ(dialog.maxPage(), 5);
            EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
            EXPECT_EQ(dialog.printRange(), QAbstractPrintDialog::Selection);
            printTo(pdf, QPrinter::PageRange, 2, 3, 2)(dialog);
        });
        preview.Btn_Print->click();
        EXPECT_FALSE(preview.isVisible());
    });
    ui::ShowContractPages(nullptr, contract, second);
    m_modals.verifyAllShown();
    // The second and third pictures twice each; the second, wider than high, lies across its page.
    EXPECT_EQ(pdfPages(pdf).count, 4);
    EXPECT_EQ(pdfPages(pdf).wide, 2);
}

TEST_F(ReportWindows, AContractWithOnePageOffersNoNavigationNorSelectionRange) {
    const qint64 contract = addContract(3, QStringLiteral("Bail"));
    const qint64 page = addPage(contract, QStringLiteral("Unique"), {300, 200});
    const QString pdf = m_temp.file(QStringLiteral("une.pdf"));
    m_modals.expect<ui::TPreviewImage>([&](ui::TPreviewImage& preview) {
        for (QToolButton* button : {preview.Btn_First, preview.Btn_Prior, preview.Btn_Next, preview.Btn_Last})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        m_modals.expect<QPrintDialog>([&](QPrintDialog& dialog) {
            EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
            printTo(pdf, QPrinter::AllPages, 1, 1, 1)(dialog);
        });
        preview.Btn_Print->click();
    });
    ui::ShowContractPages(nullptr, contract, page);
    EXPECT_EQ(pdfPages(pdf).count, 1);
    EXPECT_EQ(pdfPages(pdf).wide, 1);
}

TEST_F(ReportWindows, AMissingPictureIsReportedAndCannotBePrinted) {
    const qint64 contract = addContract(3, QStringLiteral("Bail"));
    const qint64 page = addPage(contract, QStringLiteral("Effacée"), {300, 200});
    QFile::remove(m_module->pageImagePath(page));
    m_modals.expect<ui::TPreviewImage>([&](ui::TPreviewImage& preview) {
        EXPECT_TRUE(preview.picture().isNull());
        EXPECT_FALSE(preview.Btn_Print->isEnabled());
        EXPECT_FALSE(preview.Btn_Save->isEnabled());
        preview.reject();
    });
    ui::ShowContractPages(nullptr, contract, -1);
    ASSERT_FALSE(m_dialogs.shown().empty());
    EXPECT_EQ(m_dialogs.shown()[0].text,
              QStringLiteral("IMPOSSIBLE D'IMPRIMER L'IMAGE !\rLe fichier \"%1\" a sans doute été supprimé "
                             "manuellement et n'est plus accessible.")
                  .arg(m_module->pageImagePath(page)));
}

TEST_F(ReportWindows, TheDesignerBehindTheAccessWordChangesTheTemplateShownAndSavesIt) {
    // A copy of the shipped reports, so that saving writes nothing the build ships.
    const QString reports = m_temp.file(QStringLiteral("Reports/"));
    QDir().mkpath(reports);
    for (const char* name : {"list.frf", "list.rpt"})
        QFile::copy(base::globals().reportsDir + QLatin1String(name), reports + QLatin1String(name));
    base::globals().reportsDir = reports;
    addContract(3, QStringLiteral("Seul"));
    base::globals().currentDossierId = 3;
    m_modals.expect<ui::TFreeReportPrintViewer>([&](ui::TFreeReportPrintViewer& viewer) {
        // A wrong word opens nothing.
        viewer.Ed_Key->setText(QStringLiteral("etat"));
        viewer.BitBtn1->click();
        m_modals.expect<ui::TReportDesigner>([](ui::TReportDesigner& designer) {
            designer.selectRow(1); // the page header's first text
            EXPECT_EQ(designer.Ed_Text->text(), QStringLiteral("[REPORTTITLE]"));
            designer.Ed_Text->selectAll();
            QTest::keyClicks(designer.Ed_Text, QStringLiteral("Contrats du bureau"));
            designer.Btn_Save->click();
            designer.Btn_Close->click();
        });
        viewer.Ed_Key->setText(ui::TFreeReportPrintViewer::AccessWord);
        viewer.BitBtn1->click();
        EXPECT_TRUE(viewer.document().pageText(0).startsWith(QStringLiteral("Contrats du bureau")))
            << viewer.document().pageText(0).toStdString();
        viewer.Btn_Close->click();
    });
    publish::PrintContractList();
    m_modals.verifyAllShown();
    EXPECT_TRUE(QString::fromUtf8(testsupport::readFile(reports + QStringLiteral("list.frf")))
                    .contains(QStringLiteral("Contrats du bureau")));
}
