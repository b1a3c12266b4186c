/*
 * Checks the bitmap helpers on small pictures built in memory: quarter-turn rotation, fitting into
 * a box, stretching, JPEG encoding and 24-bit BMP writing. Each test builds or copies a picture in
 * the three-byte blue-green-red working format, calls one helper, then compares sizes or bytes
 * read back through pixelAt and pixelsOf or through Qt's own decoders.
 */
#include "imaging/Bitmap.h"

#include "imaging/PictureSamples.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace imagingtest;

TEST(RotateBitmap, QuarterTurnsMovePixelsAndSwapTheSides) {
    // 3 x 2:  a b c
    //         d e f
    const Pixel a{1, 2, 3}, b{4, 5, 6}, c{7, 8, 9}, d{10, 11, 12}, e{13, 14, 15}, f{16, 17, 18};
    const QImage picture = pictureOf(3, 2, {a, b, c, d, e, f});

    QImage right = picture;
    imaging::RotateBitmap(right, 90);
    EXPECT_EQ(right.size(), QSize(2, 3));
    // A turn of 90 is clockwise. The bottom-left pixel d becomes the top-left one, so the 2 x 3
    // result reads d a / e b / f c row by row.
    EXPECT_EQ(pixelsOf(right), (std::vector<Pixel>{d, a, e, b, f, c}));

    QImage left = picture;
    imaging::RotateBitmap(left, 270);
    // A turn of 270 goes the other way: c f / b e / a d.
    EXPECT_EQ(pixelsOf(left), (std::vector<Pixel>{c, f, b, e, a, d}));
}

TEST(RotateBitmap, RoundTrips) {
    // Odd, unequal sides make each quarter turn swap the width and height.
    const QImage picture = patterned(17, 9);
    QImage twiceRight = picture;
    QImage twiceLeft = picture;
    QImage rightThenLeft = picture;
    QImage fourTimes = picture;
    for (int i = 0; i < 2; ++i) {
        imaging::RotateBitmap(twiceRight, 90);
        imaging::RotateBitmap(twiceLeft, 270);
    }
    imaging::RotateBitmap(rightThenLeft, 90);
    imaging::RotateBitmap(rightThenLeft, 270);
    for (int i = 0; i < 4; ++i)
        imaging::RotateBitmap(fourTimes, 90);
    EXPECT_EQ(pixelsOf(twiceRight), pixelsOf(twiceLeft));
    // The pattern has no symmetry, so a half turn must differ from the source. A rotation that did
    // nothing would still pass the other three checks.
    EXPECT_NE(pixelsOf(twiceRight), pixelsOf(picture));
    EXPECT_EQ(pixelsOf(rightThenLeft), pixelsOf(picture));
    EXPECT_EQ(pixelsOf(fourTimes), pixelsOf(picture));
}

TEST(ResizePictureToBox, GivesTheFittedSizeWithoutBorder) {
    QImage target;
    // 120 x 60 in a 30 x 30 box is ruled by the width. It scales by a quarter to 30 x 15.
    imaging::ResizePictureToBox(target, flat(120, 60, {5, 6, 7}), 30, 30);
    EXPECT_EQ(target.size(), QSize(30, 15));
    // The last pixel keeps the picture's colour, so no white border was added around the fitted
    // size.
    EXPECT_EQ(pixelAt(target, 29, 14), (Pixel{5, 6, 7}));

    const QImage small = patterned(20, 10);
    imaging::ResizePictureToBox(target, small, 30, 30);
    EXPECT_EQ(pixelsOf(target), pixelsOf(small)); // fits already: resampled to its own size, unchanged
}

TEST(StretchPictureTo, StretchesToExactlyTheSize) {
    // Left half blue, right half red (blue-green-red bytes).
    QImage picture = pictureOf(2, 1, {{255, 0, 0}, {0, 0, 255}});
    // Each one-pixel half is spread over eight columns, and the single row over all sixteen rows.
    imaging::StretchPictureTo(picture, 16, 16);
    EXPECT_EQ(picture.size(), QSize(16, 16));
    EXPECT_EQ(picture.format(), imaging::WorkingFormat);
    EXPECT_EQ(pixelAt(picture, 0, 15), (Pixel{255, 0, 0}));
    EXPECT_EQ(pixelAt(picture, 15, 0), (Pixel{0, 0, 255}));
}

TEST(ConvertGraphicToJpeg, MakesAJpegOfTheSameSize) {
    const QByteArray jpeg = imaging::ConvertGraphicToJpeg(patterned(40, 30));
    // Every JPEG stream begins with the start-of-image marker bytes FF D8.
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer, "JPEG");
    // The reader takes the size from the JPEG header without decoding the pixels.
    EXPECT_EQ(reader.size(), QSize(40, 30));
}

TEST(BitmapToBmp, WritesA24BitWindowsBitmap) {
    const QByteArray bmp = imaging::BitmapToBmp(flat(5, 3, {1, 2, 3}));
    // 54 bytes are the 14-byte file header plus the 40-byte info header.
    ASSERT_GE(bmp.size(), 54);
    EXPECT_TRUE(bmp.startsWith("BM"));
    // Byte 28 of a BMP file is the bits-per-pixel field of its info header.
    EXPECT_EQ(int(uchar(bmp[28])), 24); // bits per pixel
    const QImage back = imaging::ToWorkingFormat(QImage::fromData(bmp, "BMP"));
    EXPECT_EQ(pixelAt(back, 4, 2), (Pixel{1, 2, 3}));
}

TEST(IconToBmp, DrawsTheIconOnWhite) {
    QImage icon(4, 2, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.setPixelColor(3, 1, QColor(0, 0, 255)); // one opaque blue pixel: 255 first in blue-green-red order
    const QByteArray bmp = imaging::IconToBmp(icon);
    ASSERT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(int(uchar(bmp[28])), 24);
    const QImage back = imaging::ToWorkingFormat(QImage::fromData(bmp, "BMP"));
    EXPECT_EQ(back.size(), QSize(4, 2));
    // The transparent pixels are composed over white before the alpha channel is dropped.
    EXPECT_EQ(pixelAt(back, 0, 0), (Pixel{255, 255, 255})); // transparent became white, not black
    EXPECT_EQ(pixelAt(back, 3, 1), (Pixel{255, 0, 0}));
}
