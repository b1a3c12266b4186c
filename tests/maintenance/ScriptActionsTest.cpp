/*
 * Tests the update-script actions that move pictures out of CONTRACTIMG and turn former query and
 * statistics files into rows. Each test stores its own pictures in CONTRACTIMG through
 * addStoredPicture and runs a few action lines through the fixture's run. It then checks the
 * written files, reads the fields back with stored and compares the log lines. The pictures are
 * built in memory by picture and encoded as BMP or JPEG. The last test first writes the former
 * program's definition files under the install folder.
 */
#include "UpdateScriptFixture.h"

#include "imaging/Bitmap.h"
#include "imaging/JpegIO.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

// Builds a solid-colour RGB888 picture, so a pixel of the decoded result can be checked against
// the colour with wide tolerances.
QImage picture(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

} // namespace

class ScriptActionsTest : public UpdateScriptFixture {
  protected:
    // A page whose full picture is stored in the database, as the former program kept it.
    qint64 addStoredPicture(const QByteArray& bytes) {
        // Id_File and Title are fixed; only the Img bytes vary between calls.
        db::SqliteStatement insert = connection.prepareNative(
            QStringLiteral("INSERT INTO CONTRACTIMG (Id_File, Title, Img) VALUES (1, 'p', ?)"));
        insert.bind(1, bytes);
        insert.run();
        // The new row's Id is what the extracted file names are built from, as in Copie<id>.jpg.
        return connection.lastInsertId();
    }
    QByteArray stored(qint64 id) {
        db::SqliteStatement read =
            connection.prepareNative(QStringLiteral("SELECT Img FROM CONTRACTIMG WHERE Id=?"));
        read.bind(1, id);
        // An id with no row also yields an empty array, so an isEmpty check cannot tell a missing
        // row from an emptied field.
        return read.step() ? read.value(0).toByteArray() : QByteArray();
    }
};

// Three rows are stored: a BMP, an empty field and a JPEG. The empty one must give no file under
// either prefix, while the other two are written under Images/ beside the database.
TEST_F(ScriptActionsTest, PicturesAreExtractedBesideTheDatabaseAndTheirFieldsEmptied) {
    const QByteArray bmp = imaging::BitmapToBmp(imaging::ToWorkingFormat(picture(40, 20, Qt::red)));
    const qint64 first = addStoredPicture(bmp);
    const qint64 empty = addStoredPicture(QByteArray());
    const QByteArray jpeg = imaging::EncodeJpeg(imaging::ToWorkingFormat(picture(8, 8, Qt::blue)), 90);
    const qint64 third = addStoredPicture(jpeg);

    // Both extractions run in one script. Doc files are still expected for the same rows, so the
    // Copy action must leave the fields filled for the second action to read.
    const maintenance::UpdateScriptResult result = run({
        "ExtractImageToJpegCopy(\"CONTRACTIMG\",\"Img\",\"Copie\")",
        "ExtractImageToJpeg(\"CONTRACTIMG\",\"Img\",\"Doc\")",
    });
    EXPECT_TRUE(result.succeeded());
    const QString images = paths.databaseDir + "Images/";
    for (const char* prefix : {"Copie", "Doc"}) {
        QImage decoded;
        ASSERT_TRUE(
            imaging::LoadJpegFileToBitmap(&decoded, images + prefix + QString::number(first) + ".jpg"));
        EXPECT_EQ(decoded.size(), QSize(40, 20));
        // The centre (20,10) of the 40x20 BMP, once converted to JPEG, must still be red; the
        // tolerances allow for JPEG loss.
        const QRgb centre = decoded.pixel(20, 10);
        EXPECT_GT(qRed(centre), 240);
        EXPECT_LT(qBlue(centre), 20);
        EXPECT_TRUE(QFileInfo::exists(images + prefix + QString::number(third) + ".jpg"));
        EXPECT_FALSE(QFileInfo::exists(images + prefix + QString::number(empty) + ".jpg"));
    }
    // The fields are empty only after the second action, since the Copy action left them in place.
    EXPECT_TRUE(stored(first).isEmpty());
    EXPECT_TRUE(stored(third).isEmpty());

    const QStringList log = logLines();
    // QList::value returns an empty string past the end, so the check at index 3 also passes if
    // the log has fewer lines.
    EXPECT_EQ(log.value(0), "OPTIMISATION:Extraction des images au format jpeg de la table CONTRACTIMG");
    EXPECT_EQ(log.value(1), "Conversion de l'image : " + images + "Copie" + QString::number(first) + ".jpg");
    EXPECT_EQ(log.value(3), QString());
}

