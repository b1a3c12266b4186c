// The pages and attached files of the contract in the main window: their commands through the buttons,
// the popup menus, the Delete key and double clicks, the dialogs they open and the enabling rules.
#include "MainWindowTestFixture.h"

#include "contracts/ContractFiles.h"
#include "ui/AttachmentDialogs.h"
#include "ui/TEnterDocument.h"
#include "ui/TPreviewImage.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

namespace {

using mainwindow::MainWindowFixture;

class MainWindowAttachmentsTest : public MainWindowFixture {
  protected:
    // Image settings get fixed values before any page is stored.
    void SetUp() override {
        MainWindowFixture::SetUp();
        base::settings().maxWidth = 1600;
        base::settings().jpegQuality = 90;
        m_dossier = addDossier(QStringLiteral("Bureau"));
        // The desktop opener is replaced by a recorder of paths. The previous opener is kept so
        // that TearDown can put it back.
        m_previousOpener = ui::SetDesktopOpener([this](const QString& path) { m_opened << path; });
    }
    void TearDown() override {
        ui::SetDesktopOpener(m_previousOpener);
        // The opened copies are read-only, so owner write permission is given back before each one
        // is removed.
        for (const QString& copy : m_opened) {
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(copy);
        }
        MainWindowFixture::TearDown();
    }

    void click(const char* button) {
        auto* found = find<QToolButton>(button);
        ASSERT_TRUE(found && found->isEnabled()) << button;
        found->click();
    }
    // The picture file a user would choose in the document dialog.
    QString pictureFile(const QString& name, int width, int height, QColor colour) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = m_temp.file(name);
        EXPECT_TRUE(picture.save(path));
        return path;
    }
    // An empty file name leaves the picture alone and only retitles the page.
    void expectDocument(const QString& file, const QString& title) {
        m_modals.expect<ui::TEnterDocument>([file, title](ui::TEnterDocument& dialog) {
            if (!file.isEmpty())
                dialog.loadImageFile(file);
            dialog.Ed_Title->setText(title);
            dialog.Btn_Ok->click();
        });
    }
    // The dialog is matched by object name, such as "OpenDlg_File" or "SaveDlg_File", rather than
    // by title.
    void expectFileDialog(const char* name, const QString& choice) {
        m_modals.expect<QFileDialog>([name, choice](QFileDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QLatin1String(name));
            dialog.selectFile(choice);
            QMetaObject::invokeMethod(&dialog, "accept");
        });
    }
    QStringList pageCaptions() {
        QStringList captions;
        QAbstractItemModel* model = find<QListView>("ListView_Document_Img")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            captions << model->index(row, 0).data().toString();
        return captions;
    }
    void selectPage(int row) {
        auto* list = find<QListView>("ListView_Document_Img");
        list->setCurrentIndex(list->model()->index(row, 0));
    }
    // Files stored under Data/Images in the temporary folder; each stored page adds one.
    QStringList storedImages() { return QDir(m_temp.file("Data/Images")).entryList(QDir::Files); }

    int m_dossier = -1;
    QStringList m_opened;
    ui::DesktopOpener m_previousOpener;
};

TEST_F(MainWindowAttachmentsTest, PagesAreAddedChangedViewedAndDeletedFromTheList) {
    const qint64 contract = addContract(m_dossier, QStringLiteral("Bail"));
    openWindow();
    find<QTabBar>("Tab_Img_File")->setCurrentIndex(0);
    EXPECT_TRUE(enabled("Btn_Document_Img_Add"));
    for (const char* name : {"Btn_Document_Img_Edit", "Btn_Document_Img_Delete", "Btn_Document_Img_Exe",
                             "Btn_Document_Img_Save", "Btn_Document_Img_Email", "Popup_Document_Img_Edit"})
        EXPECT_FALSE(enabled(name)) << name;

    expectDocument(pictureFile("recto.bmp", 1000, 2000, Qt::red), QStringLiteral("Recto"));
    click("Btn_Document_Img_Add");
    expectDocument(pictureFile("verso.bmp", 300, 200, Qt::blue), QStringLiteral("Verso"));
    trigger("Popup_Document_Img_Add");
    m_modals.verifyAllShown();
    // Two pages mean two CONTRACTIMG rows for the contract and two image files.
    EXPECT_EQ(pageCaptions(), (QStringList{"Recto", "Verso"}));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM CONTRACTIMG WHERE Id_Ref=%1").arg(contract)), 2);
    EXPECT_EQ(storedImages().size(), 2);

    // The commands of a page follow the selection; e-mail waits for the mail settings.
    selectPage(1);
    for (const char* name : {"Btn_Document_Img_Edit", "Btn_Document_Img_Delete", "Btn_Document_Img_Exe",
                             "Btn_Document_Img_Save", "Popup_Document_Img_Edit", "Popup_Document_Img_Delete"})
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_FALSE(enabled("Btn_Document_Img_Email"));
    EXPECT_FALSE(enabled("Popup_Document_Img_Email"));

    // A new title alone leaves the stored picture as it was.
    const QString verso = m_temp.file("Data/Images/") + storedImages().last();
    const QByteArray stored = testsupport::readFile(verso);
    expectDocument(QString(), QStringLiteral("Verso signé"));
    click("Btn_Document_Img_Edit");
    EXPECT_EQ(pageCaptions(), (QStringList{"Recto", "Verso signé"}));
    EXPECT_EQ(testsupport::readFile(verso), stored);

    // A double click shows the page in the preview of the contract's pages.
    m_modals.expect<ui::TPreviewImage>([](ui::TPreviewImage& viewer) {
        // The viewer gets row 1's 300×200 picture and can step through both of the contract's
        // pages.
        EXPECT_EQ(viewer.picture().size(), QSize(300, 200));
        EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Image du Contract (Verso signé)"));
        EXPECT_EQ(viewer.rowCount(), 2);
        viewer.reject();
    });
    auto* list = find<QListView>("ListView_Document_Img");
    emit list->doubleClicked(list->model()->index(1, 0));
    m_modals.verifyAllShown();

    // The Delete key asks first.
    m_dialogs.queueAnswer(false);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(pageCaptions().size(), 2);
    m_dialogs.queueAnswer(true);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(m_dialogs.texts(), (QStringList{"Confirmez-vous la suppression de cette image ?",
                                              "Confirmez-vous la suppression de cette image ?"}));
    EXPECT_EQ(pageCaptions(), QStringList{"Recto"});
    EXPECT_EQ(storedImages().size(), 1);
    // With the page deleted, the page commands go back to disabled.
    EXPECT_FALSE(enabled("Btn_Document_Img_Edit"));
}

