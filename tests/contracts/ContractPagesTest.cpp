/*
 * Checks the pages of a contract. AddPage stores the picture shrunk as Data/Images/Doc<id>.jpg,
 * stores a 165×165 thumbnail in CONTRACTIMG.ImgMini and returns a PageItem, and LoadPages lists a
 * contract's pages. ChangePage updates the title, plus the picture and thumbnail only when a
 * picture is given. DeletePage asks first, and SavePageAs copies the stored JPEG. The fixture sets
 * maxWidth to 800 and JPEG quality to 90, installs the scripted dialogs, and creates a dossier
 * with one contract.
 */
#include "contracts/ContractPages.h"

#include "ContractsFixture.h"
#include "base/AppError.h"
#include "base/UserDialogs.h"
#include "contracts/Dossiers.h"
#include "imaging/Bitmap.h"

#include <QDir>
#include <QFileInfo>

namespace {

class ContractPagesTest : public ContractsFixture {
  protected:
    void SetUp() override {
        ContractsFixture::SetUp();
        base::settings().maxWidth = 800;
        base::settings().jpegQuality = 90;
        // The global dialogs pointer is set here and cleared in TearDown, so it never outlives the
        // member it points to.
        base::setDialogs(&dialogs);
        dossier = contracts::AddDossier(*module, QStringLiteral("Pages"), QString());
        contract =
            insert(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title) VALUES (%1, 'Bail')").arg(dossier));
    }
    void TearDown() override {
        base::setDialogs(nullptr);
        ContractsFixture::TearDown();
    }

    // A solid fill in RGB32 lets the pixel checks compare exact colours.
    static QImage picture(int width, int height, QColor colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    QString imagesDir() const { return folder.path() + QStringLiteral("Data/Images/"); }
    QStringList storedFiles() const { return QDir(imagesDir()).entryList(QDir::Files | QDir::Hidden); }
    // Returns the raw thumbnail bytes, or empty if the row is missing.
    QByteArray thumbnailBlob(qint64 id) {
        db::SqliteStatement row =
            connection().prepareNative(QStringLiteral("SELECT ImgMini FROM CONTRACTIMG WHERE Id=?"));
        row.bindInt(1, id);
        return row.step() ? row.value(0).toByteArray() : QByteArray();
    }

    base::ScriptedDialogs dialogs;
    int dossier = -1;
    qint64 contract = -1;
};

// The 1000×2000 picture is shrunk by its longer side to 800, a factor of 0.4, so it is stored as
// 400×800.
TEST_F(ContractPagesTest, AnAddedPageIsStoredShrunkWithItsThumbnailAndListed) {
    const contracts::PageItem added = contracts::AddPage(
        *module, dossier, contract, picture(1000, 2000, Qt::red), QStringLiteral("Page 1"));
    EXPECT_EQ(storedFiles(), QStringList{QStringLiteral("Doc%1.jpg").arg(added.id)});
    const QImage stored(imagesDir() + QStringLiteral("Doc%1.jpg").arg(added.id));
    EXPECT_EQ(stored.size(), QSize(400, 800));
    EXPECT_EQ(column(QStringLiteral("SELECT Id_File & '/' & Id_Ref & '/' & Title FROM CONTRACTIMG")),
              QStringList{QStringLiteral("%1/%2/Page 1").arg(dossier).arg(contract)});

    // 1000 x 2000 in 165 x 165: 82 x 165 drawn at left 41 on white.
    const QImage thumbnail = imaging::ToWorkingFormat(added.thumbnail);
    ASSERT_EQ(thumbnail.size(), QSize(165, 165));
    EXPECT_EQ(thumbnail.pixelColor(40, 80), QColor(Qt::white));
    EXPECT_EQ(thumbnail.pixelColor(41, 80), QColor(Qt::red));
    EXPECT_EQ(thumbnail.pixelColor(122, 80), QColor(Qt::red));
    EXPECT_EQ(thumbnail.pixelColor(123, 80), QColor(Qt::white));

    const contracts::PageItem second =
        contracts::AddPage(*module, dossier, contract, picture(50, 50, Qt::blue), QStringLiteral("Page 2"));
    // Pages come back in the order they were added, with the same thumbnail that AddPage returned.
    // An unknown contract id gives an empty list.
    const QList<contracts::PageItem> pages = contracts::LoadPages(*module, contract);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].id, added.id);
    EXPECT_EQ(pages[0].title, QStringLiteral("Page 1"));
    EXPECT_EQ(pages[0].thumbnail, added.thumbnail);
    EXPECT_EQ(pages[1].id, second.id);
    EXPECT_TRUE(contracts::LoadPages(*module, -1).isEmpty());
}

