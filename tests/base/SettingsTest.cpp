/*
 * Tests LoadSettings, SaveSettings and DeleteDossierSettings, which move the process-wide
 * settings() to and from contrats.ini in globals().dataDir. AutoCalc keys carry a "#<id>" suffix
 * taken from globals().currentDossierId; with -1, no dossier is open and those keys are neither
 * read nor written. Saving updates an existing file in place and keeps its foreign lines, while
 * the CodeCount counter stays as the file has it. Loading falls back to defaults for values that
 * cannot be read.
 */
#include "base/Settings.h"

#include "base/Globals.h"
#include "base/IniFile.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace base;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both objects are global, so they are reset before each test; the temporary folder
        // becomes the data folder.
        globals() = Globals{};
        globals().dataDir = temp.path();
        globals().currentDossierId = -1;
        settings() = Settings{};
    }
    QString file() const { return temp.file("contrats.ini"); }

    testsupport::TempFolder temp;
};

// Every field differs from its default, so a field that is not saved or not loaded shows up in the
// comparisons.
Settings everythingChanged() {
    Settings s;
    s.showCopyRight = false;
    s.firstLaunch = false;
    s.testMdac = true;
    s.hideBigFontMsg = true;
    s.splash = false;
    s.sortDocId = 3;
    s.showCalendar = true;
    s.autoCalcCode = true;
    s.codePrefix = QString::fromUtf8("Pré-");
    s.codeSufix = "/B";
    s.formatCodeCount = 4;
    s.left = 10;
    s.top = 20;
    s.width = 800;
    s.height = 600;
    s.state = "wsMaximized";
    s.style = true;
    s.treeWidth = 240;
    s.twainSource = "SANE test";
    s.showTwainUI = true;
    s.maxWidth = 2000;
    s.jpegQuality = 80;
    s.alarm = true;
    s.smtpName = QString::fromUtf8("Zoé Durand");
    s.smtpEmail = "zoe@example.fr";
    s.smtpHost = "smtp.example.fr";
    s.smtpPort = 587;
    return s;
}

} // namespace

TEST_F(SettingsTest, MissingFileGivesTheDefaultsAndSavingCreatesIt) {
    // Starts from changed values to show that loading from a missing file resets them.
    settings() = everythingChanged();
    LoadSettings();
    Settings expected;
    // Without an open dossier the numbering variables keep their values.
    expected.autoCalcCode = true;
    expected.codePrefix = QString::fromUtf8("Pré-");
    expected.codeSufix = "/B";
    expected.formatCodeCount = 4;
    EXPECT_EQ(settings(), expected);
    // Loading alone does not create the file.
    EXPECT_FALSE(QFileInfo::exists(file()));

    SaveSettings();
    const QByteArray saved = readFile(file());
    EXPECT_TRUE(saved.startsWith("[Properties]\r\nShowCopyRight=1\r\nFirstLaunch=1\r\nTestMdac=0\r\n"));
    EXPECT_TRUE(
        saved.contains("[Windows]\r\nLeft=-1\r\nTop=-1\r\nWidth=-1\r\nHeight=-1\r\nState=\r\nStyle=0\r\n"));
    EXPECT_TRUE(saved.contains("[SMTP]\r\nName=\r\nEmail=\r\nHost=\r\nPort=25\r\n"));
    EXPECT_FALSE(saved.contains("AutoCalc")); // no dossier open
}

TEST_F(SettingsTest, ANewFileHoldsEveryKeyWithItsDefaultAndTheOpenDossiersKeysButNotItsCounter) {
    // With dossier 3 open, its AutoCalc keys are written, but CodeCount#3 is not and codeCount
    // stays 1.
    globals().currentDossierId = 3;
    SaveSettings();
    // Sections come in a fixed order, separated by a blank line.
    EXPECT_EQ(readFile(file()).toStdString(),
              "[Properties]\r\nShowCopyRight=1\r\nFirstLaunch=1\r\nTestMdac=0\r\n"
              "HideBigFontMsg=0\r\nSplash=1\r\nSortDocId=1\r\nShowCalendar=0\r\n"
              "\r\n[AutoCalc]\r\nAutoCalcCode#3=0\r\nCodePrefix#3=\r\nCodeSufix#3=\r\n"
              "FormatCodeCount#3=1\r\n"
              "\r\n[Windows]\r\nLeft=-1\r\nTop=-1\r\nWidth=-1\r\nHeight=-1\r\nState=\r\nStyle=0\r\n"
              "TreeWidth=-1\r\n"
              "\r\n[Scan]\r\nTwainSource=\r\nShowTwainUI=0\r\nMaxWidth=5000\r\nJpegQuality=100\r\n"
              "\r\n[Contract]\r\nAlarm=0\r\n"
              "\r\n[SMTP]\r\nName=\r\nEmail=\r\nHost=\r\nPort=25\r\n");
    EXPECT_EQ(settings().codeCount, 1);
}

