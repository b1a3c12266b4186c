/*
 * Checks the image subcommand of contrats-cli by writing a picture with Qt, running the program on
 * it and reading the BMP it produces back through Qt. One test pins the pixels produced by
 * resampling, and another the placement of a scaled picture inside a white thumbnail box. The last
 * covers exit codes and French messages for bad sizes, wrong options, unknown actions and
 * unreadable input.
 */
#include "cli/CliRun.h"

#include <QImage>
#include <gtest/gtest.h>

using testsupport::runProgram;
using testsupport::TempFolder;

namespace {

testsupport::ProcessResult image(const QStringList& arguments) {
    // Runs the program directly, with no data folder; every argument list is prefixed with the
    // image subcommand.
    return runProgram(QStringLiteral("contrats-cli"), QStringList{QStringLiteral("image")} + arguments);
}

QImage readBmp(const QString& file) {
    // Converting to RGB888 lets colours be compared exactly, whatever format the BMP was loaded
    // in.
    return QImage(file, "BMP").convertToFormat(QImage::Format_RGB888);
}

} // namespace

TEST(ImageCommands, ResampleWritesTheInverseDistancePixelsAsA24BitBmp) {
    TempFolder folder;
    // Red-green-blue here: the 2 x 2 case of the resampling table, seen from Qt's side.
    QImage source(2, 2, QImage::Format_RGB888);
    source.setPixelColor(0, 0, QColor(200, 100, 10));
    source.setPixelColor(1, 0, QColor(255, 0, 50));
    source.setPixelColor(0, 1, QColor(0, 30, 90));
    source.setPixelColor(1, 1, QColor(40, 255, 130));
    // Saved as PNG so the source colours reach the command without loss.
    ASSERT_TRUE(source.save(folder.file(QStringLiteral("in.png"))));

    const auto result =
        image({QStringLiteral("resample"), folder.file(QStringLiteral("in.png")),
               folder.file(QStringLiteral("out.bmp")), QStringLiteral("--size"), QStringLiteral("3x3")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // In a BMP file, byte 28 of the header holds the bits per pixel, so 24 confirms a 24-bit file.
    EXPECT_EQ(int(uchar(testsupport::readFile(folder.file(QStringLiteral("out.bmp")))[28])), 24);
    const QImage out = readBmp(folder.file(QStringLiteral("out.bmp")));
    ASSERT_EQ(out.size(), QSize(3, 3));
    // The top-left output pixel keeps the source's top-left colour exactly; the other probes check
    // fixed results expected from the resampling.
    EXPECT_EQ(out.pixelColor(0, 0), QColor(200, 100, 10));
    EXPECT_EQ(out.pixelColor(1, 0), QColor(209, 83, 16));
    EXPECT_EQ(out.pixelColor(1, 1), QColor(158, 90, 42));
    EXPECT_EQ(out.pixelColor(2, 2), QColor(85, 161, 97));
}

TEST(ImageCommands, ThumbnailCentresTheFittedPictureOnWhite) {
    TempFolder folder;
    QImage page(1000, 2000, QImage::Format_RGB888);
    page.fill(QColor(30, 60, 90));
    ASSERT_TRUE(page.save(folder.file(QStringLiteral("page.bmp"))));

    const auto result =
        image({QStringLiteral("thumbnail"), folder.file(QStringLiteral("page.bmp")),
               folder.file(QStringLiteral("mini.bmp")), QStringLiteral("--box"), QStringLiteral("165x165")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QImage mini = readBmp(folder.file(QStringLiteral("mini.bmp")));
    ASSERT_EQ(mini.size(), QSize(165, 165));
    EXPECT_EQ(mini.pixelColor(40, 80), QColor(Qt::white));
    EXPECT_EQ(mini.pixelColor(41, 80), QColor(30, 60, 90));
    EXPECT_EQ(mini.pixelColor(122, 80), QColor(30, 60, 90));
    EXPECT_EQ(mini.pixelColor(123, 80), QColor(Qt::white));
}

TEST(ImageCommands, WrongUseAndUnreadableFilesFailWithAFrenchMessage) {
    TempFolder folder;
    const QString notAPicture = folder.file(QStringLiteral("notes.png"));
    testsupport::writeFile(notAPicture, "du texte");
    const QString out = folder.file(QStringLiteral("out.bmp"));

    struct Case {
        QStringList args;
        int exitCode;
        QString message;
    };
    // --size belongs to resample and --box to thumbnail, so thumbnail with --size is a usage
    // error. The first case gets status 2 rather than 1, so the size is checked before the
    // unreadable input is opened.
    const Case cases[] = {
        {{QStringLiteral("resample"), notAPicture, out, QStringLiteral("--size"), QStringLiteral("0x10")},
         2,
         QStringLiteral("Taille incorrecte : « 0x10 »")},
        {{QStringLiteral("thumbnail"), notAPicture, out, QStringLiteral("--size"), QStringLiteral("10x10")},
         2,
         QStringLiteral("Usage : contrats-cli image")},
        {{QStringLiteral("rotate"), notAPicture, out}, 2, QStringLiteral("Usage : contrats-cli image")},
        {{QStringLiteral("resample"), notAPicture, out, QStringLiteral("--size"), QStringLiteral("10x10")},
         1,
         QStringLiteral("Le fichier « %1 » n'est pas une image lisible.").arg(notAPicture)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const auto result = image(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
    }
    // No case may leave an output file behind, not even the one failing on the unreadable input.
    EXPECT_FALSE(QFile::exists(out));
}
