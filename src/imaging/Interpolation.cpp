#include "imaging/Interpolation.h"

#include "base/AppError.h"
#include "imaging/Bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace imaging {

namespace {

// Where one destination column (or row) falls in the source: the neighbour before, the one after (the
// same one when the point is on a source pixel) and the class of its fraction, shared by every column
// whose point lies at the same distance past its pixel.
struct AxisPoint {
    int before;
    int after;
    int fractionClass;
};

struct Axis {
    std::vector<AxisPoint> points;
    std::vector<long double> fractions; // by class; 0 for a point on a pixel
};

// f = S d / D - 0.5 is kept as the exact fraction (2 S d - D) / 2D, so that "falls on a pixel" is
// decided without rounding.
Axis mapAxis(int sourceSize, int destSize) {
    Axis axis;
    axis.points.reserve(std::size_t(destSize));
    const std::int64_t denominator = 2 * std::int64_t(destSize);
    std::vector<int> classOfRemainder(std::size_t(denominator), -1);
    for (int d = 0; d < destSize; ++d) {
        const std::int64_t numerator = 2 * std::int64_t(sourceSize) * d - destSize;
        int before = 0;
        std::int64_t remainder = 0;
        if (numerator >= (sourceSize - 1) * denominator) {
            before = sourceSize - 1;
        } else if (numerator > 0) {
            before = int(numerator / denominator);
            remainder = numerator % denominator;
        }
        int& fractionClass = classOfRemainder[std::size_t(remainder)];
        if (fractionClass < 0) {
            fractionClass = int(axis.fractions.size());
            axis.fractions.push_back(static_cast<long double>(remainder) / denominator);
        }
        axis.points.push_back({before, remainder == 0 ? before : before + 1, fractionClass});
    }
    return axis;
}

using Weights = std::array<double, 4>; // (x0, y0), (x0 + 1, y0), (x0, y0 + 1), (x0 + 1, y0 + 1)

// The inverse distances, in extended precision, divided by their sum once here so that each pixel
// needs only multiplications.
Weights weightsFor(long double dx, long double dy) {
    std::array<long double, 4> w{1, 0, 0, 0};
    if (dx == 0 && dy != 0) {
        w = {1 / std::sqrt(dx * dx + dy * dy), 0, 1 / std::sqrt(dx * dx + (1 - dy) * (1 - dy)), 0};
    } else if (dx != 0 && dy == 0) {
        w = {1 / std::sqrt(dx * dx + dy * dy), 1 / std::sqrt((1 - dx) * (1 - dx) + dy * dy), 0, 0};
    } else if (dx != 0 && dy != 0) {
        w = {1 / std::sqrt(dx * dx + dy * dy), 1 / std::sqrt((1 - dx) * (1 - dx) + dy * dy),
             1 / std::sqrt(dx * dx + (1 - dy) * (1 - dy)),
             1 / std::sqrt((1 - dx) * (1 - dx) + (1 - dy) * (1 - dy))};
    }
    const long double sum = w[0] + w[1] + w[2] + w[3];
    return {double(w[0] / sum), double(w[1] / sum), double(w[2] / sum), double(w[3] / sum)};
}

// The weights of every pair of fraction classes when they are few (a shrink by a simple ratio has a
// handful); otherwise each row computes those of its own class.
class WeightTable {
  public:
    static constexpr std::size_t MaxEntries = std::size_t(1) << 20;

    WeightTable(const Axis& xs, const Axis& ys) : m_xs(xs), m_ys(ys) {
        const std::size_t columns = xs.fractions.size();
        if (columns * ys.fractions.size() > MaxEntries)
            return;
        m_all.reserve(columns * ys.fractions.size());
        for (long double dy : ys.fractions)
            for (long double dx : xs.fractions)
                m_all.push_back(weightsFor(dx, dy));
    }

    // The weights of a row's fraction class by column class; buffer is used when the table is not kept.
    const Weights* row(int yClass, std::vector<Weights>& buffer) const {
        const std::size_t columns = m_xs.fractions.size();
        if (!m_all.empty())
            return m_all.data() + std::size_t(yClass) * columns;
        buffer.resize(columns);
        for (std::size_t c = 0; c < columns; ++c)
            buffer[c] = weightsFor(m_xs.fractions[c], m_ys.fractions[std::size_t(yClass)]);
        return buffer.data();
    }