TEST_F(SettingsTest, SavedSettingsLoadBackAndForeignLinesStay) {
    // Holds a comment, a key that Settings does not know, a line with no "=" and a stored counter,
    // and all of them must survive the save.
    writeFile(file(), "; notes\r\n[Properties]\r\nSplash=1\r\nMine=ok\r\nligne \xE0 "
                      "garder\r\n[AutoCalc]\r\nCodeCount#2=41\r\n");
    globals().currentDossierId = 2;
    settings() = everythingChanged();
    settings().codeCount = 99; // the counter is written by the numbering only
    SaveSettings();

    const QByteArray saved = readFile(file());
    // Splash is replaced where it stands, and missing keys are appended after the section's last
    // line.
    EXPECT_TRUE(saved.startsWith(
        "; notes\r\n[Properties]\r\nSplash=0\r\nMine=ok\r\nligne \xE0 garder\r\nShowCopyRight=0\r\n"));
    EXPECT_TRUE(saved.contains("CodePrefix#2=Pr\xE9-\r\n"));
    EXPECT_TRUE(saved.contains("CodeCount#2=41\r\n"));

    settings() = Settings{};
    LoadSettings();
    Settings expected = everythingChanged();
    // The counter comes back as the file's 41, not the 99 that was set.
    expected.codeCount = 41;
    EXPECT_EQ(settings(), expected);
}

TEST_F(SettingsTest, UnreadableValuesGiveTheDefaultsAndLongTextsAreCut) {
    const QByteArray longText(300, 'h');
    // Each value is malformed or too long in a different way.
    writeFile(file(), "[Properties]\r\nSplash=oui\r\nShowCalendar=2\r\nSortDocId=99999999999\r\n"
                      "[Scan]\r\nMaxWidth=12abc\r\nJpegQuality= 75 \r\nTwainSource=" +
                          longText +
                          "\r\n"
                          "[SMTP]\r\nHost=" +
                          longText +
                          "\r\nPort=\r\n"
                          "[Windows]\r\nLeft=-20\r\nState=" +
                          longText + "\r\n");
    LoadSettings();
    const Settings& s = settings();
    // "oui" is not a number, so splash keeps its default, true.
    EXPECT_TRUE(s.splash);
    EXPECT_TRUE(s.showCalendar); // any non-zero number is true
    // A number too large for the field gives the default 1.
    EXPECT_EQ(s.sortDocId, 1);
    // "12abc" is refused whole rather than read as 12.
    EXPECT_EQ(s.maxWidth, 5000);
    EXPECT_EQ(s.jpegQuality, 75);
    EXPECT_EQ(s.smtpPort, 25);
    EXPECT_EQ(s.left, -20);
    // Host and State are cut to 255 characters, while TwainSource keeps all 300.
    EXPECT_EQ(s.smtpHost.size(), 255);
    EXPECT_EQ(s.state.size(), 255);
    EXPECT_EQ(s.twainSource.size(), 300);
}

TEST_F(SettingsTest, DossierKeysAreReadForTheOpenDossierAndDeletedWithIt) {
    const QByteArray content =
        "[AutoCalc]\r\n"
        "AutoCalcCode#5=1\r\nCodePrefix#5=C-\r\nCodeSufix#5=-X\r\nFormatCodeCount#5=3\r\nCodeCount#5=12\r\n"
        "AutoCalcCode#15=0\r\nCodePrefix#15=Z\r\n"
        "junk line\r\n";
    writeFile(file(), content);

    // Only keys ending in #5 are read; the keys of dossier 15 are ignored even though their names
    // end in 5.
    globals().currentDossierId = 5;
    LoadSettings();
    EXPECT_TRUE(settings().autoCalcCode);
    EXPECT_EQ(settings().codePrefix, "C-");
    EXPECT_EQ(settings().codeSufix, "-X");
    EXPECT_EQ(settings().formatCodeCount, 3);
    EXPECT_EQ(settings().codeCount, 12);

    // A dossier without keys numbers nothing.
    globals().currentDossierId = 6;
    LoadSettings();
    EXPECT_FALSE(settings().autoCalcCode);
    EXPECT_EQ(settings().codePrefix, "");
    EXPECT_EQ(settings().formatCodeCount, 1);
    // The counter also falls back to 1 when the dossier has none.
    EXPECT_EQ(settings().codeCount, 1);

    DeleteDossierSettings(5);
    // Every #5 key, CodeCount included, is removed, while the #15 keys and the junk line stay in
    // their order.
    EXPECT_EQ(readFile(file()), "[AutoCalc]\r\nAutoCalcCode#15=0\r\nCodePrefix#15=Z\r\njunk line\r\n");
    const IniFile ini(file());
    EXPECT_EQ(ini.value("AutoCalc", "CodePrefix#15"), "Z");
}
