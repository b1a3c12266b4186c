/*
 * Checks contract-code numbering: zero padding, the per-dossier counter kept in the settings file,
 * and building the next code from a prefix, the padded counter and a suffix. The last test checks
 * that a contract appended through the dataset receives that code. The fixture resets the globals
 * and the settings and points the data folder at a fresh temporary folder, so each test starts
 * from the defaults with no settings file.
 */
#include "contracts/CodeNumbering.h"

#include "ContractsFixture.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace contracts;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

class CodeNumberingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Globals are reset before dataDir is set, so SettingsFilePath resolves inside this test's
        // folder and no counter from an earlier test is read.
        base::globals() = base::Globals{};
        base::globals().dataDir = temp.path();
        base::settings() = base::Settings{};
    }
    testsupport::TempFolder temp;
};

} // namespace

// The width works as if held to 1..8. For example, 5 at width 12 gives eight digits, and widths 0
// or -2 act as 1. A number longer than the width is kept whole, as 12345 at width 3 shows, and the
// minus sign goes before the zeros: -3 at width 3 gives "-003".
TEST(PadNumber, FillsWithZerosUpToAWidthOfOneToEight) {
    const struct {
        qint64 n;
        int width;
        const char* text;
    } cases[] = {{7, 4, "0007"}, {12345, 3, "12345"}, {0, 1, "0"},   {5, 0, "5"},
                 {5, -2, "5"},   {5, 12, "00000005"}, {42, 2, "42"}, {123456789, 9, "123456789"},
                 {-3, 3, "-003"}};
    for (const auto& c : cases)
        EXPECT_EQ(PadNumber(c.n, c.width), c.text) << c.n << " / " << c.width;
}

TEST_F(CodeNumberingTest, CounterLivesInTheSettingsFileOfTheOpenDossier) {
    // With no dossier open (id -1), reading gives 0, and writing is dropped without creating the
    // settings file.
    base::globals().currentDossierId = -1;
    EXPECT_EQ(ReadCodeCounter(), 0);
    WriteCodeCounter(9);
    EXPECT_FALSE(QFileInfo::exists(base::SettingsFilePath()));

    // An open dossier with no stored value reads 1, and a non-numeric value such as "abc" also
    // reads 1. The key is CodeCount#<id> in the AutoCalc section, written with CRLF lines, so
    // dossier 4 does not see dossier 3's counter.
    base::globals().currentDossierId = 3;
    EXPECT_EQ(ReadCodeCounter(), 1);
    writeFile(base::SettingsFilePath(), "[AutoCalc]\r\nCodeCount#3=abc\r\n");
    EXPECT_EQ(ReadCodeCounter(), 1);
    WriteCodeCounter(7);
    EXPECT_EQ(readFile(base::SettingsFilePath()), "[AutoCalc]\r\nCodeCount#3=7\r\n");
    EXPECT_EQ(ReadCodeCounter(), 7);
    base::globals().currentDossierId = 4;
    EXPECT_EQ(ReadCodeCounter(), 1);
}

// NextContractCode adds one to the stored counter and saves the result to both the file and
// settings().codeCount. It then formats prefix + PadNumber(counter, formatCodeCount) + suffix, so
// 41 becomes 42 and gives "A0042".
TEST_F(CodeNumberingTest, NextCodeTakesTheCounterPlusOne) {
    base::globals().currentDossierId = 3;
    EXPECT_EQ(NextContractCode(), "2"); // the defaults: counter 1, width 1, no prefix

    base::settings().codePrefix = "A";
    base::settings().formatCodeCount = 4;
    WriteCodeCounter(41);
    EXPECT_EQ(NextContractCode(), "A0042");
    EXPECT_EQ(ReadCodeCounter(), 42);
    EXPECT_EQ(base::settings().codeCount, 42);
    EXPECT_TRUE(readFile(base::SettingsFilePath()).contains("CodeCount#3=42\r\n"));

    // The suffix goes after the padded number, and the counter keeps rising: 42 becomes 43.
    base::settings().codeSufix = "-Z";
    EXPECT_EQ(NextContractCode(), "A0043-Z");
}

namespace {

class NewContractCodeTest : public ContractsFixture {};

} // namespace

// With autoCalcCode on, append fills Code and advances the counter at once, before post. Post then
// stores the row with that code.
TEST_F(NewContractCodeTest, ANewContractOfANumberedDossierGetsTheNextPaddedCode) {
    connection().execute("INSERT INTO PROFILES (ID, LoginName) VALUES (3, 'Trois')");
    base::globals().currentDossierId = 3;
    // The WHERE line is replaced before open so the dataset shows only dossier 3's contracts.
    module->Contract.replaceSqlLine("WHERE", "WHERE Id_File=3");
    module->Contract.open();
    base::settings().autoCalcCode = true;
    base::settings().codePrefix = "A";
    base::settings().formatCodeCount = 4;
    WriteCodeCounter(41);
    module->Contract.append();
    EXPECT_EQ(module->Contract.text("Code"), "A0042");
    EXPECT_EQ(ReadCodeCounter(), 42);
    module->Contract.post();
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRACT WHERE Code='A0042'"), 1);
}
