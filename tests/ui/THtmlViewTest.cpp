// The Html menu of the main window and the viewer of the pages it writes: the sheet, the lists, the pop-up
// pages behind their links, saving and printing.
#include "MainWindowTestFixture.h"

#include "search/TSearchCriteria.h"
#include "ui/THtmlView.h"
#include "ui/TSearchEngine.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

namespace {

using mainwindow::MainWindowFixture;

// Opens the main window with dossier "Bureau" and two contracts. The lease's title holds angle
// brackets, so the tests check that the title comes out as text rather than markup. The global
// search criteria are cleared both before and after each test, because the partial list reads
// them.
class THtmlViewTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        search::searchCriteria().clear();
        m_dossier = addDossier(QStringLiteral("Bureau"));
        m_lease = addContract(m_dossier, QStringLiteral("Bail <commercial>"), QStringLiteral("B-1"));
        m_insurance = addContract(m_dossier, QStringLiteral("Assurance"), QStringLiteral("A-2"));
    }
    void TearDown() override {
        search::searchCriteria().clear();
        MainWindowFixture::TearDown();
    }
    // The folder under the test's temp path where the Html menu writes its pages.
    QString tempDir() const { return m_temp.path() + QStringLiteral("Html/Temp/"); }

    // The link of the text shown in the viewer's page.
    static QString linkOf(const QTextBrowser& browser, const QString& text) {
        // find returns a null cursor when the text is absent, and the function then returns an
        // empty link. Otherwise the anchor of the found text's character format is the link.
        QTextCursor found = browser.document()->find(text);
        return found.isNull() ? QString() : found.charFormat().anchorHref();
    }

    // What the viewer showed when it opened, before it is closed.
    struct Shown {
        QString caption;
        QString text;
    };
    // Registers the viewer as the next expected modal. The callback copies the caption and plain
    // text, runs the optional extra steps, then clicks Close so the modal call can return. shown
    // is captured by reference, so it must outlive the trigger that opens the viewer.
    void expectViewer(Shown& shown, const std::function<void(ui::THtmlView&)>& more = {}) {
        m_modals.expect<ui::THtmlView>([&shown, more](ui::THtmlView& view) {
            shown.caption = view.windowTitle();
            shown.text = view.WebBrowser_Html->toPlainText();
            if (more)
                more(view);
            view.Btn_Close->click();
        });
    }

    int m_dossier = -1;
    qint64 m_lease = -1;
    qint64 m_insurance = -1;
};

