// Storing a scanned page of 6000 x 3000 (shrunk to 5000 x 2500, encoded at quality 100, thumbnail made)
// against ImageMagick resizing the same file to the same size and writing a JPEG of the same quality and
// sampling. See bench/README.md.
#include "BenchTools.h"

#include "base/Settings.h"
#include "db/Dataset.h"
#include "db/engine/SqliteConnection.h"
#include "imaging/Bitmap.h"
#include "imaging/ImageStore.h"
#include "imaging/Interpolation.h"
#include "imaging/JpegIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <random>

namespace {

// Upper bound on the store time over the convert time; main returns 1 above it, so 0.9 s against
// 0.25 s (ratio 3.6) fails and 0.6 s against 0.25 s (2.4) passes.
const double MaxRatio = 3.0;

// A page as a scanner gives it: smooth shading with grain, so that neither the resampling nor the codec
// meets long runs of equal bytes.
QImage scannedPage(int width, int height) {
    // The loop below writes three bytes per pixel at steps of 3, so it relies on WorkingFormat
    // having that layout.
    QImage page(width, height, imaging::WorkingFormat);
    // The fixed seed gives the same page on every run, so timings always compare the same bytes.
    std::mt19937 random(1);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < height; ++y) {
        uchar* p = page.scanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            // Base rises with x by up to 59 and falls with y by up to 39, e.g. 160 at the top left
            // and 160 + 59 - 39 = 180 at the bottom right; with channel offsets of 0, 10 and 20
            // and grain of ±12, values stay within 109..251.
            const int base = 160 + (x * 60 / width) - (y * 40 / height);
            p[0] = uchar(std::clamp(base + grain(random), 0, 255));
            p[1] = uchar(std::clamp(base + 10 + grain(random), 0, 255));
            p[2] = uchar(std::clamp(base + 20 + grain(random), 0, 255));
        }
    }
    return page;
}

void print(const QString& line) {
    QTextStream(stdout) << line << Qt::endl;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    // The count is the argument after --runs, and max keeps at least one run when that does not
    // parse to a positive number.
    const int runs =
        std::max(1, args.value(args.indexOf(QStringLiteral("--runs")) + 1, QStringLiteral("3")).toInt());

    // The folder and everything written into it are removed when main returns.
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("page.bmp"));
    // Saved uncompressed, so both contenders read and decode the same input file.
    if (!scannedPage(6000, 3000).save(source, "BMP")) {
        std::fprintf(stderr, "cannot write the page\n");
        return 1;
    }
    const QString database = folder.filePath(QStringLiteral("CONTRACT.MDB"));
    QFile::copy(QStringLiteral(CONTRATS_PROGRAM_DIR "/Ressources/DB/Data/Access/CONTRACT.MDB"), database);
    // The copy may keep the permissions of the installed file; making it writable by the owner
    // lets the dataset post and the store write the thumbnail.
    QFile(database).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    db::SqliteConnection connection;
    connection.open(database);
    // One posted record gives StoreImageAndThumbnail a row to write the IMGMINI thumbnail into;
    // 165 x 165 is passed as the thumbnail size.
    db::Dataset pages(connection, QStringLiteral("Pages"),
                      {QStringLiteral("SELECT * FROM CONTRACTIMG"), QStringLiteral("ORDER BY Id")});
    pages.open();
    pages.append();
    pages.setValue(QStringLiteral("Title"), QStringLiteral("Page"));
    pages.post();
    // With width capped at 5000, the 6000 x 3000 page keeps its 2:1 shape and becomes 5000 x 2500,
    // the size checked below and given to convert.
    base::settings().maxWidth = 5000;
    base::settings().jpegQuality = 100;

    const QString stored = folder.filePath(QStringLiteral("Doc1.jpg"));
    const double ours = bench::bestOf(runs, [&] {
        imaging::StoreImageAndThumbnail(pages, QStringLiteral("IMGMINI"), stored, source, 165, 165);
    });
    QImage check;
    imaging::LoadJpegFileToBitmap(&check, stored);
    // The timing counts only if the stored JPEG really has the target size.
    if (check.size() != QSize(5000, 2500)) {
        std::fprintf(stderr, "the stored page is not 5000 x 2500\n");
        return 1;
    }
    // The steps alone, to see where the time goes.
    QImage page = imaging::ToWorkingFormat(QImage(source, "BMP"));
    // Each run resamples a copy, so every run starts again from 6000 x 3000; the page itself is
    // then shrunk once so that encoding is timed on 5000 x 2500.
    const double resampling = bench::bestOf(runs, [&] {
        QImage copy = page;
        imaging::InterpolateBitmap(copy, 5000, 2500);
    });
    imaging::InterpolateBitmap(page, 5000, 2500);
    const double encoding = bench::bestOf(runs, [&] { imaging::EncodeJpeg(page, 100); });

    const QString theirs = folder.filePath(QStringLiteral("convert.jpg"));
    const double convert = bench::bestOf(runs, [&] {
        // 2x2 sampling and quality 100 match what the program writes, so both sides produce
        // comparable files.
        bench::runQuietly(QStringLiteral("convert-im6.q16"),
                          {source, QStringLiteral("-resize"), QStringLiteral("5000x2500"),
                           QStringLiteral("-sampling-factor"), QStringLiteral("2x2"),
                           QStringLiteral("-quality"), QStringLiteral("100"), theirs});
    });

    print(QStringLiteral("convert-im6.q16 resize to 5000 x 2500 and JPEG at quality 100: %1 (best of %2)")
              .arg(bench::seconds(convert))
              .arg(runs));
    print(
        QStringLiteral("page stored (shrink, JPEG at quality 100, thumbnail, record posted): %1 (best of %2)")
            .arg(bench::seconds(ours))
            .arg(runs));
    print(QStringLiteral("  of which resampling 6000 x 3000 to 5000 x 2500: %1, JPEG encoding: %2")
              .arg(bench::seconds(resampling), bench::seconds(encoding)));
    const double ratio = ours / convert;
    print(QStringLiteral("store ratio: %1 (target: at most %2)")
              .arg(ratio, 0, 'f', 2)
              .arg(MaxRatio, 0, 'f', 1));
    // The exit code carries the result: 0 when the ratio is within MaxRatio, else 1.
    return ratio <= MaxRatio ? 0 : 1;
}
