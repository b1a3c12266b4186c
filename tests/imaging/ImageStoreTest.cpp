/*
 * Exercises StoreImageAndThumbnail, ClearStoredImage, DeleteImageFile, SaveImageCopyAs and
 * SafeFileName. It works on a copy of the shipped contract database held in a temporary data
 * folder. The fixture appends and posts one CONTRACTIMG row with Id_Ref 7. Each store writes a
 * JPEG to target and a 165 x 165 BMP thumbnail into that row's ImgMini column. The global settings
 * are saved in SetUp and assigned back in TearDown, because some tests lower maxWidth.
 */
#include "imaging/ImageStore.h"

#include "base/AppError.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "base/UserDialogs.h"
#include "db/Dataset.h"
#include "db/engine/SqliteConnection.h"
#include "imaging/JpegIO.h"
#include "imaging/PictureSamples.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <turbojpeg.h>

using namespace imagingtest;

namespace {

// A contract page row of a real database, in a temporary data folder.
class ImageStore : public ::testing::Test {
  protected:
    void SetUp() override {
        // Sets the global data folder to the temporary folder, which is the root under which the
        // database and target both lie.
        base::globals().dataDir = folder.path();
        const QString databaseFile = folder.file(QStringLiteral("Data/Access/CONTRACT.MDB"));
        testsupport::copyShippedDatabase(databaseFile);
        connection.open(databaseFile);
        // Copied before any test changes maxWidth, so TearDown can put every setting back.
        savedSettings = base::settings();
        pages.open();
        // The posted row leaves the dataset browsing a current row, which the store then edits.
        pages.append();
        pages.setValue(QStringLiteral("Id_Ref"), 7);
        pages.setValue(QStringLiteral("Title"), QStringLiteral("Page"));
        pages.post();
    }
    void TearDown() override { base::settings() = savedSettings; }

    void store(const QString& source) {
        // The thumbnail column is named IMGMINI here while the reads use ImgMini, so the tests
        // rely on column names matching regardless of case.
        imaging::StoreImageAndThumbnail(pages, QStringLiteral("IMGMINI"), target, source, 165, 165);
    }
    QImage storedThumbnail() {
        // The thumbnail column holds BMP bytes. They are decoded and converted so that pixelAt's
        // three-byte layout applies.
        return imaging::ToWorkingFormat(
            QImage::fromData(pages.value(QStringLiteral("ImgMini")).toByteArray(), "BMP"));
    }
    // Returns the AppError text, or an empty string when the store succeeds.
    QString errorOfStore(const QString& source) {
        try {
            store(source);
        } catch (const base::AppError& error) {
            return error.text();
        }
        return {};
    }

    testsupport::TempFolder folder;
    db::SqliteConnection connection;
    // Members are built in declaration order, so folder exists before target uses it and
    // connection exists before pages takes it.
    db::Dataset pages{connection,
                      QStringLiteral("Pages"),
                      {QStringLiteral("SELECT * FROM CONTRACTIMG"), QStringLiteral("WHERE Id_Ref=7"),
                       QStringLiteral("ORDER BY Id")}};
    base::Settings savedSettings;
    QString target = folder.file(QStringLiteral("Data/Images/Doc1.jpg"));
};

// Reads only the JPEG header with turbojpeg. If that read fails, the width and height stay 0.
QSize jpegSize(const QString& file) {
    const QByteArray jpeg = testsupport::readFile(file);
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    tjhandle handle = tjInitDecompress();
    tjDecompressHeader3(handle, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                        static_cast<unsigned long>(jpeg.size()), &width, &height, &subsampling, &colourSpace);
    tjDestroy(handle);
    return {width, height};
}

} // namespace