// ExtractJpegImage writes the stored bytes as they are: the file must equal the encoded JPEG byte
// for byte, and the field is then emptied.
TEST_F(ScriptActionsTest, StoredJpegsAreWrittenUnchanged) {
    const QByteArray jpeg = imaging::EncodeJpeg(imaging::ToWorkingFormat(picture(8, 8, Qt::green)), 75);
    const qint64 id = addStoredPicture(jpeg);
    EXPECT_TRUE(run({"ExtractJpegImage(\"CONTRACTIMG\",\"Img\",\"J\")"}).succeeded());
    EXPECT_EQ(testsupport::readFile(paths.databaseDir + "Images/J" + QString::number(id) + ".jpg"), jpeg);
    EXPECT_TRUE(stored(id).isEmpty());
}

// Three actions run in turn on one stored 200x100 BMP, each one working on what the previous one
// left in the field.
TEST_F(ScriptActionsTest, StoredBitmapsAreShrunkOrConverted) {
    const QByteArray bmp = imaging::BitmapToBmp(imaging::ToWorkingFormat(picture(200, 100, Qt::black)));
    const qint64 id = addStoredPicture(bmp);

    // Shrinking into 50x50 keeps the aspect ratio: 200x100 scaled by 50/200 gives 50x25, and the
    // field still holds a BMP.
    EXPECT_TRUE(run({"ResizeBitmapInDataBase(\"CONTRACTIMG\",\"Img\",\"50\",\"50\")"}).succeeded());
    EXPECT_EQ(QImage::fromData(stored(id)).size(), QSize(50, 25));
    EXPECT_TRUE(stored(id).startsWith("BM"));

    // Boxing into 40x40 puts the picture on a white square. For example, 50x25 fitted as 40x20 and
    // centred leaves white rows above row 10, so (20,2) is white and (20,20) is dark.
    EXPECT_TRUE(run({"ResizeBitmapDataBaseInWhiteRect(\"CONTRACTIMG\",\"Img\",\"40\",\"40\")"}).succeeded());
    const QImage boxed = QImage::fromData(stored(id));
    ASSERT_EQ(boxed.size(), QSize(40, 40));
    EXPECT_EQ(qRed(boxed.pixel(20, 2)), 255); // white above the picture
    EXPECT_LT(qRed(boxed.pixel(20, 20)), 20); // the picture in the middle

    // The field must now start with the JPEG start marker FF D8 and keep the 40x40 size of the
    // boxed picture.
    EXPECT_TRUE(run({"ConvertBitmapToJpegInDataBase(\"CONTRACTIMG\",\"Img\")"}).succeeded());
    EXPECT_TRUE(stored(id).startsWith("\xFF\xD8"));
    EXPECT_EQ(QImage::fromData(stored(id)).size(), QSize(40, 40));
}

