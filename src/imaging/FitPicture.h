#pragma once

namespace imaging {

// Where a picture goes inside a box (thumbnails, viewers, the store step's size limit).
struct FitResult {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool scaled = false; // the picture had to be shrunk
};

// Keeps the picture's proportions; a picture that fits is never enlarged. The quotients that get
// truncated are computed on whole numbers, so that a fit that is a whole number stays one. Every fitted
// side is at least 1 pixel, so that a 2000 x 1 picture still shows. A picture with no pixels fits as 0 x 0.
FitResult FitPictureRect(int boxWidth, int boxHeight, int width, int height, int margin);

} // namespace imaging
