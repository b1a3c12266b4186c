/*
 * Runs ScanImage, ListTwainSources, IsTwainAvailable and ScannerDevice against SANE's test
 * backend, whose configuration SaneTestConfig.h sets up before main. The fixture installs scripted
 * dialogs so that messages are recorded, not shown. TearDown removes them and restores the shipped
 * configuration, because one test empties dll.conf. The scan helper applies the given options
 * through the editOptions hook, which ScanImage calls when its second argument is true, before the
 * page is read.
 */
#include "imaging/Scanner.h"

#include "SaneTestConfig.h"
#include "base/AppError.h"
#include "base/UserDialogs.h"
#include "imaging/Bitmap.h"
#include "imaging/PictureSamples.h"
#include "imaging/ScannerDevice.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using imagingtest::Pixel;
using imagingtest::pixelAt;

namespace {

// Scans from SANE's test backend (two virtual scanners of 157 x 196 pixels at 50 dpi, grey, solid black).
class Scanner : public ::testing::Test {
  protected:
    void SetUp() override { base::setDialogs(&dialogs); }
    void TearDown() override {
        base::setDialogs(nullptr);
        // Puts the shipped configuration back after any test that rewrote it.
        sanetest::restoreConfig();
    }

    using Settings = std::vector<std::pair<const char*, QVariant>>;
    // One page from the scanner named, with the settings given to the device first.
    QImage scan(const Settings& settings, const QString& source = sanetest::TestScanner) {
        imaging::ScanHooks hooks;
        // Options are set in the order listed, because one option can depend on another:
        // three-pass is active only in colour. Returning true goes on to scan.
        hooks.editOptions = [&](imaging::ScannerDevice& device) {
            for (const auto& [name, value] : settings)
                device.setOption(QString::fromLatin1(name), value);
            return true;
        };
        return imaging::ScanImage(source, true, hooks);
    }

    // True only if every pixel has exactly the given colour.
    static bool uniform(const QImage& picture, Pixel colour) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (pixelAt(picture, x, y) != colour)
                    return false;
        return true;
    }

    base::ScriptedDialogs dialogs;
};

TEST_F(Scanner, TheTestScannersAreListedByProductName) {
    // Both virtual scanners share one product name, so it is listed twice.
    EXPECT_EQ(imaging::ListTwainSources(), QStringList({sanetest::TestScanner, sanetest::TestScanner}));
    EXPECT_TRUE(imaging::IsTwainAvailable());
}

