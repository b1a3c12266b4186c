/*
 * Checks the JPEG reading and writing helpers. It covers colour round trips in blue-green-red
 * order, grey pictures on the way in and out, codec error texts when writing, and refusal of
 * missing, non-JPEG and truncated files. turbojpeg is called directly to read headers and to write
 * a one-component grey file that the helpers cannot produce.
 */
#include "imaging/JpegIO.h"

#include "base/AppError.h"
#include "imaging/PictureSamples.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

#include <gtest/gtest.h>
#include <turbojpeg.h>

using namespace imagingtest;
using testsupport::TempFolder;

namespace {

struct JpegHeader {
    int width = 0, height = 0, subsampling = -1, colourSpace = -1;
};

// Reads only the header of JPEG bytes. The results of the turbojpeg calls are not checked.
JpegHeader headerOf(const QByteArray& jpeg) {
    JpegHeader header;
    tjhandle handle = tjInitDecompress();
    tjDecompressHeader3(handle, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                        static_cast<unsigned long>(jpeg.size()), &header.width, &header.height,
                        &header.subsampling, &header.colourSpace);
    tjDestroy(handle);
    return header;
}

// Returns the text of an AppError thrown by the call, or an empty string if the call returns. Any
// other exception propagates.
QString errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const base::AppError& error) {
        return error.text();
    }
    return {};
}

} // namespace

TEST(JpegFiles, ColourPicturesRoundTripInBlueGreenRedOrder) {
    TempFolder folder;
    const QString file = folder.file(QStringLiteral("page.jpg"));
    // Left half pure blue, right half pure red, as the bytes lie in memory (blue first).
    QImage picture(64, 32, imaging::WorkingFormat);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Three bytes per pixel, in working-format order.
            uchar* p = picture.scanLine(y) + qsizetype(3) * x;
            p[0] = x < 32 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 32 ? 0 : 255;
        }
    imaging::SaveBitmapToJpegFile(picture, file, 95);

    const JpegHeader header = headerOf(testsupport::readFile(file));
    EXPECT_EQ(header.width, 64);
    EXPECT_EQ(header.height, 32);
    // A colour picture is written as a three-component YCbCr JPEG.
    EXPECT_EQ(header.colourSpace, TJCS_YCbCr);

    QImage back;
    ASSERT_TRUE(imaging::LoadJpegFileToBitmap(&back, file));
    EXPECT_EQ(back.format(), imaging::WorkingFormat);
    const Pixel blue = pixelAt(back, 8, 16);
    const Pixel red = pixelAt(back, 56, 16);
    // JPEG is lossy, so the colours are checked against thresholds, not exact values.
    EXPECT_GT(blue[0], 230);
    EXPECT_LT(blue[2], 25);
    EXPECT_GT(red[2], 230);
    EXPECT_LT(red[0], 25);
}

TEST(JpegFiles, GreyBitmapsAreWrittenWithThreeComponentsAndGreyFilesReadAsGrey) {
    TempFolder folder;
    QImage grey(10, 6, QImage::Format_Grayscale8);
    grey.fill(128);
    const QByteArray jpeg = imaging::EncodeJpeg(grey, 100);
    // Even a one-channel grey bitmap comes out with three components.
    EXPECT_EQ(headerOf(jpeg).colourSpace, TJCS_YCbCr);

    // A one-component file, as scanners in grey write them.
    tjhandle handle = tjInitCompress();
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    // The pitch is bytesPerLine, because Qt pads each 10-byte grey line to 12. TJSAMP_GRAY writes
    // a one-component file.
    ASSERT_EQ(tjCompress2(handle, grey.constBits(), 10, int(grey.bytesPerLine()), 6, TJPF_GRAY, &bytes, &size,
                          TJSAMP_GRAY, 90, 0),
              0);
    testsupport::writeFile(folder.file(QStringLiteral("grey.jpg")),
                           QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)));
    // Memory that turbojpeg allocated is released with tjFree.
    tjFree(bytes);
    tjDestroy(handle);
    QImage back;
    ASSERT_TRUE(imaging::LoadJpegFileToBitmap(&back, folder.file(QStringLiteral("grey.jpg"))));
    // A one-component file is read back as grey, not expanded to colour.
    EXPECT_EQ(back.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(back.size(), QSize(10, 6));
    EXPECT_NEAR(back.constScanLine(3)[5], 128, 2);
}

TEST(JpegFiles, WritingErrorsCarryTheCodecTexts) {
    TempFolder folder;
    QImage withAlpha(4, 4, QImage::Format_ARGB32);
    withAlpha.fill(Qt::red);
    // A bitmap with an alpha channel is refused with the codec's pixel-format message.
    EXPECT_EQ(
        errorOf([&] { imaging::SaveBitmapToJpegFile(withAlpha, folder.file(QStringLiteral("a.jpg")), 90); }),
        QStringLiteral("Cannot save bitmap as JPEG with specified PixelFormat"));

    // The target is a folder: nothing can be written there, and the folder is left as it was.
    const QString target = folder.file(QStringLiteral("taken.jpg"));
    // Creates a folder at the target path, so the file cannot be opened for writing.
    QDir().mkpath(target);
    EXPECT_EQ(errorOf([&] { imaging::SaveBitmapToJpegFile(patterned(4, 4), target, 90); }),
              QStringLiteral("Error writing JPEG to file"));
    EXPECT_TRUE(QFileInfo(target).isDir());
}

TEST(JpegFiles, ReadingRefusesWhatIsNotAWholeJpeg) {
    TempFolder folder;
    QImage picture;
    // A missing file makes the load return false, with or without a target picture.
    EXPECT_FALSE(imaging::LoadJpegFileToBitmap(nullptr, folder.file(QStringLiteral("none.jpg"))));
    EXPECT_FALSE(imaging::LoadJpegFileToBitmap(&picture, folder.file(QStringLiteral("none.jpg"))));
    testsupport::writeFile(folder.file(QStringLiteral("text.jpg")), "not a picture at all");
    EXPECT_FALSE(imaging::LoadJpegFileToBitmap(&picture, folder.file(QStringLiteral("text.jpg"))));
    // A file that is not a JPEG also returns false and leaves the picture null.
    EXPECT_TRUE(picture.isNull());

    const QByteArray whole = imaging::EncodeJpeg(patterned(200, 150), 90);
    const QString truncated = folder.file(QStringLiteral("truncated.jpg"));
    testsupport::writeFile(truncated, whole.left(whole.size() / 2));
    // A file that starts as a JPEG but is cut short throws, where a file that is not a JPEG at all
    // only returns false.
    EXPECT_EQ(errorOf([&] { imaging::LoadJpegFileToBitmap(&picture, truncated); }),
              imaging::UnreadableJpegMessage(truncated));
    EXPECT_TRUE(picture.isNull());
}
