/*
 * Tests IniFile against files shaped like those the Windows program writes. Reading ignores case
 * in section and key names, lets the first match win across repeated sections, trims spaces around
 * "=", strips surrounding quotes and keeps ";" inside values. Editing and saving keep the file's
 * own order, its case variants and its lines that are not key=value, so an untouched file saves
 * back byte for byte. A file that could not be read is never saved over.
 */
#include "base/IniFile.h"
#include "base/AppError.h"

#include <QFile>
#include <unistd.h>

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using base::IniFile;

namespace {

// As the Windows program leaves it: Windows-1252, CR LF, a comment, stray lines, spaces around "=",
// a section written twice in another case.
const QByteArray windowsFile = "; r\xE9glages\r\n"
                               "ligne sans signe\r\n"
                               "[Properties]\r\n"
                               "Splash = 0 \r\n"
                               "Name=Soci\xE9t\xE9 G\xE9n\xE9rale ; #1 \\ fin\r\n"
                               "Quoted=\"  deux espaces  \"\r\n"
                               "=sans cl\xE9\r\n"
                               "\r\n"
                               "[properties]\r\n"
                               "SPLASH=1\r\n"
                               "Extra=x\r\n"
                               "\r\n"
                               "[SMTP]\r\n"
                               "Host=smtp.exemple.fr\r\n"
                               "\xE0 garder tel quel\r\n";

} // namespace

TEST(IniFile, ReadsAWindowsFileAsTheProfileFunctionsDo) {
    testsupport::TempFolder dir;
    testsupport::writeFile(dir.file("a.ini"), windowsFile);
    const IniFile ini(dir.file("a.ini"));

    EXPECT_EQ(ini.value("PROPERTIES", "splash"), "0"); // first match wins, names ignore case
    // A ";" after the value is part of the value, not a comment.
    EXPECT_EQ(ini.value("Properties", "Name"), QString::fromUtf8("Société Générale ; #1 \\ fin"));
    // The surrounding quotes are removed and the spaces inside them are kept.
    EXPECT_EQ(ini.value("Properties", "Quoted"), "  deux espaces  ");
    // Extra exists only in the second, lower-case section, which is still searched.
    EXPECT_EQ(ini.value("properties", "Extra"), "x");
    EXPECT_EQ(ini.value("SMTP", "Port", "25"), "25");
    EXPECT_EQ(ini.value("Autre", "Splash", "d"), "d");
    EXPECT_EQ(ini.intValue("Properties", "Splash", 7), 0);
    // A value that is not a number gives the default.
    EXPECT_EQ(ini.intValue("Properties", "Name", 7), 7);
    EXPECT_FALSE(ini.boolValue("Properties", "Splash", true));
    // Keys from both case variants of the section are merged, and each name is listed once in its
    // first spelling.
    EXPECT_EQ(ini.keys("PROPERTIES"), QStringList({"Splash", "Name", "Quoted", "Extra"}));
    EXPECT_EQ(ini.sections(), QStringList({"Properties", "SMTP"}));

    // Saved untouched, the file comes back byte for byte.
    ini.save(dir.file("b.ini"));
    EXPECT_EQ(testsupport::readFile(dir.file("b.ini")), windowsFile);
}

TEST(IniFile, EditsKeepTheFileOrderAndItsForeignLines) {
    IniFile ini;
    // Parsed from Latin-1 text, so the expected text below is built the same way.
    ini.parse(QString::fromLatin1(windowsFile));
    ini.setValue("SMTP", "Port", "587");                      // added at the end of its section
    ini.setValue("properties", "Name", "Durand");             // replaced where it stands
    ini.setValue("Properties", "Quoted", "  deux espaces  "); // unchanged value: line left as it was
    ini.setInt("Nouvelle", "Cle", -3);                        // new section at the end
    EXPECT_TRUE(ini.remove("PROPERTIES", "splash"));          // both copies go
    // Removing an absent key returns false and changes nothing.
    EXPECT_FALSE(ini.remove("Properties", "Absente"));

    const QString expected = QString::fromLatin1("; r\xE9glages\r\n"
                                                 "ligne sans signe\r\n"
                                                 "[Properties]\r\n"
                                                 "Name=Durand\r\n"
                                                 "Quoted=\"  deux espaces  \"\r\n"
                                                 "=sans cl\xE9\r\n"
                                                 "\r\n"
                                                 "[properties]\r\n"
                                                 "Extra=x\r\n"
                                                 "\r\n"
                                                 "[SMTP]\r\n"
                                                 "Host=smtp.exemple.fr\r\n"
                                                 "\xE0 garder tel quel\r\n"
                                                 "Port=587\r\n"
                                                 "\r\n"
                                                 "[Nouvelle]\r\n"
                                                 "Cle=-3\r\n");
    // A new key goes after the last line of its section, foreign lines included; a new section
    // gets a blank line before it.
    EXPECT_EQ(ini.text(), expected);
    EXPECT_EQ(ini.value("Properties", "Splash", "absent"), "absent");
}

