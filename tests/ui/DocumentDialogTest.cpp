/*
 * Tests the document dialog, which takes a title and a picture, and the image viewer that shows a
 * stored picture. Pictures come from the patterned helper, are saved in the temporary folder as
 * JPEG or BMP according to their suffix, and are picked through a scripted file chooser that
 * selects and accepts the file as soon as the dialog opens it. Each test checks what the dialog
 * shows: the size label, the fitted geometry, the OK button and the changed flag. Files that
 * cannot be read must leave exactly one error in the fixture's recorded message boxes and leave
 * the picture as it was.
 */
#include "DialogTestFixture.h"

#include "base/AppError.h"
#include "imaging/JpegIO.h"
#include "imaging/PictureSamples.h"
#include "ui/TEnterDocument.h"
#include "ui/TViewImage.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using imagingtest::patterned;
using imagingtest::pixelAt;

class DocumentDialogTest : public DialogTest {
  protected:
    // The next dialog is the dialog's file chooser: the file is chosen in it.
    void chooseFile(const QString& file) {
        // Queues a handler for the next modal QFileDialog; checking its object name makes sure it
        // is the dialog's own chooser and not another file dialog.
        m_modals.expect<QFileDialog>([file](QFileDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), "OpenDlg_Img");
            dialog.selectFile(file);
            QMetaObject::invokeMethod(&dialog, "accept");
        });
    }
    QString savedPicture(const QString& name, const QImage& picture) {
        const QString file = m_temp.file(name);
        // The suffix is lowered first, so "tall.JPEG" is written as JPEG too; BMP is lossless,
        // which is why only BMP files are compared pixel for pixel.
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
            imaging::SaveBitmapToJpegFile(picture, file, 100);
        else
            EXPECT_TRUE(picture.save(file, "BMP"));
        return file;
    }
};

TEST_F(DocumentDialogTest, TheDialogOpensEmptyWithItsTextsAndTheFileChooserFilters) {
    ui::TEnterDocument dialog;
    EXPECT_EQ(dialog.windowTitle(), "Sélection d'un document");
    EXPECT_EQ(dialog.Lab_Image->text(), "Image");
    EXPECT_EQ(dialog.Btn_Img->text(), "Sélection d'une image");
    EXPECT_EQ(dialog.Btn_Scan->text(), "Scanner une image");
    EXPECT_EQ(dialog.Btn_Rotation_Right->toolTip(), "Pivoter à droite");
    EXPECT_EQ(dialog.Btn_Rotation_Left->toolTip(), "Pivoter à gauche");
    EXPECT_EQ(dialog.Btn_Ok->text(), " &Ok");
    EXPECT_EQ(dialog.Btn_Cancel->text(), " &Annuler");
    // The 300 x 300 panel is the area every fitted geometry below is measured in.
    EXPECT_EQ(dialog.Pan_Img_Cadre->size(), QSize(300, 300));
    EXPECT_FALSE(dialog.Btn_Ok->isEnabled());
    EXPECT_FALSE(dialog.imageChanged());
    EXPECT_EQ(dialog.OpenDlg_Img->windowTitle(), "Sélectionnez une image");
    EXPECT_EQ(dialog.OpenDlg_Img->defaultSuffix(), "jpg");
    // "SCAN.JPG" is offered as well as "scan.jpg".
    EXPECT_FALSE(dialog.OpenDlg_Img->filter() & QDir::CaseSensitive);
    // The label keeps the semicolon list, while the trailing parenthesised group holds the
    // space-separated patterns the chooser matches.
    EXPECT_EQ(dialog.OpenDlg_Img->nameFilters(),
              (QStringList{"Tout (*.jpg;*.jpeg;*.bmp) (*.jpg *.jpeg *.bmp)",
                           "Fichier image JPEG (*.jpg;*.jpeg) (*.jpg *.jpeg)", "Bitmaps (*.bmp) (*.bmp)"}));
}

