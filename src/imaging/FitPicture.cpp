#include "imaging/FitPicture.h"

#include <algorithm>
#include <cstdint>

namespace imaging {

namespace {

// trunc(a / b x c) for a >= 0, b > 0, c >= 0, computed exactly.
int scaledSide(int a, int b, int c) {
    return int(std::int64_t(a) * c / b);
}

} // namespace

FitResult FitPictureRect(int boxWidth, int boxHeight, int width, int height, int margin) {
    FitResult fit;
    if (width <= 0 || height <= 0)
        return fit;
    const int aw = std::max(boxWidth - margin, 1);
    const int ah = std::max(boxHeight - margin, 1);
    if (height <= ah && width <= aw) {
        fit.width = width;
        fit.height = height;
        fit.left = (boxWidth - width) / 2; // C++ division truncates toward zero
        fit.top = (boxHeight - height) / 2;
        return fit;
    }
    fit.scaled = true;
    enum class Kind { HeightFit, WidthFit, SquareFill } kind;
    if (width < height)
        kind = scaledSide(ah, height, width) <= boxWidth ? Kind::HeightFit : Kind::WidthFit;
    else if (height < width)
        kind = scaledSide(aw, width, height) <= boxHeight ? Kind::WidthFit : Kind::HeightFit;
    else if (width > aw && height > ah)
        kind = Kind::SquareFill;
    else // a square that exceeds one side of a box that is not square: the smaller side rules
        kind = aw < ah ? Kind::WidthFit : Kind::HeightFit;

    switch (kind) {
    case Kind::HeightFit:
        fit.height = ah;
        fit.width = std::max(scaledSide(ah, height, width), 1);
        fit.left = (boxWidth - fit.width) / 2;
        fit.top = margin / 2;
        break;
    case Kind::WidthFit:
        fit.width = aw;
        fit.height = std::max(scaledSide(aw, width, height), 1);
        fit.left = margin / 2;
        fit.top = (boxHeight - fit.height) / 2;
        break;
    case Kind::SquareFill:
        fit.width = aw;
        fit.height = ah;
        fit.left = fit.top = margin / 2;
        break;
    }
    return fit;
}

} // namespace imaging