// Running the actions on an empty table makes each one log its own message, at indices 1 and 3. A
// good and a damaged picture then show how a failure partway through a table is handled.
TEST_F(ScriptActionsTest, ImageActionsReportEmptyTablesAndDamagedPictures) {
    EXPECT_TRUE(run({"ExtractImageToJpeg(\"CONTRACTIMG\",\"Img\",\"Doc\")",
                     "ResizeBitmapInDataBase(\"CONTRACTIMG\",\"Img\",\"5\",\"5\")"})
                    .succeeded());
    QStringList log = logLines();
    EXPECT_EQ(log.value(1), "Pas d'images dans la base");
    EXPECT_EQ(log.value(3), "Pas d'images dans la table");

    const qint64 good =
        addStoredPicture(imaging::BitmapToBmp(imaging::ToWorkingFormat(picture(4, 4, Qt::red))));
    const qint64 bad = addStoredPicture("pas une image");
    // Removing the log makes the next logLines read only this run's lines.
    QFile::remove(logPath());
    const maintenance::UpdateScriptResult result =
        run({"ExtractImageToJpeg(\"CONTRACTIMG\",\"Img\",\"Doc\")"});
    // The damaged row counts as one failed action, but the run does not stop.
    EXPECT_EQ(result.failedActions, 1);
    log = logLines();
    EXPECT_TRUE(log.value(3).startsWith(" (error : ")) << log.join('\n').toStdString();
    // What was done before the damaged picture stays done; the damaged one is kept.
    EXPECT_TRUE(stored(good).isEmpty());
    EXPECT_EQ(stored(bad), "pas une image");
}

// The former definition files are Windows-1252 with CR LF. Tree lines use tab indents for depth
// and have trailing spaces that the conversion must not keep in titles.
TEST_F(ScriptActionsTest, FormerQueryAndStatisticsFilesBecomeRows) {
    const QString install = folder.path() + "install/";
    testsupport::writeFile(install + "Query/QueryTree.def",
                           base::win1252::encode("Contrats  \r\n\tÉchéances  \r\n\tSans fichier  \r\n"));
    testsupport::writeFile(install + "Query/Échéances.req",
                           base::win1252::encode("SELECT * FROM CONTRACT\r\nWHERE 1=1"));
    testsupport::writeFile(install + "Stat/StatTree.def",
                           base::win1252::encode("Stats  \r\n\tPar catégorie  \r\n"));
    testsupport::writeFile(install + "Stat/Par catégorie.stq",
                           base::win1252::encode("Titre\r\nCatégorie;CONTRACT.Category\r\nfin"));

    // ConvertStatScript's braced argument is appended after each field reference, as the
    // STAT_QUERY check shows. The replace action then works on the already converted queries,
    // turning 1=1 into 2=2.
    EXPECT_TRUE(run({"ConvertQueryScript", "ConvertStatScript{CONTRACT.ID}",
                     "ReplaceStringInQueryScript(\"1=1\",\"2=2\")"})
                    .succeeded());
    // The expected level follows the tab count and the position follows file order. NodeType is 1
    // for the unindented line and 2 for the indented ones, and Id_File is -1. 'Sans fichier' has
    // no .req file yet still gets a node.
    EXPECT_EQ(column("SELECT NodeTitle & '|' & NodeLevel & '|' & NodePos & '|' & NodeType & '|' & Id_File "
                     "FROM SQL_TREE ORDER BY Id"),
              QStringList({"Contrats|0|0|1|-1", "Échéances|1|1|2|-1", "Sans fichier|1|2|2|-1"}));
    // The join finds only one query row, the one read from Échéances.req.
    EXPECT_EQ(column("SELECT Q.Query FROM SQL_QUERY Q INNER JOIN SQL_TREE T ON Q.Id_Tree=T.Id"),
              QStringList({"SELECT * FROM CONTRACT\r\nWHERE 2=2"}));
    EXPECT_EQ(column("SELECT Query FROM STAT_QUERY"),
              QStringList({"Titre\r\nCatégorie;CONTRACT.Category{CONTRACT.ID}\r\nfin"}));
    const QStringList log = logLines();
    // Each conversion or modification logs one line ending in (Ok), in the order the actions ran.
    EXPECT_EQ(log.mid(0, 3), QStringList({"CONVERSION:Requêtes (Ok)", "CONVERSION:Statistiques (Ok)",
                                          "MODIFICATION:Requêtes(1=1) (Ok)"}));
}
