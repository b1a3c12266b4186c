/*
 * Previews a prepared report document page by page and prints it. The preview widget asks
 * paintPages for every page of m_document each time it rebuilds. The navigation and zoom buttons
 * drive the widget, and updatePageNumber keeps the page label and arrow buttons in step. Printing
 * asks for a range, turns the printer's settings into pages and copies with PrintedPagesOf, then
 * closes the viewer. Typing AccessWord in the key box unlocks the designer, after which the report
 * is prepared again and the preview rebuilt.
 */
#include "ui/TFreeReportPrintViewer.h"

#include "publish/Report.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/PreviewToolBar.h"
#include "ui/TReportDesigner.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

// openDesigner compares the key box with this word exactly, case included.
const QString TFreeReportPrintViewer::AccessWord = QStringLiteral("ETAT");

TFreeReportPrintViewer::TFreeReportPrintViewer(publish::Report& report, publish::ReportDocument document,
                                               QWidget* parent)
    : QDialog(parent), m_report(report), m_document(std::move(document)) {
    setObjectName(QStringLiteral("FreeReportPrintViewer"));
    Title = new QLabel(QStringLiteral(" Prévisualisation du rapport"), this);
    Title->setObjectName(QStringLiteral("Title"));
    // mid(1) drops the leading space that the label carries for display.
    setWindowTitle(Title->text().mid(1));
    setSizeGripEnabled(true);
    setMinimumSize(401, 201);

    auto* bar = new PreviewToolBar(this);
    Btn_Size_OnePage =
        bar->addButton("Btn_Size_OnePage", QStringLiteral("Page entière"), QStringLiteral("Page entière"));
    Btn_Size_PageWidth =
        bar->addButton("Btn_Size_PageWidth", QStringLiteral("Largeur"), QStringLiteral("Largeur de la page"));
    Btn_Size_Full = bar->addButton("Btn_Size_Full", QStringLiteral("100 %"), QStringLiteral("Taille réelle"));
    spbPreviewFirst =
        bar->addButton("spbPreviewFirst", QStringLiteral("|<"), QStringLiteral("Première page"));
    spbPreviewPrior =
        bar->addButton("spbPreviewPrior", QStringLiteral("<"), QStringLiteral("Page précédente"));
    PageNumber = new QLabel(bar);
    PageNumber->setObjectName(QStringLiteral("PageNumber"));
    bar->addWidget(PageNumber);
    spbPreviewNext = bar->addButton("spbPreviewNext", QStringLiteral(">"), QStringLiteral("Page suivante"));
    spbPreviewLast = bar->addButton("spbPreviewLast", QStringLiteral(">|"), QStringLiteral("Dernière page"));
    spbPreviewPrint =
        bar->addButton("spbPreviewPrint", QStringLiteral("Imprimer"), QStringLiteral("Imprimer"));
    Btn_Close = bar->addCloseButton();

    Preview = new QPrintPreviewWidget(this);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    connect(Preview, &QPrintPreviewWidget::paintRequested, this, &TFreeReportPrintViewer::paintPages);
    connect(Preview, &QPrintPreviewWidget::previewChanged, this, &TFreeReportPrintViewer::updatePageNumber);

    auto* keyRow = new QWidget(this);
    Ed_Key = new QLineEdit(keyRow);
    Ed_Key->setObjectName(QStringLiteral("Ed_Key"));
    Ed_Key->setEchoMode(QLineEdit::Password);
    Ed_Key->setMaximumWidth(80);
    BitBtn1 = new QPushButton(QStringLiteral("Modèle"), keyRow);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* keyLayout = new QHBoxLayout(keyRow);
    keyLayout->setContentsMargins(4, 0, 4, 4);
    keyLayout->addStretch(1);
    keyLayout->addWidget(Ed_Key);
    keyLayout->addWidget(BitBtn1);

    bar->layOutWindow(Preview)->addWidget(keyRow);

    connect(Btn_Size_OnePage, &QToolButton::clicked, this, &TFreeReportPrintViewer::zoomWholePage);
    connect(Btn_Size_PageWidth, &QToolButton::clicked, this, &TFreeReportPrintViewer::zoomPageWidth);
    connect(Btn_Size_Full, &QToolButton::clicked, this, &TFreeReportPrintViewer::zoomFull);
    connect(spbPreviewFirst, &QToolButton::clicked, this, [this] { showPage(1); });
    connect(spbPreviewPrior, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(spbPreviewNext, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(spbPreviewLast, &QToolButton::clicked, this, [this] { showPage(pageCount()); });
    connect(spbPreviewPrint, &QToolButton::clicked, this, [this] { RunCommand([this] { print(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunCommand([this] { openDesigner(); }); });

    PrepareForm(this);
    ResizeWithinScreen(this, 900, 700);
    // Starts the first paintRequested, so the pages are painted before the dialog shows.
    Preview->updatePreview();
}

int TFreeReportPrintViewer::currentPage() const {
    return Preview->currentPage();
}

void TFreeReportPrintViewer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Fit-to-width is applied on every show, once the widget has its real size.
    zoomPageWidth();
}

void TFreeReportPrintViewer::zoomWholePage() {
    Preview->fitInView();
}

void TFreeReportPrintViewer::zoomPageWidth() {
    Preview->fitToWidth();
}

void TFreeReportPrintViewer::zoomFull() {
    Preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    Preview->setZoomFactor(1.0);
}

void TFreeReportPrintViewer::showPage(int page) {
    // The page is clamped into 1..pageCount, with an upper bound of at least 1; with 5 pages, 0
    // becomes 1 and 6 becomes 5, and with no pages the target is 1.
    Preview->setCurrentPage(std::clamp(page, 1, std::max(1, pageCount())));
    updatePageNumber();
}

void TFreeReportPrintViewer::paintPages(QPrinter* printer) {
    // The preview always paints every page; ranges and copies apply only to printing.
    m_document.paint(*printer, 1, m_document.pageCount());
}

void TFreeReportPrintViewer::updatePageNumber() {
    PageNumber->setText(QStringLiteral(" %1 / %2 ").arg(currentPage()).arg(pageCount()));
    spbPreviewFirst->setEnabled(currentPage() > 1);
    spbPreviewPrior->setEnabled(currentPage() > 1);
    spbPreviewNext->setEnabled(currentPage() < pageCount());
    spbPreviewLast->setEnabled(currentPage() < pageCount());
}

PrintedPages PrintedPagesOf(const QPrinter& printer, int currentPage, int pageCount) {
    // The default is all pages, and at least one copy even when the printer reports fewer.
    PrintedPages pages{1, pageCount, std::max(1, printer.copyCount())};
    switch (printer.printRange()) {
    // The range as entered in the print dialog, for example 2 to 4.
    case QPrinter::PageRange:
        pages.from = printer.fromPage();
        pages.to = printer.toPage();
        break;
    case QPrinter::Selection:
    // Selection and CurrentPage both print only the page on screen; on page 3 both give 3 to 3.
    case QPrinter::CurrentPage:
        pages.from = pages.to = currentPage;
        break;
    case QPrinter::AllPages:
        break;
    }
    return pages;
}

void TFreeReportPrintViewer::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_document.title);
    // The range is set on both printer and dialog, so the dialog opens showing the whole document
    // as the range.
    printer.setFromTo(1, pageCount());
    bool confirmed = false;
    {
        QPrintDialog dialog(&printer, this);
        dialog.setMinMax(1, pageCount());
        dialog.setFromTo(1, pageCount());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
        confirmed = ExecModal(dialog) == QDialog::Accepted;
    }
    if (confirmed) {
        const PrintedPages pages = PrintedPagesOf(printer, currentPage(), pageCount());
        // The copies are laid page by page by the engine, not left to the printer as well.
        printer.setCopyCount(1);
        m_document.paint(printer, pages.from, pages.to, pages.copies);
    }
    // The viewer closes after the print dialog whether or not printing was confirmed.
    reject();
}

void TFreeReportPrintViewer::openDesigner() {
    // Any other text, empty included, leaves the designer closed and shows no message.
    if (Ed_Key->text() != AccessWord)
        return;
    TReportDesigner designer(m_report, this);
    ExecModal(designer);
    // The document is rebuilt from the report however the designer closed, so changes made there
    // show in the preview and in later prints.
    m_document = m_report.prepare();
    Preview->updatePreview();
    updatePageNumber();
}

void ReportPreviewOutput::show(publish::Report& report, const publish::ReportDocument& document) {
    // The active window, which can be null, becomes the viewer's parent.
    QWidget* parent = QApplication::activeWindow();
    // The busy cursor of the command gives way to the ordinary one while the preview is open.
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::restoreOverrideCursor();
    {
        // The block scope destroys the viewer before the wait cursor is put back.
        TFreeReportPrintViewer viewer(report, document, parent);
        ExecModal(viewer);
    }
    // The wait cursor is set again only when one was removed above.
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

} // namespace ui