TEST(IniFile, ValuesComeBackAsTheyWereSet) {
    testsupport::TempFolder dir;
    IniFile ini;
    // Includes an empty value. Reading K4 with "default" as the default checks that a key that is
    // present but empty gives "", not the default.
    const QStringList values = {" espace devant", "\"entre guillemets\"", "'a'", "#;\\", "", "été"};
    for (int i = 0; i < values.size(); ++i)
        ini.setValue("S", QStringLiteral("K%1").arg(i), values[i]);
    // A line break cannot smuggle a key or a section into the file.
    ini.setValue("S", "Injected", "a\r\n[Other]\r\nKey=1");
    ini.save(dir.file("v.ini"));

    const IniFile again(dir.file("v.ini"));
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(again.value("S", QStringLiteral("K%1").arg(i), "default"), values[i]) << i;
    EXPECT_FALSE(again.containsSection("Other"));
    EXPECT_FALSE(again.contains("Other", "Key"));
    // Non-ASCII text is saved as one byte per character, not as UTF-8.
    EXPECT_TRUE(testsupport::readFile(dir.file("v.ini")).contains("K5=\xE9t\xE9\r\n"));
}

TEST(IniFile, ReadsLineFeedAndUtf8FilesAndSavesThemAsWindowsText) {
    testsupport::TempFolder dir;
    // Files with LF line ends and UTF-8 text are read too.
    testsupport::writeFile(dir.file("u.ini"), "[Path]\nAppDataDir=/home/zoé/données\n");
    IniFile ini(dir.file("u.ini"));
    EXPECT_EQ(ini.value("path", "appdatadir"), QString::fromUtf8("/home/zoé/données"));
    ini.save(dir.file("u.ini"));
    // Saving rewrites the file with CR LF and single-byte characters.
    EXPECT_EQ(testsupport::readFile(dir.file("u.ini")),
              QByteArray("[Path]\r\nAppDataDir=/home/zo\xE9/donn\xE9"
                         "es\r\n"));

    const IniFile missing(dir.file("absent.ini"));
    EXPECT_EQ(missing.value("Path", "AppDataDir", "d"), "d");
    // A missing file reads as empty and gives every default.
    EXPECT_TRUE(missing.text().isEmpty());
}

TEST(IniFile, AFileThatCannotBeReadIsNeverWrittenOver) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file: the unreadable case cannot be made here";
    testsupport::TempFolder dir;
    const QString path = dir.file("contrats.ini");
    testsupport::writeFile(path, "[AutoCalc]\r\nCodeCount#3=41\r\n");
    // With no permissions at all, the constructor cannot read the file.
    QFile(path).setPermissions(QFileDevice::Permissions());
    IniFile ini(path);
    // The stored 41 is not seen, so the default comes back.
    EXPECT_EQ(ini.intValue("AutoCalc", "CodeCount#3", 1), 1);
    ini.setValue("Windows", "Left", "10");
    // Saving over a file that could not be read throws, instead of replacing its content with the
    // partial view.
    EXPECT_THROW(ini.save(path), base::AppError);
    // Permissions are given back before the file is read for the check.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("[AutoCalc]\r\nCodeCount#3=41\r\n"));
    // Only the path that could not be read is protected.
    ini.save(dir.file("other.ini")); // another file may be written
}
