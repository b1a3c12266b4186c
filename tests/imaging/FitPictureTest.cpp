/*
 * Checks FitPictureRect against a table of boxes, picture sizes and margins, each row giving the
 * expected placement, fitted size and whether the picture was scaled. Worked example of the first
 * row: 1000 x 2000 in 165 x 165 takes the full height of 165. The width is 1000 × 165 / 2000 =
 * 82.5, truncated to 82, and the left is (165 − 82) / 2 = 41.
 */
#include "imaging/FitPicture.h"

#include <gtest/gtest.h>

using imaging::FitPictureRect;

namespace {

struct FitCase {
    const char* what;
    int boxWidth, boxHeight, width, height, margin;
    int left, top, fittedWidth, fittedHeight;
    bool scaled;
};

// Each row lists the box, then the picture, then the margin, then the expected left, top, width,
// height and scaled flag. For example, 100 x 50 in 165 is left unscaled at left (165 − 100) / 2 =
// 32 and top (165 − 50) / 2 = 57.
const FitCase fitCases[] = {
    {"contract page 1000 x 2000: height fit", 165, 165, 1000, 2000, 0, 41, 0, 82, 165, true},
    {"smaller than the box: centred, not enlarged", 165, 165, 100, 50, 0, 32, 57, 100, 50, false},
    {"exactly the box", 165, 165, 165, 165, 0, 0, 0, 165, 165, false},
    {"landscape: width fit", 165, 165, 2000, 1000, 0, 0, 41, 165, 82, true},
    {"portrait whose fitted width is the whole box width: height fit, wider than the box less the margin",
     100, 210, 150, 300, 10, 0, 5, 100, 200, true},
    {"portrait whose fitted width exceeds the box: width fit", 100, 210, 160, 300, 10, 5, 21, 90, 168, true},
    {"landscape too high once fitted: height fit", 300, 100, 400, 350, 0, 93, 0, 114, 100, true},
    {"square over both sides: fills the box less the margin", 165, 165, 300, 300, 10, 5, 5, 155, 155, true},
    {"square over both sides of a box that is not square: stretched to it", 200, 100, 500, 500, 0, 0, 0, 200,
     100, true},
    {"square over one side only: the smaller side rules", 200, 100, 150, 150, 0, 50, 0, 100, 100, true},
    {"2000 x 1: the fitted height is at least one pixel", 165, 165, 2000, 1, 0, 0, 82, 165, 1, true},
    {"1 x 2000: the fitted width is at least one pixel", 165, 165, 1, 2000, 0, 82, 0, 1, 165, true},
    {"MaxWidth limit of a 6000 x 3000 page", 5000, 5000, 6000, 3000, 0, 0, 1250, 5000, 2500, true},
    {"no pixels", 165, 165, 0, 10, 0, 0, 0, 0, 0, false},
};

} // namespace

TEST(FitPictureRect, PlacesPicturesInBoxesAsTheRulesSay) {
    for (const FitCase& c : fitCases) {
        // The row's description labels any failure, so a wrong field can be traced to its row.
        SCOPED_TRACE(c.what);
        const auto fit = FitPictureRect(c.boxWidth, c.boxHeight, c.width, c.height, c.margin);
        EXPECT_EQ(fit.left, c.left);
        EXPECT_EQ(fit.top, c.top);
        EXPECT_EQ(fit.width, c.fittedWidth);
        EXPECT_EQ(fit.height, c.fittedHeight);
        // scaled is false both when the picture already fits and when it has no pixels.
        EXPECT_EQ(fit.scaled, c.scaled);
    }
}