TEST_F(DocumentDialogTest, OkNeedsBothATitleAndAPicture) {
    struct Case {
        const char* title;
        bool picture;
        bool ok;
    };
    for (const Case& c : {Case{"", false, false}, Case{"", true, false}, Case{"Page 1", false, false},
                          Case{"Page 1", true, true}}) {
        ui::TEnterDocument dialog;
        if (c.picture)
            dialog.setDocument(patterned(20, 10), QString());
        QTest::keyClicks(dialog.Ed_Title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialog.Btn_Ok->isEnabled(), c.ok) << c.title << " " << c.picture;
    }
    // Clearing the title disables OK again.
    ui::TEnterDocument dialog;
    // With a title given, OK is already on, so the clear below is the only thing that turns it
    // off.
    dialog.setDocument(patterned(20, 10), QStringLiteral("Page"));
    EXPECT_TRUE(dialog.Btn_Ok->isEnabled());
    dialog.Ed_Title->clear();
    EXPECT_FALSE(dialog.Btn_Ok->isEnabled());
}

TEST_F(DocumentDialogTest, AChosenPictureIsShownFittedInThePanelAndMarksTheImageChanged) {
    struct Case {
        const char* name;
        QSize size;
        QRect shown;
    };
    // 400 x 200 is shrunk to the panel's width; 100 x 50 keeps its size, centred; 200 x 600 fits the height.
    for (const Case& c :
         {Case{"large.bmp", {400, 200}, {0, 75, 300, 150}}, Case{"small.jpg", {100, 50}, {100, 125, 100, 50}},
          Case{"tall.JPEG", {200, 600}, {100, 0, 100, 300}}}) {
        const QString file =
            savedPicture(QString::fromLatin1(c.name), patterned(c.size.width(), c.size.height()));
        ui::TEnterDocument dialog;
        dialog.Ed_Title->setText(QStringLiteral("Contrat signé"));
        chooseFile(file);
        dialog.Btn_Img->click();
        // Fails if the click did not open the scripted file chooser.
        m_modals.verifyAllShown();
        EXPECT_EQ(dialog.picture().size(), c.size) << c.name;
        // Both BMP and JPEG files come out in the same working format.
        EXPECT_EQ(dialog.picture().format(), imaging::WorkingFormat);
        EXPECT_EQ(dialog.Lab_Image->text(),
                  QStringLiteral("Image (%1 x %2)").arg(c.size.width()).arg(c.size.height()));
        // 400 x 200 is scaled by 300/400 to 300 x 150 and sits (300 - 150) / 2 = 75 down; 100 x 50
        // is not enlarged and sits at (300 - 100) / 2 = 100, (300 - 50) / 2 = 125; 200 x 600 is
        // halved to 100 x 300 at x = 100.
        EXPECT_EQ(dialog.Img_Document->geometry(), c.shown) << c.name;
        EXPECT_EQ(dialog.Img_Document->pixmap().size(), c.shown.size());
        EXPECT_TRUE(dialog.imageChanged());
        EXPECT_TRUE(dialog.Btn_Ok->isEnabled());
    }
    // The BMP is taken pixel for pixel.
    const QImage source = patterned(400, 200);
    ui::TEnterDocument dialog;
    // Reads back the large.bmp written by the loop's first case; loadImageFile is called directly,
    // with no file chooser.
    dialog.loadImageFile(m_temp.file(QStringLiteral("large.bmp")));
    EXPECT_EQ(dialog.picture(), source);
}

