/*
 * Runs the file and page commands of the command-line tool against a temporary data folder holding
 * one contract. file attach stores a copy under Data/Files, records the name and size in
 * CONTRACTFILE, and prints the new Id, which file extract uses to get the content back. page add
 * converts an image to JPEG under Data/Images, with a thumbnail in CONTRACTIMG. Failures on valid
 * syntax exit with status 1 and a message; usage errors exit with status 2.
 */
#include "cli/CliRun.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using clitest::outputLines;
using clitest::runCli;
using testsupport::TempFolder;

namespace {

// A data folder with a dossier and one contract; returns the contract's Id.
QString contractIn(const TempFolder& temp) {
    const QString dossier = outputLines(runCli(temp.path(), {"dossier", "add", "Pièces"})).value(0);
    const auto result = runCli(
        temp.path(), {"sql", "INSERT INTO CONTRACT (Id_File, Title) VALUES (" + dossier + ", 'Bail')"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return outputLines(runCli(temp.path(), {"sql", "SELECT Max(Id) FROM CONTRACT"})).value(1);
}

} // namespace

TEST(AttachmentCommands, AFileAttachedIsExtractedByteForByte) {
    TempFolder temp;
    const QString contract = contractIn(temp);
    QByteArray content;
    // Several hundred kilobytes of varied text, so a truncated or altered copy would not compare
    // equal.
    for (int i = 0; i < 40000; ++i)
        content += QByteArray::number(i * 7919 % 1000003) + ' ';
    testsupport::writeFile(temp.file("devis.txt"), content);

    auto result = runCli(temp.path(), {"file", "attach", contract, temp.file("devis.txt")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString id = outputLines(result).value(0);
    EXPECT_TRUE(QFile::exists(temp.file("Data/Files/File" + id + ".f")));
    result = runCli(temp.path(), {"sql", "SELECT FileName, FileSize FROM CONTRACTFILE WHERE Id=" + id});
    // The size is recorded in whole Ko: the byte count divided by 1000, with the remainder
    // dropped.
    EXPECT_EQ(outputLines(result).value(1), QStringLiteral("devis.txt\t%1 Ko").arg(content.size() / 1000));

    testsupport::writeFile(temp.file("copie.txt"), "ancienne");
    // The target already exists with other content, so extraction replaces it.
    result = runCli(temp.path(), {"file", "extract", id, temp.file("copie.txt")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(testsupport::readFile(temp.file("copie.txt")), content);

    // Bad input: a French message and a non-zero status, nothing written.
    QFile::remove(temp.file("Data/Files/File" + id + ".f"));
    result = runCli(temp.path(), {"file", "extract", id, temp.file("autre.txt")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("IMPOSSIBLE DE TROUVER CE FICHIER !")) << result.err.toStdString();
    EXPECT_FALSE(QFile::exists(temp.file("autre.txt")));
    result = runCli(temp.path(), {"file", "attach", "999", temp.file("devis.txt")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("Le contrat 999 n'existe pas.")) << result.err.toStdString();
    result = runCli(temp.path(), {"file", "attach", contract, temp.file("absent.txt")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("introuvable")) << result.err.toStdString();
    // The usage errors are a subcommand without its arguments, an unknown subcommand, and a
    // non-numeric attachment Id.
    for (const QStringList& args :
         {QStringList{"file"}, QStringList{"file", "attach", contract},
          QStringList{"file", "send", contract, "x"}, QStringList{"file", "extract", "x", "y"}}) {
        result = runCli(temp.path(), args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty());
    }
}

TEST(AttachmentCommands, APageIsStoredAsJpegWithItsThumbnail) {
    TempFolder temp;
    const QString contract = contractIn(temp);
    QImage picture(300, 600, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(temp.file("scan.bmp")));

    auto result =
        runCli(temp.path(), {"page", "add", contract, temp.file("scan.bmp"), "--title", "Page signée"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString id = outputLines(result).value(0);
    // The JPEG keeps the 300 by 600 pixels of the source bitmap.
    EXPECT_EQ(QImage(temp.file("Data/Images/Doc" + id + ".jpg")).size(), QSize(300, 600));
    // The row is found only if its thumbnail was stored.
    result =
        runCli(temp.path(), {"sql", "SELECT Title FROM CONTRACTIMG WHERE ImgMini Is Not Null AND Id=" + id});
    EXPECT_EQ(outputLines(result).value(1), QStringLiteral("Page signée"));

    testsupport::writeFile(temp.file("faux.jpg"), "pas une image");
    result = runCli(temp.path(), {"page", "add", contract, temp.file("faux.jpg"), "--title", "Fausse"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(result.err.isEmpty());
    // The failed add left no row, so only the first page is counted.
    result = runCli(temp.path(), {"sql", "SELECT Count(*) FROM CONTRACTIMG"});
    EXPECT_EQ(outputLines(result).value(1), QStringLiteral("1"));
    // A missing title and a title of blanks are both usage errors.
    for (const QStringList& args :
         {QStringList{"page", "add", contract, temp.file("scan.bmp")},
          QStringList{"page", "add", contract, temp.file("scan.bmp"), "--title", " "}}) {
        result = runCli(temp.path(), args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
    }
}