TEST_F(ImageStore, ABitmapIsShrunkToMaxWidthAndItsThumbnailCentredOnWhite) {
    // 1000 x 2000 is fitted within 500 x 500, so it scales by a quarter to 250 x 500.
    base::settings().maxWidth = 500;
    const QString source = folder.file(QStringLiteral("tmp.bmp"));
    ASSERT_TRUE(flat(1000, 2000, {10, 200, 30}).save(source, "BMP"));
    store(source);

    EXPECT_EQ(jpegSize(target), QSize(250, 500));
    // The store posts its edits, leaving the dataset in Browse state.
    EXPECT_EQ(pages.state(), db::Dataset::State::Browse);
    const QByteArray bmp = pages.value(QStringLiteral("ImgMini")).toByteArray();
    ASSERT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(int(uchar(bmp[28])), 24);
    // 1000 x 2000 in 165 x 165: 82 x 165 at left 41, top 0.
    const QImage thumbnail = storedThumbnail();
    ASSERT_EQ(thumbnail.size(), QSize(165, 165));
    const Pixel white{255, 255, 255}, colour{10, 200, 30};
    // Column 40 lies just left of the picture. The picture runs from column 41 to column 122, so
    // column 123 is white again.
    EXPECT_EQ(pixelAt(thumbnail, 40, 0), white);
    EXPECT_EQ(pixelAt(thumbnail, 41, 0), colour);
    EXPECT_EQ(pixelAt(thumbnail, 122, 164), colour);
    EXPECT_EQ(pixelAt(thumbnail, 123, 164), white);
}

TEST_F(ImageStore, ASmallPictureIsNotEnlargedInItsThumbnail) {
    const QString source = folder.file(QStringLiteral("small.png"));
    ASSERT_TRUE(flat(100, 50, {1, 2, 3}).save(source, "PNG"));
    store(source);
    // A picture below the limit keeps its own 100 x 50 in the JPEG.
    EXPECT_EQ(jpegSize(target), QSize(100, 50));
    const QImage thumbnail = storedThumbnail();
    // Centred at left 32 and top 57, the picture covers columns 32 to 131 and rows 57 to 106.
    EXPECT_EQ(pixelAt(thumbnail, 31, 57), (Pixel{255, 255, 255}));
    EXPECT_EQ(pixelAt(thumbnail, 32, 57), (Pixel{1, 2, 3}));
    EXPECT_EQ(pixelAt(thumbnail, 131, 106), (Pixel{1, 2, 3}));
    EXPECT_EQ(pixelAt(thumbnail, 132, 107), (Pixel{255, 255, 255}));
}

TEST_F(ImageStore, AJpegIsCopiedByteForByteWhateverItsSize) {
    // The limit of 100 is smaller than the 300 x 200 JPEG, yet the file is copied as it is,
    // including the bytes after the JPEG data.
    base::settings().maxWidth = 100;
    const QString source = folder.file(QStringLiteral("photo.JPEG"));
    const QByteArray jpeg =
        imaging::EncodeJpeg(flat(300, 200, {0, 0, 255}), 80) + QByteArray("trailing bytes");
    testsupport::writeFile(source, jpeg);
    store(source);
    EXPECT_EQ(testsupport::readFile(target), jpeg);
    // 300 x 200 fits as 165 x 110 with its top at 27, so pixel (82, 82) lies inside the picture.
    // {0, 0, 255} is red in blue-green-red order.
    const Pixel middle = pixelAt(storedThumbnail(), 82, 82);
    EXPECT_GT(middle[2], 230); // red, decoded: not a white box
    EXPECT_LT(middle[0], 25);
}

TEST_F(ImageStore, BadSourcesStoreNothingAndKeepThePreviousPicture) {
    const QString truncated = folder.file(QStringLiteral("cut.jpg"));
    const QByteArray whole = imaging::EncodeJpeg(patterned(300, 200), 90);
    // The first half of a valid JPEG file.
    testsupport::writeFile(truncated, whole.left(whole.size() / 2));
    const QString notAPicture = folder.file(QStringLiteral("notes.bmp"));
    testsupport::writeFile(notAPicture, "Ceci n'est pas une image.");

    // A truncated JPEG gives the codec's unreadable message, and no target file is created.
    EXPECT_EQ(errorOfStore(truncated), imaging::UnreadableJpegMessage(truncated));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(errorOfStore(notAPicture),
              QStringLiteral("Le fichier « %1 » n'est pas une image lisible.").arg(notAPicture));
    EXPECT_FALSE(QFileInfo::exists(target));
    // A missing file gives the same message as a file that is not a picture.
    EXPECT_EQ(errorOfStore(folder.file(QStringLiteral("missing.png"))),
              QStringLiteral("Le fichier « %1 » n'est pas une image lisible.")
                  .arg(folder.file(QStringLiteral("missing.png"))));
    // Cancelling discards the row's edits, so the thumbnail column is still null.
    pages.cancel();
    EXPECT_TRUE(pages.isNull(QStringLiteral("ImgMini")));

    // A page already stored stays whole when its replacement fails.
    const QString good = folder.file(QStringLiteral("good.bmp"));
    ASSERT_TRUE(flat(40, 40, {9, 9, 9}).save(good, "BMP"));
    store(good);
    const QByteArray stored = testsupport::readFile(target);
    const QByteArray thumbnail = pages.value(QStringLiteral("ImgMini")).toByteArray();
    // After a good store, a failing replacement followed by cancel must leave both the file and
    // the column exactly as they were.
    EXPECT_FALSE(errorOfStore(truncated).isEmpty());
    pages.cancel();
    EXPECT_EQ(testsupport::readFile(target), stored);
    EXPECT_EQ(pages.value(QStringLiteral("ImgMini")).toByteArray(), thumbnail);
}