TEST_F(Scanner, APageComesInTheWorkingFormatWhateverTheFormTheScannerSendsItIn) {
    struct Case {
        const char* what;
        Settings settings;
        Pixel colour;
    };
    // The cases cover depths of 1, 8 and 16 bits, grey and colour, and three-pass colour. Each
    // must arrive as 8 bits per channel, so 16-bit white still reads 255.
    const std::vector<Case> cases{
        {"grey 8 bits", {}, {0, 0, 0}},
        {"grey 16 bits", {{"depth", 16}, {"test-picture", "Solid white"}}, {255, 255, 255}},
        {"line art", {{"depth", 1}}, {0, 0, 0}},
        {"line art, white", {{"depth", 1}, {"test-picture", "Solid white"}}, {255, 255, 255}},
        {"colour", {{"mode", "Color"}, {"test-picture", "Solid white"}}, {255, 255, 255}},
        {"colour, 1 bit a sample",
         {{"mode", "Color"}, {"depth", 1}, {"test-picture", "Solid white"}},
         {255, 255, 255}},
        {"colour, 1 bit a sample, black", {{"mode", "Color"}, {"depth", 1}}, {0, 0, 0}},
        {"colour 16 bits",
         {{"mode", "Color"}, {"depth", 16}, {"test-picture", "Solid white"}},
         {255, 255, 255}},
        {"three passes",
         {{"mode", "Color"}, {"three-pass", true}, {"test-picture", "Solid white"}},
         {255, 255, 255}},
    };
    for (const Case& c : cases) {
        const QImage page = scan(c.settings);
        // At the default 50 dpi the page is 157 x 196.
        ASSERT_EQ(page.size(), QSize(157, 196)) << c.what;
        EXPECT_EQ(page.format(), imaging::WorkingFormat) << c.what;
        EXPECT_TRUE(uniform(page, c.colour)) << c.what;
    }
    // A scan that succeeds shows no message.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Scanner, ThePictureIsTheScannersAndItsSettingsApply) {
    // A grid of white and black squares of 10 mm (39 pixels at 100 dpi): the first square is white, the
    // second black, and the first of the second row black.
    const QImage grid = scan({{"test-picture", "Grid"}, {"resolution", 100}});
    // At 100 dpi the page is 314 x 393. Squares of 39 pixels put columns 5 and 60 in the first and
    // second squares.
    ASSERT_EQ(grid.size(), QSize(314, 393));
    EXPECT_EQ(pixelAt(grid, 5, 5), (Pixel{255, 255, 255}));
    EXPECT_EQ(pixelAt(grid, 60, 5), (Pixel{0, 0, 0}));
    EXPECT_EQ(pixelAt(grid, 5, 60), (Pixel{0, 0, 0}));
    EXPECT_EQ(pixelAt(grid, 60, 60), (Pixel{255, 255, 255}));

    // The colour pattern holds colours that are no grey: red, green and blue reach their own places.
    const QImage colours = scan({{"mode", "Color"}, {"test-picture", "Color pattern"}});
    bool coloured = false;
    // Scans the middle row for a pixel whose three channels are not all equal.
    for (int x = 0; x < colours.width() && !coloured; ++x) {
        const Pixel p = pixelAt(colours, x, colours.height() / 2);
        coloured = p[0] != p[1] || p[1] != p[2];
    }
    EXPECT_TRUE(coloured);

    // A hand scanner does not know the page's length beforehand.
    const QImage hand = scan({{"hand-scanner", true}});
    EXPECT_GT(hand.height(), 0);
    EXPECT_EQ(hand.width(), 216); // its fixed width of 11 cm
}

TEST_F(Scanner, AScannerThatFailsDuringTheScanGivesAFrenchErrorAndNoPicture) {
    struct Case {
        const char* status;
        const char* reason;
    };
    // Each failure status must give the French reason in a message that names the scanner.
    for (const Case& c : {Case{"SANE_STATUS_IO_ERROR",
                               "erreur de communication (le scanner a-t-il été débranché ou éteint ?)"},
                          Case{"SANE_STATUS_JAMMED", "le papier est coincé"},
                          Case{"SANE_STATUS_NO_MEM", "mémoire insuffisante"}}) {
        try {
            // The backend returns this status while the page is being read. Reaching the next line
            // means no error was thrown.
            scan({{"read-return-value", c.status}});
            ADD_FAILURE() << c.status << " gave a picture";
        } catch (const base::AppError& error) {
            EXPECT_EQ(error.text(),
                      QStringLiteral("La numérisation avec le scanner « Noname frontend-tester » a "
                                     "échoué : %1.\rAucune image n'a été prise.")
                          .arg(QString::fromUtf8(c.reason)));
        }
    }
    // Cancelled at the scanner: no picture and nothing to say.
    EXPECT_TRUE(scan({{"read-return-value", "SANE_STATUS_CANCELLED"}}).isNull());
    EXPECT_TRUE(dialogs.shown().empty());
    // The scanner works again for the next scan.
    EXPECT_EQ(scan({}).size(), QSize(157, 196));
}