  private:
    const Axis& m_xs;
    const Axis& m_ys;
    std::vector<Weights> m_all;
};

// A mean that is a whole number in exact arithmetic can come out a few units in the last place below
// it; the tolerance keeps such a value from being truncated to the integer below. Sums are within
// 1e-12 of the exact mean, far inside it.
constexpr double WholeTolerance = 1e-9;

// Pixels are reached through raw row pointers: QImage's own accessors may detach, which is not safe
// from several threads at once.
struct Pixels {
    const uchar* source;
    qsizetype sourceStride;
    uchar* dest;
    qsizetype destStride;
    int width;
};

void resampleRows(const Pixels& pixels, const Axis& xs, const Axis& ys, const WeightTable& table,
                  int firstRow, int endRow) {
    std::vector<Weights> buffer;
    const int width = pixels.width;
    for (int y = firstRow; y < endRow; ++y) {
        const AxisPoint& py = ys.points[std::size_t(y)];
        const Weights* rowWeights = table.row(py.fractionClass, buffer);
        const uchar* top = pixels.source + py.before * pixels.sourceStride;
        const uchar* bottom = pixels.source + py.after * pixels.sourceStride;
        uchar* out = pixels.dest + y * pixels.destStride;
        for (int x = 0; x < width; ++x, out += 3) {
            const AxisPoint& px = xs.points[std::size_t(x)];
            const Weights& w = rowWeights[px.fractionClass];
            const uchar* p00 = top + qsizetype(3) * px.before;
            const uchar* p10 = top + qsizetype(3) * px.after;
            const uchar* p01 = bottom + qsizetype(3) * px.before;
            const uchar* p11 = bottom + qsizetype(3) * px.after;
            for (int c = 0; c < 3; ++c) {
                const double v = w[0] * p00[c] + w[1] * p10[c] + w[2] * p01[c] + w[3] * p11[c];
                out[c] = uchar(std::min(int(v + WholeTolerance), 255));
            }
        }
    }
}

} // namespace

void InterpolateBitmap(QImage& bitmap, int newWidth, int newHeight) {
    if (newWidth < 1 || newHeight < 1 || bitmap.isNull())
        throw base::AppError(QStringLiteral("Impossible de redimensionner une image en %1 x %2 pixels.")
                                 .arg(newWidth)
                                 .arg(newHeight));
    QImage source = ToWorkingFormat(bitmap);
    if (newWidth == source.width() && newHeight == source.height()) {
        bitmap = source;
        return;
    }
    QImage dest(newWidth, newHeight, WorkingFormat);
    if (dest.isNull())
        throw base::AppError(QStringLiteral("Mémoire insuffisante pour une image de %1 x %2 pixels.")
                                 .arg(newWidth)
                                 .arg(newHeight));
    const Axis xs = mapAxis(source.width(), newWidth);
    const Axis ys = mapAxis(source.height(), newHeight);
    const WeightTable table(xs, ys);
    const Pixels pixels{source.constBits(), source.bytesPerLine(), dest.bits(), dest.bytesPerLine(),
                        newWidth};

    const unsigned cores = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
    const bool split = cores > 1 && std::int64_t(newWidth) * newHeight >= std::int64_t(256) * 256;
    if (!split) {
        resampleRows(pixels, xs, ys, table, 0, newHeight);
    } else {
        std::vector<std::thread> helpers;
        const int rowsEach = (newHeight + int(cores) - 1) / int(cores);
        for (unsigned i = 1; i < cores; ++i) {
            const int first = std::min(newHeight, int(i) * rowsEach);
            const int end = std::min(newHeight, first + rowsEach);
            helpers.emplace_back([&, first, end] { resampleRows(pixels, xs, ys, table, first, end); });
        }
        resampleRows(pixels, xs, ys, table, 0, std::min(newHeight, rowsEach));
        for (std::thread& helper : helpers)
            helper.join();
    }
    bitmap = dest;
}

} // namespace imaging
