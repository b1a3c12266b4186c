/*
 * Helpers that build and read pictures in imaging::WorkingFormat, three bytes per pixel in memory
 * order blue, green, red. pixelAt reads raw bytes at three per pixel, so pictures in another
 * format must be converted with ToWorkingFormat before they are inspected.
 */
#pragma once

#include "imaging/Bitmap.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace imagingtest {

using Pixel = std::array<int, 3>; // blue, green, red: the bytes in memory order

// pixels is given row by row and must hold width × height entries.
inline QImage pictureOf(int width, int height, const std::vector<Pixel>& pixels) {
    QImage picture(width, height, imaging::WorkingFormat);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                picture.scanLine(y)[3 * x + c] =
                    uchar(pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)][std::size_t(c)]);
    return picture;
}

inline Pixel pixelAt(const QImage& picture, int x, int y) {
    // There is no bounds check: x and y must lie inside the picture.
    const uchar* p = picture.constScanLine(y) + qsizetype(3) * x;
    return {p[0], p[1], p[2]};
}

inline std::vector<Pixel> pixelsOf(const QImage& picture) {
    std::vector<Pixel> pixels;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            pixels.push_back(pixelAt(picture, x, y));
    return pixels;
}

// A picture where neighbouring pixels differ in every channel.
inline QImage patterned(int width, int height) {
    QImage picture(width, height, imaging::WorkingFormat);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uchar* p = picture.scanLine(y) + qsizetype(3) * x;
            // Each channel uses a different formula, so a rotation, flip or swap of channels shows
            // in the bytes.
            p[0] = uchar((x * 7 + y * 13) % 256);
            p[1] = uchar((x * x + y) % 256);
            p[2] = uchar((x ^ y) * 3 % 256);
        }
    return picture;
}

inline QImage flat(int width, int height, Pixel colour) {
    // Every pixel gets the same colour.
    return pictureOf(width, height, std::vector<Pixel>(std::size_t(width * height), colour));
}

} // namespace imagingtest