TEST_F(MainWindowAttachmentsTest, FilesAreAttachedOpenedSavedAndDeletedFromTheGrid) {
    addContract(m_dossier, QStringLiteral("Bail"));
    openWindow();
    find<QTabBar>("Tab_Img_File")->setCurrentIndex(1);
    EXPECT_TRUE(enabled("Btn_Document_File_Add"));
    EXPECT_FALSE(enabled("Btn_Document_File_Exe"));
    // The Edit popup item is hidden on the file tab.
    EXPECT_FALSE(find<QAction>("Popup_Document_File_Edit")->isVisible());

    // The process id in the name keeps the copy path in OpenedCopiesFolder apart between test
    // processes.
    const QString name = QStringLiteral("devis-%1.xyz").arg(QCoreApplication::applicationPid());
    testsupport::writeFile(m_temp.file(name), QByteArray(2000, 'd'));
    expectFileDialog("OpenDlg_File", m_temp.file(name));
    click("Btn_Document_File_Add");
    auto* grid = find<QTableView>("Grid_Document_File");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    // The columns show the name, a type built from the extension ("XYZ file") and the size: 2000
    // bytes shows as "2 Ko".
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), name);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("XYZ file"));
    EXPECT_EQ(grid->model()->index(0, 3).data().toString(), QStringLiteral("2 Ko"));
    for (const char* name : {"Btn_Document_File_Delete", "Btn_Document_File_Exe", "Btn_Document_File_Save",
                             "Popup_Document_File_Exe"})
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_FALSE(enabled("Btn_Document_File_Email"));

    // A double click opens a read-only copy with the desktop's program.
    emit grid->doubleClicked(grid->model()->index(0, 1));
    // The opener receives the copy in OpenedCopiesFolder, not the stored file.
    ASSERT_EQ(m_opened, QStringList{contracts::OpenedCopiesFolder() + QLatin1Char('/') + name});
    EXPECT_EQ(testsupport::readFile(m_opened.first()), QByteArray(2000, 'd'));

    expectFileDialog("SaveDlg_File", m_temp.file("copie.xyz"));
    trigger("Popup_Document_File_Save");
    m_modals.verifyAllShown();
    EXPECT_EQ(testsupport::readFile(m_temp.file("copie.xyz")), QByteArray(2000, 'd'));

    m_dialogs.queueAnswer(true);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Confirmez-vous la suppression de ce fichier ?"});
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // Deleting the row also deletes the stored file under Data/Files.
    EXPECT_TRUE(QDir(m_temp.file("Data/Files")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(enabled("Btn_Document_File_Exe"));
}

TEST_F(MainWindowAttachmentsTest, WithoutAContractOnlyTheTabsCanBeUsed) {
    openWindow();
    EXPECT_TRUE(enabled("Tab_Img_File"));
    // With no contract, both lists and every Add command are disabled; only the tabs stay usable.
    for (const char* name : {"ListView_Document_Img", "Grid_Document_File", "Btn_Document_Img_Add",
                             "Btn_Document_File_Add", "Popup_Document_Img_Add", "Popup_Document_File_Add"})
        EXPECT_FALSE(enabled(name)) << name;
}

TEST_F(MainWindowAttachmentsTest, EachContractShowsItsOwnPagesAndFiles) {
    const qint64 first = addContract(m_dossier, QStringLiteral("A premier"));
    addContract(m_dossier, QStringLiteral("B second"));
    openWindow();
    // The page is added to the first contract only.
    contract().locateKey(first);
    expectDocument(pictureFile("page.bmp", 50, 50, Qt::green), QStringLiteral("Page du premier"));
    click("Btn_Document_Img_Add");
    EXPECT_EQ(pageCaptions(), QStringList{"Page du premier"});
    // last() moves to the second contract, which has no pages; going back to the first shows its
    // page again.
    contract().last();
    EXPECT_TRUE(pageCaptions().isEmpty());
    contract().locateKey(first);
    EXPECT_EQ(pageCaptions(), QStringList{"Page du premier"});
}

} // namespace