TEST_F(DocumentDialogTest, AFileThatCannotBeReadIsReportedAndTheDialogKeepsItsPicture) {
    const QString good = savedPicture(QStringLiteral("good.jpg"), patterned(64, 48));
    QByteArray bytes = testsupport::readFile(good);
    const QString truncated = m_temp.file(QStringLiteral("truncated.jpg"));
    // Half a valid JPEG and a text file named as a bitmap: two different ways for reading to fail.
    testsupport::writeFile(truncated, bytes.left(bytes.size() / 2));
    const QString notAPicture = m_temp.file(QStringLiteral("notes.bmp"));
    testsupport::writeFile(notAPicture, "pas une image");

    for (const QString& file : {truncated, notAPicture}) {
        ui::TEnterDocument dialog;
        dialog.setDocument(patterned(30, 20), QStringLiteral("Page"));
        // Cleared on each pass, so the single message checked below belongs to this file only.
        m_dialogs.clear();
        chooseFile(file);
        dialog.Btn_Img->click();
        m_modals.verifyAllShown();
        // Asserted first, so front() is never read from an empty list.
        ASSERT_EQ(m_dialogs.shown().size(), 1u) << file.toStdString();
        EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Error);
        EXPECT_TRUE(m_dialogs.shown().front().text.contains(QDir::toNativeSeparators(file)));
        EXPECT_EQ(dialog.picture(), patterned(30, 20));
        EXPECT_FALSE(dialog.imageChanged());
        EXPECT_EQ(dialog.Lab_Image->text(), "Image (30 x 20)");
    }
    // The record was cleared on the last pass, so the one text left is the second file's message.
    ASSERT_TRUE(m_dialogs.texts().size() == 1);
}

TEST_F(DocumentDialogTest, RotationsTurnThePictureAQuarterAtATime) {
    const QImage source = patterned(40, 10);
    ui::TEnterDocument dialog;
    dialog.setDocument(source, QStringLiteral("Page"));
    EXPECT_FALSE(dialog.imageChanged());

    dialog.Btn_Rotation_Right->click();
    EXPECT_TRUE(dialog.imageChanged());
    // A quarter turn swaps the sides: 40 x 10 becomes 10 x 40.
    ASSERT_EQ(dialog.picture().size(), QSize(10, 40));
    // Clockwise: the bottom-left corner comes to the top-left.
    EXPECT_EQ(pixelAt(dialog.picture(), 0, 0), pixelAt(source, 0, 9));
    EXPECT_EQ(dialog.Lab_Image->text(), "Image (10 x 40)");
    // Centred in the panel: (300 - 10) / 2 = 145 across and (300 - 40) / 2 = 130 down.
    EXPECT_EQ(dialog.Img_Document->geometry(), QRect(145, 130, 10, 40));

    dialog.Btn_Rotation_Left->click();
    // One turn each way gives back the exact source.
    EXPECT_EQ(dialog.picture(), source);
    dialog.Btn_Rotation_Left->click();
    // Counter-clockwise: the top-right corner comes to the top-left.
    EXPECT_EQ(pixelAt(dialog.picture(), 0, 0), pixelAt(source, 39, 0));
    // With the single left turn above these make four left turns from the source, a full turn.
    for (int i = 0; i < 3; ++i)
        dialog.Btn_Rotation_Left->click();
    EXPECT_EQ(dialog.picture(), source);

    // Nothing to turn: nothing changes.
    ui::TEnterDocument empty;
    empty.Btn_Rotation_Right->click();
    // With no picture the turn buttons leave it null and do not mark the image changed.
    EXPECT_TRUE(empty.picture().isNull());
    EXPECT_FALSE(empty.imageChanged());
}