TEST_F(ContractPagesTest, ChangingOnlyTheTitleRewritesNeitherThePictureNorTheThumbnail) {
    const contracts::PageItem page =
        contracts::AddPage(*module, dossier, contract, picture(300, 200, Qt::green), QStringLiteral("Avant"));
    const QString file = imagesDir() + QStringLiteral("Doc%1.jpg").arg(page.id);
    const QByteArray bytes = testsupport::readFile(file);
    const QDateTime written = QFileInfo(file).lastModified();
    const QByteArray blob = thumbnailBlob(page.id);

    // A null picture changes only the title: the file bytes, the modification time and the
    // thumbnail blob stay the same.
    const contracts::PageItem renamed =
        contracts::ChangePage(*module, page.id, QStringLiteral("Après"), QImage());
    EXPECT_EQ(renamed.title, QStringLiteral("Après"));
    EXPECT_EQ(contracts::PageTitle(*module, page.id), QStringLiteral("Après"));
    EXPECT_EQ(testsupport::readFile(file), bytes);
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
    EXPECT_EQ(thumbnailBlob(page.id), blob);

    // 200×300 fits under the limit and is stored at that size. The thumbnail is rebuilt, and its
    // centre pixel (82, 82) is blue.
    const contracts::PageItem redrawn =
        contracts::ChangePage(*module, page.id, QStringLiteral("Tournée"), picture(200, 300, Qt::blue));
    EXPECT_EQ(QImage(file).size(), QSize(200, 300));
    EXPECT_NE(thumbnailBlob(page.id), blob);
    EXPECT_EQ(imaging::ToWorkingFormat(redrawn.thumbnail).pixelColor(82, 82), QColor(Qt::blue));
    EXPECT_EQ(contracts::LoadPagePicture(*module, page.id).size(), QSize(200, 300));
}

TEST_F(ContractPagesTest, APageWhosePictureCannotBeStoredLeavesNoRowAndChangesNothing) {
    const contracts::PageItem kept = contracts::AddPage(
        *module, dossier, contract, picture(100, 100, Qt::green), QStringLiteral("Gardée"));
    const QString file = imagesDir() + QStringLiteral("Doc%1.jpg").arg(kept.id);
    const QByteArray bytes = testsupport::readFile(file);
    // The pictures' folder cannot be written to.
    QDir(imagesDir()).removeRecursively();
    testsupport::writeFile(folder.path() + QStringLiteral("Data/Images"), "not a folder");

    // With Data/Images replaced by a plain file, AddPage throws and adds no row.
    EXPECT_THROW(
        contracts::AddPage(*module, dossier, contract, picture(100, 100, Qt::red), QStringLiteral("Perdue")),
        base::AppError);
    EXPECT_EQ(column(QStringLiteral("SELECT Title FROM CONTRACTIMG")), QStringList{"Gardée"});
    // ChangePage throws, and the new title is not saved either. The ContractImg dataset is left
    // closed.
    EXPECT_THROW(
        contracts::ChangePage(*module, kept.id, QStringLiteral("Nouveau titre"), picture(10, 10, Qt::red)),
        base::AppError);
    EXPECT_EQ(column(QStringLiteral("SELECT Title FROM CONTRACTIMG")), QStringList{"Gardée"});
    EXPECT_FALSE(module->ContractImg.isOpen());

    // After the folder and the kept file are restored, the kept page still loads.
    QFile::remove(folder.path() + QStringLiteral("Data/Images"));
    QDir().mkpath(imagesDir());
    testsupport::writeFile(file, bytes);
    EXPECT_EQ(contracts::LoadPages(*module, contract).size(), 1);
    // Nothing was left in the temporary folder either.
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({QStringLiteral("contrats-page-*")}).isEmpty());
}

// Declining returns false after one question and keeps the file. Accepting removes both the row
// and the JPEG.
TEST_F(ContractPagesTest, DeletingAPageAsksFirstThenTakesItsPicture) {
    const contracts::PageItem page =
        contracts::AddPage(*module, dossier, contract, picture(100, 100, Qt::green), QStringLiteral("Page"));
    dialogs.queueAnswer(false);
    EXPECT_FALSE(contracts::DeletePage(*module, page.id));
    EXPECT_EQ(dialogs.texts(), QStringList{"Confirmez-vous la suppression de cette image ?"});
    EXPECT_EQ(storedFiles().size(), 1);

    dialogs.queueAnswer(true);
    EXPECT_TRUE(contracts::DeletePage(*module, page.id));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM CONTRACTIMG")), 0);
    EXPECT_TRUE(storedFiles().isEmpty());
}

// "/" and "?" in the caption become "_" in the suggested name. The copy is byte for byte the
// stored JPEG.
TEST_F(ContractPagesTest, APageIsSavedElsewhereUnderItsCaptionMadeSafe) {
    const contracts::PageItem page = contracts::AddPage(
        *module, dossier, contract, picture(100, 100, Qt::green), QStringLiteral("Bail / 2026?"));
    QString suggested;
    contracts::SavePageAs(*module, page.id, page.title, [&](const imaging::SaveImageRequest& request) {
        suggested = request.suggestedName;
        return folder.path() + QStringLiteral("copie.jpg");
    });
    EXPECT_EQ(suggested, QStringLiteral("Bail _ 2026_"));
    EXPECT_EQ(testsupport::readFile(folder.path() + QStringLiteral("copie.jpg")),
              testsupport::readFile(imagesDir() + QStringLiteral("Doc%1.jpg").arg(page.id)));
}

} // namespace
