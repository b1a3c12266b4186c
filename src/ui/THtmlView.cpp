/*
 * Shows published HTML pages in a text browser and follows their links itself. The constructor
 * builds a custom title bar, the browser and the buttons, then loads the page. showPage records
 * the file in m_page, which followLink uses to resolve relative links and the pages' pop-up calls.
 * A pop-up is another THtmlView, made on the heap as this view's child and deleted on close;
 * m_popups holds it through QPointer, so popups() lists only those still alive.
 */
#include "ui/THtmlView.h"

#include "base/Globals.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "base/Win1252.h"
#include "publish/HtmlJob.h"
#include "ui/AttachmentDialogs.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSizeGrip>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ui {

namespace {

// This is the space around the browser and below the buttons; the outer layout has no margins, so
// the title bar reaches the window edges.
constexpr int Margin = 10;

// Auto-default is off, so no button becomes the default through focus and Enter presses none of
// them.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setAutoDefault(false);
    return made;
}

} // namespace

THtmlView::THtmlView(const QString& caption, const QString& page, QWidget* parent, bool popup)
    : QDialog(parent) {
    setObjectName(popup ? QStringLiteral("HtmlPopup") : QStringLiteral("HtmlView"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    TitleBar = new QWidget(this);
    TitleBar->setObjectName(QStringLiteral("TitleBar"));
    Title = new QLabel(caption, TitleBar);
    Title->setObjectName(QStringLiteral("Title"));
    SysMaxiBtn = button(TitleBar, "SysMaxiBtn", QStringLiteral("□"));
    SysMaxiBtn->setToolTip(QStringLiteral("Agrandir"));
    connect(SysMaxiBtn, &QPushButton::clicked, this, &THtmlView::toggleMaximized);
    auto* exit = button(TitleBar, "Exit", QStringLiteral("×"));
    exit->setToolTip(QStringLiteral("Quitter"));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* titleLayout = new QHBoxLayout(TitleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(Title, 1);
    titleLayout->addWidget(SysMaxiBtn);
    titleLayout->addWidget(exit);

    WebBrowser_Html = new QTextBrowser(this);
    WebBrowser_Html->setObjectName(QStringLiteral("WebBrowser_Html"));
    // Every link is followed here: the pages' pop-ups are scripts no text browser runs.
    WebBrowser_Html->setOpenLinks(false);
    connect(WebBrowser_Html, &QTextBrowser::anchorClicked, this, &THtmlView::followLink);

    ImprimerBtn = button(this, "ImprimerBtn", QStringLiteral("&Imprimer"));
    HtmlBtn = button(this, "HtmlBtn", QStringLiteral("&Enregistrer"));
    Btn_Close = button(this, "Btn_Close", QStringLiteral(" &Fermer"));
    connect(ImprimerBtn, &QPushButton::clicked, this, &THtmlView::print);
    connect(HtmlBtn, &QPushButton::clicked, this, &THtmlView::save);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(Margin, 0, Margin, Margin);
    buttons->addWidget(ImprimerBtn);
    buttons->addWidget(HtmlBtn);
    buttons->addStretch(1);
    buttons->addWidget(Btn_Close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TitleBar);
    auto* panel = new QVBoxLayout;
    panel->setContentsMargins(Margin, Margin, Margin, Margin);
    panel->addWidget(WebBrowser_Html);
    layout->addLayout(panel, 1);
    layout->addLayout(buttons);
    // A pop-up has no print, save or close buttons. It is made with new and shown without a modal
    // loop, so it deletes itself on close, after which the QPointer in the opener's m_popups reads
    // null.
    if (popup) {
        for (QPushButton* hidden : {ImprimerBtn, HtmlBtn, Btn_Close})
            hidden->hide();
        setAttribute(Qt::WA_DeleteOnClose);
    }
    // The grip sits outside every layout. resizeEvent finds it by this object name and moves it to
    // the bottom-right corner, so both names must match.
    auto* grip = new QSizeGrip(this);
    grip->setObjectName(QStringLiteral("RezisePad"));
    setMinimumSize(400, 200);
    resize(760, 560);
    PrepareForm(this);
    // The page is loaded last, once the browser exists; openPopup reads the document title
    // straight after construction.
    showPage(page);
}

// If the file cannot be opened, the text stays empty and the browser is cleared, yet m_page still
// takes the new path. The search path is the page's folder, so relative pictures resolve there.
void THtmlView::showPage(const QString& page) {
    m_page = page;
    QFile file(page);
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = base::win1252::decode(file.readAll());
    WebBrowser_Html->setSearchPaths({QFileInfo(page).absolutePath()});
    WebBrowser_Html->setHtml(text);
}

QList<THtmlView*> THtmlView::popups() const {
    QList<THtmlView*> open;
    for (const QPointer<THtmlView>& popup : m_popups)
        if (popup)
            open << popup.data();
    return open;
}

// Example: javascript:centerwindow("detail.htm", 500, 300, 1) captures detail.htm, 500 and 300;
// later arguments are ignored because the pattern is not anchored at its end. A name with a slash
// or backslash, or any other javascript link, does nothing. A relative link replaces the page in
// this viewer, resolved against m_page's folder; any other link goes to the desktop's handler.
void THtmlView::followLink(const QUrl& link) {
    if (link.scheme() == QLatin1String("javascript")) {
        static const QRegularExpression call(
            QStringLiteral("^centerwindow\\(\\s*\"([^\"]+)\"\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)"));
        const QRegularExpressionMatch match = call.match(link.path(QUrl::FullyDecoded));
        // Only pages of the same folder are opened: a page name never leads elsewhere.
        const QString name = match.captured(1);
        if (match.hasMatch() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')))
            openPopup(QFileInfo(m_page).absolutePath() + QLatin1Char('/') + name, match.captured(2).toInt(),
                      match.captured(3).toInt());
        return;
    }
    if (link.isRelative()) {
        showPage(QFileInfo(m_page).absolutePath() + QLatin1Char('/') + link.path());
        return;
    }
    QDesktopServices::openUrl(link);
}

// Width and height are raised to the constructor's 400 × 200 minimum. The pop-up is centred on the
// available area of this viewer's screen, using its size after the resize.
void THtmlView::openPopup(const QString& page, int width, int height) {
    auto* popup = new THtmlView(QString(), page, this, true);
    popup->setWindowTitle(popup->WebBrowser_Html->documentTitle());
    popup->resize(qMax(width, 400), qMax(height, 200));
    if (const QScreen* screen = this->screen())
        popup->move(screen->availableGeometry().center() - popup->rect().center());
    m_popups << popup;
    popup->show();
    // The keys go to the page just opened: Escape closes it, not the list behind it.
    popup->activateWindow();
}

void THtmlView::printTo(QPrinter& printer) {
    WebBrowser_Html->print(&printer);
}

// Prints straight to the default printer with its own settings. With no printer installed, a
// warning is shown and nothing is printed.
void THtmlView::print() {
    if (QPrinterInfo::defaultPrinter().isNull()) {
        base::dialogs().message(
            base::MessageKind::Warning,
            QStringLiteral("Aucune imprimante n'est installée : la page ne peut être imprimée."));
        return;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter());
    printTo(printer);
}

// The proposed path is index.htm in the data folder, and an empty answer means the dialog was
// cancelled. The pages saved come from the data folder's HTML temp folder; a failure names the
// chosen file's folder.
void THtmlView::save() {
    const QString target = AskSavePath(this, QStringLiteral("SaveDialog_Html"),
                                       {base::GetText(QStringLiteral("HtmlView"), QStringLiteral("String1"),
                                                      QStringLiteral("Enregistrer la page html sous ...")),
                                        QStringLiteral("Page web|*.htm;*.html"), QStringLiteral("htm"),
                                        base::globals().dataDir + QStringLiteral("index.htm")});
    if (target.isEmpty())
        return;
    if (!publish::SaveHtmlPages(publish::HtmlTempDir(base::globals().dataDir), target))
        base::dialogs().message(
            base::MessageKind::Warning,
            QStringLiteral("Les pages html n'ont pas toutes pu être enregistrées dans « %1 ».")
                .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath())));
}

void THtmlView::toggleMaximized() {
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

// The base handler runs first, so width() and height() are already the new size when the grip is
// placed.
void THtmlView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (auto* grip = findChild<QSizeGrip*>(QStringLiteral("RezisePad")))
        grip->move(width() - grip->width(), height() - grip->height());
}

// The viewer is modal and on the stack, so pop-ups opened from it are its children and are deleted
// with it.
void ShowHtmlPages(QWidget* parent, const QString& caption) {
    THtmlView view(caption, publish::HtmlTempDir(base::globals().dataDir) + QStringLiteral("index.htm"),
                   parent);
    ExecModal(view);
}

} // namespace ui