TEST_F(DocumentDialogTest, AStoredPageIsEditedAndReadBackWhenAccepted) {
    const QImage source = patterned(50, 30);
    const QString file = savedPicture(QStringLiteral("Doc7.bmp"), source);
    // The handler is queued before ExecModal, which hands it the running dialog to edit the title
    // and press OK.
    m_modals.expect<ui::TEnterDocument>([](ui::TEnterDocument& dialog) {
        EXPECT_FALSE(dialog.imageChanged());
        EXPECT_TRUE(dialog.Btn_Ok->isEnabled());
        dialog.Ed_Title->setText(QStringLiteral("Avenant n°2"));
        dialog.Btn_Ok->click();
    });
    ui::TEnterDocument dialog;
    // A loaded document counts as unchanged; accepting after only a title edit keeps it so.
    dialog.loadDocument(file, QStringLiteral("Avenant"));
    EXPECT_EQ(dialog.title(), "Avenant");
    ASSERT_EQ(ui::ExecModal(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.title(), "Avenant n°2");
    EXPECT_EQ(dialog.picture(), source);
    EXPECT_FALSE(dialog.imageChanged());

    ui::TEnterDocument missing;
    // A missing file is thrown as AppError here, not reported in a message box.
    EXPECT_THROW(missing.loadDocument(m_temp.file(QStringLiteral("Doc8.jpg")), QStringLiteral("Page")),
                 base::AppError);
}

TEST_F(DocumentDialogTest, TheViewerFitsThePictureInsideATenPixelMargin) {
    ui::TViewImage viewer;
    EXPECT_EQ(viewer.windowTitle(), "Visualisation d'une Image");
    EXPECT_EQ(viewer.Exit->toolTip(), "Quitter");
    viewer.setPicture(patterned(400, 300));
    viewer.show();
    viewer.resize(800, 600);
    // At 800 x 600 the 400 x 300 picture is not enlarged; it is centred at (800 - 400) / 2 = 200
    // and (600 - 300) / 2 = 150.
    EXPECT_EQ(viewer.Img->geometry(), QRect(200, 150, 400, 300));
    EXPECT_EQ(viewer.Img->pixmap().size(), QSize(400, 300));
    viewer.resize(300, 300);
    // At 300 x 300 the ten-pixel margins leave 280 across; 280 / 400 = 0.7 gives 280 x 210,
    // centred at (300 - 210) / 2 = 45 down.
    EXPECT_EQ(viewer.Img->geometry(), QRect(10, 45, 280, 210));
    EXPECT_EQ(viewer.Img->pixmap().size(), QSize(280, 210));
    // Sizes of 200 pixels and less are not taken.
    viewer.resize(150, 100);
    // A request for 150 x 100 ends at the smallest size taken, 201 x 201.
    EXPECT_EQ(viewer.size(), QSize(201, 201));
}

TEST_F(DocumentDialogTest, TheViewerTogglesBetweenMaximisedAndNormal) {
    ui::TViewImage viewer;
    viewer.setPicture(patterned(40, 30));
    viewer.show();
    EXPECT_EQ(viewer.SysMaxiBtn->toolTip(), "Agrandir");
    // The maximise button's tooltip follows the state: "Réduire" while maximised, "Agrandir"
    // otherwise.
    viewer.toggleMaximized();
    EXPECT_TRUE(viewer.isMaximized());
    EXPECT_EQ(viewer.SysMaxiBtn->toolTip(), "Réduire");
    viewer.toggleMaximized();
    EXPECT_FALSE(viewer.isMaximized());
    EXPECT_EQ(viewer.SysMaxiBtn->toolTip(), "Agrandir");
}

TEST_F(DocumentDialogTest, AStoredPictureIsViewedAndAMissingOneIsReported) {
    const QImage source = patterned(60, 40);
    const QString file = savedPicture(QStringLiteral("People3.bmp"), source);
    m_modals.expect<ui::TViewImage>([&source](ui::TViewImage& viewer) {
        // Converted before comparing, since the viewer may keep the picture in another format than
        // the working one.
        EXPECT_EQ(viewer.picture().convertToFormat(imaging::WorkingFormat), source);
        viewer.Exit->click();
    });
    ui::ViewStoredImage(nullptr, file);
    m_modals.verifyAllShown();
    // A picture that could be shown leaves no message.
    EXPECT_TRUE(m_dialogs.shown().empty());

    const QString missing = m_temp.file(QStringLiteral("Doc12.jpg"));
    ui::ViewStoredImage(nullptr, missing);
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Error);
    // The message puts a carriage return between its two lines and quotes the path with native
    // separators.
    EXPECT_EQ(
        m_dialogs.shown().front().text,
        QStringLiteral("IMPOSSIBLE DE VISUALISER L'IMAGE !\rLe fichier \"%1\" a sans doute été supprimé "
                       "manuellement et n'est plus accessible.")
            .arg(QDir::toNativeSeparators(missing)));
}

} // namespace
