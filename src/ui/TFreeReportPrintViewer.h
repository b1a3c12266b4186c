#pragma once

#include "publish/ReportCommands.h"
#include "publish/ReportDocument.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QToolButton;

namespace publish {
class Report;
}

namespace ui {

// The preview of a prepared report: its pages as the engine draws them, three zooms, page navigation,
// printing a page range with copies, and the template designer behind the access word.
class TFreeReportPrintViewer : public QDialog {
    Q_OBJECT
  public:
    TFreeReportPrintViewer(publish::Report& report, publish::ReportDocument document,
                           QWidget* parent = nullptr);

    // The word that, typed into Ed_Key, lets BitBtn1 open the designer.
    static const QString AccessWord;

    const publish::ReportDocument& document() const { return m_document; }
    int pageCount() const { return m_document.pageCount(); }
    int currentPage() const; // from 1

    void zoomWholePage();
    void zoomPageWidth();
    void zoomFull();
    void showPage(int page);
    // The system print dialog over pages 1 to the last; the window closes afterwards, printed or not.
    void print();
    void openDesigner();

    QLabel* Title = nullptr;
    QPrintPreviewWidget* Preview = nullptr;
    QToolButton* Btn_Size_OnePage = nullptr;
    QToolButton* Btn_Size_PageWidth = nullptr;
    QToolButton* Btn_Size_Full = nullptr;
    QToolButton* spbPreviewFirst = nullptr;
    QToolButton* spbPreviewPrior = nullptr;
    QToolButton* spbPreviewNext = nullptr;
    QToolButton* spbPreviewLast = nullptr;
    QToolButton* spbPreviewPrint = nullptr;
    QLabel* PageNumber = nullptr;
    QPushButton* Btn_Close = nullptr;
    QLineEdit* Ed_Key = nullptr;
    QPushButton* BitBtn1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void paintPages(QPrinter* printer);
    void updatePageNumber();

    publish::Report& m_report;
    publish::ReportDocument m_document;
};

// The program's way of showing a report: the preview window, modally, over the active window.
class ReportPreviewOutput : public publish::ReportOutput {
  public:
    void show(publish::Report& report, const publish::ReportDocument& document) override;
};

// The pages a confirmed print dialog asks for: all of them, its range, or the page shown for a selection.
struct PrintedPages {
    int from = 1;
    int to = 1;
    int copies = 1;
};
PrintedPages PrintedPagesOf(const QPrinter& printer, int currentPage, int pageCount);

} // namespace ui
