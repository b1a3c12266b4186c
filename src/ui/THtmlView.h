#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QUrl>

class QLabel;
class QPrinter;
class QPushButton;
class QTextBrowser;

namespace ui {

// The viewer of the published pages: the page in a browser filling the window less 10 pixels each way,
// print and save buttons. A link "javascript:centerwindow(page, width, height, ...)" opens that page of
// the same folder in a pop-up viewer of that size, centred on the screen (without the buttons).
class THtmlView : public QDialog {
    Q_OBJECT
  public:
    THtmlView(const QString& caption, const QString& page, QWidget* parent = nullptr, bool popup = false);

    // Shows the page of that file, read as the pages are written (Windows-1252), its pictures and links
    // taken from its folder.
    void showPage(const QString& page);
    const QString& page() const { return m_page; }

    // Prints the page on that printer (ImprimerBtn: the default printer, without a dialog).
    void printTo(QPrinter& printer);
    // The pop-up viewers opened from this one and still open.
    QList<THtmlView*> popups() const;

    QWidget* TitleBar = nullptr;
    QLabel* Title = nullptr;
    QPushButton* SysMaxiBtn = nullptr;
    QTextBrowser* WebBrowser_Html = nullptr;
    QPushButton* ImprimerBtn = nullptr;
    QPushButton* HtmlBtn = nullptr;
    QPushButton* Btn_Close = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void followLink(const QUrl& link);
    void openPopup(const QString& page, int width, int height);
    void print();
    void save();
    void toggleMaximized();

    QString m_page;
    QList<QPointer<THtmlView>> m_popups;
};

// Opens the viewer modally on the published "index.htm" of the data folder.
void ShowHtmlPages(QWidget* parent, const QString& caption);

} // namespace ui
