/*
 * Checks InterpolateBitmap in four ways. It compares small cases worked out by hand from the
 * inverse-distance formula, and larger ones through a position hash of every byte. It also checks
 * that a flat colour and same-size resampling stay unchanged, that grey input ends up in the
 * working format, and that a size without pixels is refused.
 */
#include "imaging/Interpolation.h"

#include "base/AppError.h"
#include "imaging/PictureSamples.h"

#include <gtest/gtest.h>

using imaging::InterpolateBitmap;
using namespace imagingtest;

namespace {

// A source picture given row by row, the requested size, and the exact pixels expected after
// resampling.
struct ResampleCase {
    const char* what;
    int width, height;
    std::vector<Pixel> source;
    int newWidth, newHeight;
    std::vector<Pixel> expected;
};

// Expected pixels worked out from the inverse-distance formula in exact arithmetic.
const ResampleCase resampleCases[] = {
    {"2 x 2 to 3 x 3: copies, pairs and four-neighbour means",
     2,
     2,
     {{10, 100, 200}, {50, 0, 255}, {90, 30, 0}, {130, 255, 40}},
     3,
     3,
     {{10, 100, 200},
      {16, 83, 209},
      {43, 16, 245},
      {23, 88, 166},
      {42, 90, 158},
      {60, 59, 183},
      {76, 41, 33},
      {79, 73, 66},
      {97, 161, 85}}},
    {"shrink: the first column is copied from column 0 (fx = -0.5), the next is a mean truncated",
     4,
     1,
     {{10, 20, 30}, {20, 40, 60}, {31, 62, 93}, {40, 80, 120}},
     2,
     1,
     {{10, 20, 30}, {25, 51, 76}}},
    {"enlarge: points on pixels are copies, the last column is clamped onto the last pixel",
     2,
     1,
     {{0, 100, 255}, {255, 0, 100}},
     4,
     1,
     {{0, 100, 255}, {0, 100, 255}, {127, 50, 177}, {255, 0, 100}}},
    {"vertical pair: weights 1/dy and 1/(1 - dy)",
     1,
     2,
     {{0, 0, 0}, {255, 120, 7}},
     1,
     3,
     {{0, 0, 0}, {42, 20, 1}, {212, 100, 5}}},
    {"means that are whole numbers stay whole (equal weights)",
     4,
     4,
     {{0, 0, 0},
      {10, 10, 10},
      {20, 20, 20},
      {30, 30, 30},
      {40, 40, 40},
      {50, 50, 50},
      {60, 60, 60},
      {70, 70, 70},
      {80, 80, 80},
      {90, 90, 90},
      {100, 100, 100},
      {110, 110, 110},
      {120, 120, 120},
      {130, 130, 130},
      {140, 140, 140},
      {150, 150, 150}},
     2,
     2,
     {{0, 0, 0}, {15, 15, 15}, {60, 60, 60}, {75, 75, 75}}},
};

// A position-weighted sum of every byte, to compare larger pictures with the exact reference.
quint32 positionHash(const QImage& picture) {
    // Each byte is multiplied by its 1-based position in row-then-channel order, and the sum wraps
    // modulo 2^32. Moving a value to another place therefore changes the hash, not just changing
    // the value.
    quint32 hash = 0;
    quint32 position = 0;
    for (const Pixel& p : pixelsOf(picture))
        for (int c : p)
            hash += ++position * quint32(c);
    return hash;
}

} // namespace

TEST(InterpolateBitmap, FollowsTheInverseDistanceFormulaExactly) {
    for (const ResampleCase& c : resampleCases) {
        SCOPED_TRACE(c.what);
        QImage picture = pictureOf(c.width, c.height, c.source);
        InterpolateBitmap(picture, c.newWidth, c.newHeight);
        ASSERT_EQ(picture.size(), QSize(c.newWidth, c.newHeight));
        EXPECT_EQ(picture.format(), imaging::WorkingFormat);
        // The result is always in the working format, whatever the source.
        EXPECT_EQ(pixelsOf(picture), c.expected);
    }
}

TEST(InterpolateBitmap, LargerPicturesMatchTheExactReferenceWhetherRowsAreSharedOrNot) {
    struct Case {
        int width, height, newWidth, newHeight;
        quint32 hash;
    };
    // 300 x 270 to 257 x 256 is large enough for the rows to be shared between threads.
    const Case cases[] = {
        {61, 47, 150, 29, 962550564u}, {150, 29, 61, 47, 79529688u}, {300, 270, 257, 256, 4260021722u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " to " << c.newWidth << "x" << c.newHeight);
        QImage picture = patterned(c.width, c.height);
        InterpolateBitmap(picture, c.newWidth, c.newHeight);
        // The hashes are fixed numbers, so any change in rounding or in the weights breaks them.
        EXPECT_EQ(positionHash(picture), c.hash);
    }
}

TEST(InterpolateBitmap, AFlatColourStaysExactlyThatColourAtAnySize) {
    for (const QSize size : {QSize(13, 11), QSize(3, 2), QSize(700, 400)}) {
        QImage picture = flat(7, 5, {200, 100, 37});
        InterpolateBitmap(picture, size.width(), size.height());
        const std::vector<Pixel> pixels = pixelsOf(picture);
        // Every pixel must equal the source colour exactly, with no rounding drift at any size.
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), Pixel{200, 100, 37}), qsizetype(pixels.size()))
            << size.width() << "x" << size.height();
    }
}

TEST(InterpolateBitmap, TheSameSizeGivesTheSourceBack) {
    QImage picture = patterned(31, 17);
    const QImage before = picture;
    InterpolateBitmap(picture, 31, 17);
    EXPECT_EQ(pixelsOf(picture), pixelsOf(before));

    // A grey picture at its own size is still converted, and 77 becomes 77 in all three channels.
    QImage grey(5, 3, QImage::Format_Grayscale8);
    grey.fill(77);
    InterpolateBitmap(grey, 5, 3);
    EXPECT_EQ(grey.format(), imaging::WorkingFormat);
    EXPECT_EQ(pixelAt(grey, 4, 2), (Pixel{77, 77, 77}));
}

TEST(InterpolateBitmap, RefusesASizeWithoutPixels) {
    QImage picture = patterned(4, 4);
    // A width of zero or a negative height throws AppError before the picture is touched, so it
    // keeps its 4 x 4.
    EXPECT_THROW(InterpolateBitmap(picture, 0, 3), base::AppError);
    EXPECT_THROW(InterpolateBitmap(picture, 3, -1), base::AppError);
    EXPECT_EQ(picture.size(), QSize(4, 4));
}