TEST_F(Scanner, TheSettingsAreShownOnlyWhenAskedAndGivingUpScansNothing) {
    int shown = 0;
    imaging::ScanHooks hooks;
    std::vector<qint64> progress;
    hooks.editOptions = [&](imaging::ScannerDevice& device) {
        ++shown;
        EXPECT_EQ(device.productName(), sanetest::TestScanner);
        // Returning false gives up: ScanImage returns a null picture after the hook has run once.
        return false;
    };
    EXPECT_TRUE(imaging::ScanImage(sanetest::TestScanner, true, hooks).isNull());
    EXPECT_EQ(shown, 1);

    hooks.progress = [&](qint64 done, qint64 total) {
        // Records whole percentages only when the total is known.
        if (total > 0)
            progress.push_back(done * 100 / total);
    };
    // An unknown name scans with the first scanner.
    const QImage page = imaging::ScanImage(QStringLiteral("Scanner disparu"), false, hooks);
    // With false, the settings hook is not called, so the count stays at 1.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(page.size(), QSize(157, 196));
    ASSERT_FALSE(progress.empty());
    // The last report reaches the whole page.
    EXPECT_EQ(progress.back(), 100);
}

TEST_F(Scanner, TheDeviceDescribesItsSettingsAndRefusesValuesItCannotTake) {
    imaging::ScanHooks hooks;
    hooks.editOptions = [](imaging::ScannerDevice& device) {
        const QList<imaging::ScannerOption> options = device.options();
        // Returns the option with that name, or records a failure and returns an empty option.
        const auto find = [&options](const char* name) {
            for (const imaging::ScannerOption& option : options)
                if (option.name == QLatin1String(name))
                    return option;
            ADD_FAILURE() << name << " not listed";
            return imaging::ScannerOption();
        };
        const imaging::ScannerOption mode = find("mode");
        EXPECT_EQ(mode.kind, imaging::ScannerOption::Kind::Text);
        EXPECT_EQ(mode.value, "Gray");
        EXPECT_EQ(mode.choices, QStringList({"Gray", "Color"}));
        const imaging::ScannerOption resolution = find("resolution");
        EXPECT_EQ(resolution.kind, imaging::ScannerOption::Kind::Fixed);
        EXPECT_EQ(resolution.unit, "dpi");
        EXPECT_DOUBLE_EQ(resolution.value.toDouble(), 50);
        EXPECT_TRUE(resolution.hasRange);
        EXPECT_DOUBLE_EQ(resolution.maximum, 1200);
        // three-pass is listed but inactive in grey, and becomes active once the mode is Color.
        EXPECT_FALSE(find("three-pass").active); // only in colour
        EXPECT_EQ(find("depth").choices, QStringList({"1", "8", "16"}));

        // A choice not in the list, a depth that is not a number and an unknown option name each
        // throw AppError.
        EXPECT_THROW(device.setOption(QStringLiteral("mode"), QStringLiteral("Sépia")), base::AppError);
        EXPECT_THROW(device.setOption(QStringLiteral("depth"), QStringLiteral("huit")), base::AppError);
        EXPECT_THROW(device.setOption(QStringLiteral("couleur"), 1), base::AppError);
        device.setOption(QStringLiteral("mode"), QStringLiteral("Color"));
        for (const imaging::ScannerOption& option : device.options()) {
            if (option.name == QLatin1String("three-pass")) {
                EXPECT_TRUE(option.active);
            }
        }
        // "25,0" is taken as 25 dpi, half the default: 157 x 196 becomes 78 x 98.
        device.setOption(QStringLiteral("resolution"), QStringLiteral("25,0"));
        return true;
    };
    const QImage page = imaging::ScanImage(sanetest::TestScanner, true, hooks);
    EXPECT_EQ(page.size(), QSize(78, 98));
}

TEST_F(Scanner, WithoutAnyScannerTheUserIsToldAndNothingIsScanned) {
    // With no backend configured, the library finds no scanner when it next starts.
    sanetest::writeConfig(QStringLiteral("dll.conf"), "# no backend\n");
    EXPECT_FALSE(imaging::IsTwainAvailable());
    EXPECT_TRUE(imaging::ListTwainSources().isEmpty());
    // Scanning without any scanner returns a null picture and shows one plain message.
    EXPECT_TRUE(imaging::ScanImage(sanetest::TestScanner, false).isNull());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().kind, base::MessageKind::Plain);
    EXPECT_EQ(dialogs.shown().front().text,
              "Chargement Twain impossible.|Vérifiez que les pilotes Twain ont bien été installés.");
}

} // namespace