TEST_F(ImageStore, ClearingRemovesTheColumnsAndTheFile) {
    const QString source = folder.file(QStringLiteral("p.bmp"));
    ASSERT_TRUE(flat(20, 20, {9, 9, 9}).save(source, "BMP"));
    store(source);
    ASSERT_TRUE(QFileInfo::exists(target));
    // Takes the names of both picture columns and the file to remove.
    imaging::ClearStoredImage(pages, target, QStringLiteral("Img"), QStringLiteral("ImgMini"));
    EXPECT_TRUE(pages.isNull(QStringLiteral("ImgMini")));
    EXPECT_FALSE(QFileInfo::exists(target));
    // Deleting a file that no longer exists does not throw.
    EXPECT_NO_THROW(imaging::DeleteImageFile(target)); // already gone: nothing to do
}

TEST(SaveImageCopyAs, CopiesWhereTheUserChoosesOrSaysTheFileIsGone) {
    testsupport::TempFolder folder;
    base::ScriptedDialogs dialogs;
    // Installs scripted dialogs, so messages are recorded instead of shown. They are cleared at
    // the end, before the object goes out of scope.
    base::setDialogs(&dialogs);
    const QString stored = folder.file(QStringLiteral("Doc3.jpg"));
    QString chosen = folder.file(QStringLiteral("copie.jpg"));
    bool asked = false;
    const auto choose = [&](const imaging::SaveImageRequest& request) {
        asked = true;
        EXPECT_EQ(request.title, QStringLiteral("Enregistrer l'image sous ..."));
        EXPECT_EQ(request.filter, QStringLiteral("Image Jpeg|*.jpg"));
        EXPECT_EQ(request.defaultSuffix, QStringLiteral("jpg"));
        // Each forbidden character in "Bail : 2024/01 <v2>.jpg" (':' '/' '<' '>') becomes '_'.
        EXPECT_EQ(request.suggestedName, QStringLiteral("Bail _ 2024_01 _v2_.jpg"));
        return chosen;
    };

    // The stored file does not exist yet: the user gets the message and is never asked for a
    // target.
    imaging::SaveImageCopyAs(stored, QStringLiteral("Bail : 2024/01 <v2>.jpg"), choose);
    EXPECT_FALSE(asked);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("IMPOSSIBLE DE TROUVER L'IMAGE !\rLe fichier \"%1\" a sans "
                                         "doute été supprimé manuellement et n'est plus accessible.")
                              .arg(stored)});

    testsupport::writeFile(stored, "jpeg bytes");
    // The older file at the chosen path is longer than the copy. Matching bytes afterwards prove
    // it was replaced whole, not overwritten in place.
    testsupport::writeFile(chosen, "an older file, longer than the copy");
    imaging::SaveImageCopyAs(stored, QStringLiteral("Bail : 2024/01 <v2>.jpg"), choose);
    EXPECT_TRUE(asked);
    EXPECT_EQ(testsupport::readFile(chosen), QByteArray("jpeg bytes"));
    base::setDialogs(nullptr);
}

TEST(SaveImageCopyAs, SuggestedNamesLoseTheCharactersNoFileNameHolds) {
    EXPECT_EQ(imaging::SafeFileName(QStringLiteral("a/b\\c:d*e?f\"g<h>i|j.jpg")),
              QStringLiteral("a_b_c_d_e_f_g_h_i_j.jpg"));
    // A name whose base is nothing but a forbidden character gives an empty string, not "_.jpg".
    EXPECT_EQ(imaging::SafeFileName(QStringLiteral("*.jpg")), QString());
}
