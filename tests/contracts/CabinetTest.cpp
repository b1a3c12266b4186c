/*
 * Tests the single-member cabinet archives used for attached files. WriteSingleFileCabinet packs
 * one source file under a given member name, and CabinetReader lists an archive's members and
 * extracts the first one to a target path. Round trips check the bytes come back equal, and gcab
 * checks both directions of exchange. Bad member names, damaged archives and missing sources must
 * raise base::AppError with a French text and must not write or change any file.
 */
#include "contracts/Cabinet.h"
#include "base/AppError.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// One-member archives, as attached files are stored.
class CabinetTest : public ::testing::Test {
  protected:
    // Every file lives in the fixture's temporary folder.
    QString path(const QString& name) const { return folder.file(name); }

    // The error text of the extraction of the archive's first member to target.
    QString extractionError(const QString& archive, const QString& target) {
        // Returns an empty string when extraction succeeds, so a caller can check the text of an
        // expected failure.
        try {
            contracts::CabinetReader(archive).extractFirst(target);
        } catch (const base::AppError& error) {
            return error.text();
        }
        return {};
    }

    testsupport::TempFolder folder;
};

QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    // Seed 7 gives the same bytes on every run. Random bytes barely compress.
    QRandomGenerator generator(7);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

TEST_F(CabinetTest, AFileComesBackByteForByteWhateverItsSize) {
    // Empty, one block, and several MSZIP blocks of mixed compressible and random data.
    QByteArray several = QByteArray(70000, 'a') + randomBytes(100000);
    for (const QByteArray& content : {QByteArray(), QByteArray("bonjour\r\n"), several}) {
        SCOPED_TRACE(content.size());
        testsupport::writeFile(path("source.bin"), content);
        // The member name keeps its accents and space exactly as given.
        contracts::WriteSingleFileCabinet(path("File1.f"), path("source.bin"),
                                          QStringLiteral("Devis été.pdf"));
        contracts::CabinetReader reader(path("File1.f"));
        EXPECT_EQ(reader.members(), QStringList{"Devis été.pdf"});
        reader.extractFirst(path("copy.bin"));
        EXPECT_EQ(testsupport::readFile(path("copy.bin")), content);
    }
    // Three writes and extractions leave no temporary file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"copy.bin", "File1.f", "source.bin"}));
}

TEST_F(CabinetTest, TheFirstMemberOfAnArchiveMadeByGcabIsReadWhateverItsName) {
    QDir().mkpath(path("in/sub"));
    testsupport::writeFile(path("in/sub/premier.txt"), "le premier");
    testsupport::writeFile(path("in/second.txt"), "le second");
    QProcess gcab;
    gcab.setWorkingDirectory(path("in"));
    // gcab -cz writes a compressed cabinet with sub/premier.txt as its first member.
    gcab.start(QStringLiteral("gcab"), {"-cz", path("made.cab"), "sub/premier.txt", "second.txt"});
    // Waits up to 30 seconds. The gcab program must be installed.
    ASSERT_TRUE(gcab.waitForFinished(30000));
    ASSERT_EQ(gcab.exitCode(), 0) << gcab.readAllStandardError().toStdString();

    contracts::CabinetReader reader(path("made.cab"));
    EXPECT_EQ(reader.members().size(), 2);
    // The member's sub/ folder is ignored, and the content goes to the given target.
    reader.extractFirst(path("out.txt"));
    EXPECT_EQ(testsupport::readFile(path("out.txt")), QByteArray("le premier"));
}

TEST_F(CabinetTest, WhatWeWriteIsReadByGcab) {
    testsupport::writeFile(path("source.bin"), QByteArray(5000, 'z') + "fin");
    contracts::WriteSingleFileCabinet(path("File2.f"), path("source.bin"), QStringLiteral("note.txt"));
    QDir().mkpath(path("out"));
    QProcess gcab;
    // gcab -x extracts into out/, using the stored member name as the file name.
    gcab.start(QStringLiteral("gcab"), {"-x", "-C", path("out"), path("File2.f")});
    ASSERT_TRUE(gcab.waitForFinished(30000));
    ASSERT_EQ(gcab.exitCode(), 0) << gcab.readAllStandardError().toStdString();
    EXPECT_EQ(testsupport::readFile(path("out/note.txt")), QByteArray(5000, 'z') + "fin");
}

TEST_F(CabinetTest, AMemberNameLeadingOutOfItsFolderIsRefusedAndNothingIsWritten) {
    testsupport::writeFile(path("source.bin"), "contenu");
    // Parent steps, Windows separators, absolute Unix and drive paths, and a path that climbs out
    // after going down.
    for (const char* member :
         {"../evil.txt", "..\\..\\evil.txt", "/etc/evil.txt", "C:\\evil.txt", "a/../../b"}) {
        SCOPED_TRACE(member);
        contracts::WriteSingleFileCabinet(path("File3.f"), path("source.bin"), QString::fromUtf8(member));
        // The target is prefilled with "ancien" to show that a refused extraction leaves it alone.
        testsupport::writeFile(path("target.txt"), "ancien");
        EXPECT_TRUE(extractionError(path("File3.f"), path("target.txt")).contains("sort de son dossier"));
        EXPECT_EQ(testsupport::readFile(path("target.txt")), QByteArray("ancien"));
    }
    // No file appears outside the temporary folder.
    EXPECT_FALSE(QFile::exists(folder.path() + "../evil.txt"));
}

TEST_F(CabinetTest, ADamagedArchiveIsAClearErrorThatLeavesTheTargetAsItWas) {
    const QByteArray content = randomBytes(200000);
    testsupport::writeFile(path("source.bin"), content);
    contracts::WriteSingleFileCabinet(path("good.f"), path("source.bin"), QStringLiteral("data.bin"));
    const QByteArray archive = testsupport::readFile(path("good.f"));

    QByteArray flipped = archive;
    // XORs a 61-byte run in the middle of the archive with 0x5A to corrupt its compressed data.
    for (qsizetype at = archive.size() / 2; at < archive.size() / 2 + 61; ++at)
        flipped[at] = char(flipped[at] ^ 0x5A);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* expected;
    } cases[] = {
        {"truncated", archive.left(archive.size() / 2), "ne peut pas être"},
        {"flipped", flipped, "endommagée"},
        {"header only", archive.left(40), "ne peut pas être lue"},
        {"not a cabinet", QByteArray("MSCF but not really a cabinet"), "ne peut pas être lue"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        testsupport::writeFile(path("bad.f"), item.bytes);
        testsupport::writeFile(path("target.bin"), "ancien");
        const QString error = extractionError(path("bad.f"), path("target.bin"));
        EXPECT_TRUE(error.contains(QString::fromUtf8(item.expected))) << error.toStdString();
        EXPECT_EQ(testsupport::readFile(path("target.bin")), QByteArray("ancien"));
    }
    // Failed extractions leave no temporary file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"bad.f", "good.f", "source.bin", "target.bin"}));
}

TEST_F(CabinetTest, AMissingSourceIsNamedInTheError) {
    try {
        contracts::WriteSingleFileCabinet(path("File4.f"), path("absent.pdf"), QStringLiteral("absent.pdf"));
        FAIL() << "an archive was written";
    } catch (const base::AppError& error) {
        // The message names the full path of the missing source.
        EXPECT_EQ(error.text(), QStringLiteral("Fichier \"%1\" introuvable.").arg(path("absent.pdf")));
    }
    // No archive is created when the source is missing.
    EXPECT_FALSE(QFile::exists(path("File4.f")));
}

} // namespace