TEST_F(THtmlViewTest, TheSheetOfTheCurrentContractIsShownDecodedAndItsPicturesFound) {
    openWindow();
    EXPECT_TRUE(enabled("Btn_Html"));
    // A person with Id_File -1 is linked to the lease through L_PEOPLE. The sheet should then list
    // the name and serve the picture people<id>.jpg.
    m_connection.executeNative(QStringLiteral("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, 'Zoé')"));
    const qint64 person = m_connection.lastInsertId();
    m_connection.executeNative(
        QStringLiteral("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People) VALUES (-1, %1, %2)")
            .arg(m_lease)
            .arg(person));
    QByteArray picture;
    Shown shown;
    expectViewer(shown, [&picture, person](ui::THtmlView& view) {
        // The image is requested through the browser by its relative URL, the same way the page's
        // own reference to the picture is resolved.
        picture =
            view.WebBrowser_Html
                ->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("people%1.jpg").arg(person)))
                .toByteArray();
    });
    // trigger opens the viewer, and the callback runs while the viewer is shown, before trigger
    // returns.
    trigger("Popup_Html_Fich");

    EXPECT_EQ(shown.caption, QStringLiteral("Fiche d'un Contrat"));
    EXPECT_TRUE(shown.text.contains(QStringLiteral("Bail <commercial>"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("Zoé")));
    EXPECT_TRUE(shown.text.contains(QStringLiteral("Désignation")));
    EXPECT_FALSE(picture.isEmpty());
    // The sheet is written to disk as index.htm in the temp folder before it is shown.
    EXPECT_TRUE(QFileInfo::exists(tempDir() + QStringLiteral("index.htm")));
    // No message box may appear; the joined texts are printed if one does.
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

TEST_F(THtmlViewTest, TheListOpensEachSheetInAPopUpAndIsSavedWithItsPages) {
    openWindow();
    // The copy folder is created first, since the save dialog only picks a file name inside it.
    const QString target = m_temp.file(QStringLiteral("copie/contrats.htm"));
    QDir().mkpath(m_temp.file(QStringLiteral("copie")));
    QString popupPage;
    QString popupText;
    QSize popupSize;
    Shown shown;
    expectViewer(shown, [&](ui::THtmlView& view) {
        // The first ">>" link is the lease's own. It is a javascript:centerwindow(...) URL, and
        // emitting anchorClicked with it opens a pop-up viewer instead of navigating.
        const QString link = linkOf(*view.WebBrowser_Html, QStringLiteral(">>"));
        ASSERT_TRUE(link.startsWith(QStringLiteral("javascript:centerwindow("))) << link.toStdString();
        emit view.WebBrowser_Html->anchorClicked(QUrl(link));
        ASSERT_EQ(view.popups().size(), 1);
        popupPage = QFileInfo(view.popups()[0]->page()).fileName();
        popupText = view.popups()[0]->WebBrowser_Html->toPlainText();
        popupSize = view.popups()[0]->size();
        // HtmlBtn opens the save dialog that the expectation below answers.
        view.HtmlBtn->click();
    });
    m_modals.expect<QFileDialog>([target](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enregistrer la page html sous ..."));
        dialog.selectFile(target);
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    trigger("Popup_Html_List_Full");

    EXPECT_EQ(shown.caption, QStringLiteral("Liste"));
    EXPECT_TRUE(shown.text.contains(QStringLiteral("Assurance")) &&
                shown.text.contains(QStringLiteral("B-1")));
    EXPECT_EQ(popupPage, QStringLiteral("fich%1.htm").arg(m_lease));
    EXPECT_TRUE(popupText.contains(QStringLiteral("Bail <commercial>")));
    // The pop-up opens at 700x500.
    EXPECT_EQ(popupSize, QSize(700, 500));
    // Saving writes the list together with the sheet page of each contract into the chosen folder.
    for (const QString& name : {QStringLiteral("contrats.htm"), QStringLiteral("fich%1.htm").arg(m_lease),
                                QStringLiteral("fich%1.htm").arg(m_insurance)})
        EXPECT_TRUE(QFileInfo::exists(m_temp.file(QStringLiteral("copie/") + name))) << name.toStdString();
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

TEST_F(THtmlViewTest, ThePartialListFollowsTheSelectionAndACancelledSelectionWritesNothing) {
    openWindow();
    // Cancelling the search screen writes no page and opens no viewer.
    m_modals.expect<ui::TSearchEngine>([](ui::TSearchEngine& screen) { screen.Btn_Cancel->click(); });
    trigger("Popup_Html_List_Partial");
    EXPECT_FALSE(QFileInfo::exists(tempDir() + QStringLiteral("index.htm")));

    // The criterion keeps titles matching "Ass%", so only "Assurance" remains in the partial list.
    ASSERT_TRUE(search::searchCriteria().appendRow(QStringLiteral("Désignation"), QStringLiteral("Ass%"),
                                                   QStringLiteral("="), QStringLiteral("ET")));
    m_modals.expect<ui::TSearchEngine>([](ui::TSearchEngine& screen) { screen.Btn_Ok->click(); });
    Shown shown;
    expectViewer(shown);
    trigger("Popup_Html_List_Partial");
    EXPECT_TRUE(shown.text.contains(QStringLiteral("Assurance")));
    EXPECT_FALSE(shown.text.contains(QStringLiteral("Bail")));
}

TEST_F(THtmlViewTest, ThePartyListsHaveTheirCaptionsAndTheMenuNeedsAnOpenDossier) {
    openWindow();
    m_connection.executeNative(QStringLiteral("INSERT INTO COMPANY (Id_File, Title) VALUES (-1, 'Acme')"));
    Shown people;
    Shown companies;
    // The two viewer expectations are used in the order the two triggers open them.
    expectViewer(people);
    expectViewer(companies);
    trigger("Popup_Html_People");
    trigger("Popup_Html_Company");
    EXPECT_EQ(people.caption, QStringLiteral("Liste des personnes physiques"));
    EXPECT_EQ(companies.caption, QStringLiteral("Liste des personnes morales"));
    EXPECT_TRUE(companies.text.contains(QStringLiteral("Acme")));

    // Once the dossier is closed, the Html button and the whole Html menu are disabled.
    trigger("Popup_File_Close");
    EXPECT_FALSE(enabled("Btn_Html"));
    EXPECT_FALSE(find<QMenu>("Popup_Html")->menuAction()->isEnabled());
}

TEST_F(THtmlViewTest, ThePageIsPrintedThroughQtsPrinting) {
    // The single byte \x80 must be shown as €, so the file is not read as UTF-8.
    testsupport::writeFile(tempDir() + QStringLiteral("index.htm"),
                           "<html><head><title>T</title></head><body>Montant : 12 \x80</body></html>\r\n");
    // The viewer can be built directly from a caption and a page path, without the main window.
    ui::THtmlView view(QStringLiteral(" Liste"), tempDir() + QStringLiteral("index.htm"));
    EXPECT_EQ(view.WebBrowser_Html->toPlainText().trimmed(), QStringLiteral("Montant : 12 €"));
    EXPECT_EQ(view.minimumSize(), QSize(400, 200));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_temp.file(QStringLiteral("page.pdf")));
    view.printTo(printer);
    // The printed file must start with the PDF header.
    EXPECT_TRUE(testsupport::readFile(m_temp.file(QStringLiteral("page.pdf"))).startsWith("%PDF"));
}

} // namespace
