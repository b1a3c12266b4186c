/*
 * Checks files attached to a contract. AttachFile stores the user's file as a one-member cabinet
 * in Data/Files/File<id>.f and adds a CONTRACTFILE row with the name, type, size text and a 32×32
 * BMP icon. ExtractFileCopy, ExtractFileTo and SaveFileAs read the archive back, and DeleteFile
 * asks before removing both the row and the archive. The fixture provides one contract in a
 * "Fichiers" dossier. Its dialogs record each message shown and give back queued answers.
 */
#include "contracts/ContractFiles.h"

#include "OneContractFixture.h"
#include "base/AppError.h"
#include "base/UserDialogs.h"
#include "contracts/Cabinet.h"
#include "contracts/Dossiers.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace {

// Masking a file's permissions with these bits gives an empty set only when nobody can write it.
constexpr QFile::Permissions Writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

class ContractFilesTest : public OneContractFixture {
  protected:
    ContractFilesTest() : OneContractFixture(QStringLiteral("Fichiers")) {}

    // A file of the user's, outside the data folder.
    QString userFile(const QString& name, const QByteArray& content) {
        const QString path = folder.path() + QStringLiteral("user/") + name;
        QDir().mkpath(folder.path() + QStringLiteral("user"));
        testsupport::writeFile(path, content);
        return path;
    }
    // Each attached file's archive is named after its row id.
    QString archiveOf(qint64 id) const {
        return folder.path() + QStringLiteral("Data/Files/File%1.f").arg(id);
    }
    QString rowText(qint64 id, const QString& column) {
        db::SqliteStatement row =
            connection().prepareNative(QStringLiteral("SELECT %1 FROM CONTRACTFILE WHERE Id=?").arg(column));
        row.bindInt(1, id);
        return row.step() ? row.textValue(0) : QStringLiteral("<none>");
    }
    // A name of the temporary folder that no other test uses.
    QString uniqueName(const QString& suffix) {
        // A UUID keeps the copies of different tests apart in the shared opened-copies folder.
        // Each copy's path is added to copies.
        const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix;
        copies << contracts::OpenedCopiesFolder() + QLatin1Char('/') + name;
        return name;
    }
};

// Sizes are divided by 1000 and rounded down: 999 gives 0 Ko, 1999 gives 1 Ko and 154321 gives 154
// Ko.
TEST(ContractFileFacts, SizesAreWholeKilobytesOfAThousandBytes) {
    const struct {
        qint64 bytes;
        const char* expected;
    } cases[] = {{0, "0 Ko"},    {999, "0 Ko"},  {1000, "1 Ko"},
                 {1999, "1 Ko"}, {2000, "2 Ko"}, {154321, "154 Ko"}};
    for (const auto& c : cases)
        EXPECT_EQ(contracts::FileSizeText(c.bytes), QString::fromUtf8(c.expected)) << c.bytes;
}

// An unknown extension falls back to its capitals plus " file". A PDF gets a name from the system
// instead, so the test only checks that the name is not empty and is not the fallback.
TEST(ContractFileFacts, AnUnknownExtensionGivesItsCapitalsFollowedByFile) {
    testsupport::TempFolder folder;
    testsupport::writeFile(folder.file("notes.xyz"), "du texte, pas un type connu");
    testsupport::writeFile(folder.file("rapport.pdf"), "%PDF-1.4");
    EXPECT_EQ(contracts::FileTypeName(folder.file("notes.xyz")), QStringLiteral("XYZ file"));
    const QString pdf = contracts::FileTypeName(folder.file("rapport.pdf"));
    EXPECT_FALSE(pdf.isEmpty());
    EXPECT_NE(pdf, QStringLiteral("PDF file"));
    const contracts::FileFacts facts = contracts::DescribeFile(folder.file("notes.xyz"));
    EXPECT_EQ(facts.fileName, QStringLiteral("notes.xyz"));
    EXPECT_EQ(facts.icon.size(), QSize(32, 32));
}

// 1999 bytes are stored as "1 Ko", the remark starts empty, and exactly one archive file is
// written, holding one member.
TEST_F(ContractFilesTest, AnAttachedFileIsArchivedWithItsRowAndComesBackAsAReadOnlyCopy) {
    const QString name = uniqueName(QStringLiteral(".xyz"));
    const QByteArray content = QByteArray(1999, 'x');
    const qint64 id = contracts::AttachFile(*module, dossier, contract, userFile(name, content));
    EXPECT_EQ(rowText(id, "FileName"), name);
    EXPECT_EQ(rowText(id, "FileType"), QStringLiteral("XYZ file"));
    EXPECT_EQ(rowText(id, "FileSize"), QStringLiteral("1 Ko"));
    EXPECT_EQ(rowText(id, "Remark"), QString());
    EXPECT_EQ(rowText(id, "Id_File || '/' || Id_Ref"), QStringLiteral("%1/%2").arg(dossier).arg(contract));
    db::SqliteStatement icon =
        connection().prepareNative(QStringLiteral("SELECT FileIcon FROM CONTRACTFILE"));
    ASSERT_TRUE(icon.step());
    EXPECT_EQ(QImage::fromData(icon.value(0).toByteArray(), "BMP").size(), QSize(32, 32));
    EXPECT_EQ(contracts::CabinetReader(archiveOf(id)).members().size(), 1);
    EXPECT_EQ(QDir(folder.path() + QStringLiteral("Data/Files")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("File%1.f").arg(id)});
    EXPECT_EQ(module->ContractFile.recordCount(), 1);

    // A file of the same name that someone keeps in the temporary folder itself is left alone.
    const QString neighbour = QDir::tempPath() + QLatin1Char('/') + name;
    testsupport::writeFile(neighbour, "à garder");
    // The copy goes to the opened-copies folder, not the temporary folder itself, so the neighbour
    // keeps its content. The copy is left with no write bits.
    const QString copy = contracts::ExtractFileCopy(*module, id);
    EXPECT_EQ(copy, contracts::OpenedCopiesFolder() + QLatin1Char('/') + name);
    EXPECT_EQ(testsupport::readFile(neighbour), QByteArray("à garder"));
    QFile::remove(neighbour);
    EXPECT_EQ(testsupport::readFile(copy), content);
    EXPECT_EQ(QFileInfo(copy).permissions() & Writable, QFile::Permissions());

    // A second opening replaces the read-only copy, even one changed meanwhile.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    // The copy is made writable only long enough to change it, then made read-only again, so
    // extraction must replace a read-only file.
    testsupport::writeFile(copy, "changée");
    QFile::setPermissions(copy, QFile::ReadOwner);
    EXPECT_EQ(contracts::ExtractFileCopy(*module, id), copy);
    EXPECT_EQ(testsupport::readFile(copy), content);
    EXPECT_EQ(QFileInfo(copy).permissions() & Writable, QFile::Permissions());
}

// A missing source throws an AppError that quotes the path with native separators. A plain file
// named Data/Files then makes archiving fail. Neither failure leaves a row in the table or in the
// module's dataset.
TEST_F(ContractFilesTest, AFileThatCannotBeAttachedLeavesNoRow) {
    try {
        contracts::AttachFile(*module, dossier, contract, folder.path() + QStringLiteral("absent.pdf"));
        FAIL() << "attached";
    } catch (const base::AppError& error) {
        EXPECT_EQ(error.text(),
                  QStringLiteral("Fichier \"%1\" introuvable.")
                      .arg(QDir::toNativeSeparators(folder.path() + QStringLiteral("absent.pdf"))));
    }
    // The archives' folder cannot be written to.
    testsupport::writeFile(folder.path() + QStringLiteral("Data/Files"), "not a folder");
    EXPECT_THROW(contracts::AttachFile(*module, dossier, contract, userFile("a.txt", "contenu")),
                 base::AppError);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM CONTRACTFILE")), 0);
    EXPECT_EQ(module->ContractFile.recordCount(), 0);
}

// Once the archive is gone, ExtractFileCopy shows its message and returns an empty string.
// SaveFileAs shows its message before asking for a place, and its chooser fails the test if
// called. ExtractFileTo throws the same text instead of showing it. Both texts end with two CRs
// and the archive path.
TEST_F(ContractFilesTest, AnArchiveDeletedByHandIsReportedByEachCommand) {
    const qint64 id = contracts::AttachFile(*module, dossier, contract, userFile("a.txt", "contenu"));
    QFile::remove(archiveOf(id));
    const QString ending =
        QStringLiteral("\r\rLe fichier \"%1\" a sans doute été supprimé manuellement et n'est "
                       "plus accessible.")
            .arg(QDir::toNativeSeparators(archiveOf(id)));
    EXPECT_EQ(contracts::ExtractFileCopy(*module, id), QString());
    contracts::SaveFileAs(*module, id, [](const imaging::SaveImageRequest&) -> QString {
        ADD_FAILURE() << "asked for a place";
        return {};
    });
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("IMPOSSIBLE D'EXECUTER CE FICHIER !") + ending,
                                            QStringLiteral("IMPOSSIBLE DE TROUVER CE FICHIER !") + ending}));
    try {
        contracts::ExtractFileTo(*module, id, folder.path() + QStringLiteral("out.txt"));
        ADD_FAILURE() << "extracted";
    } catch (const base::AppError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("IMPOSSIBLE DE TROUVER CE FICHIER !") + ending);
    }
}

// The save request uses the stored FileType, "|*.", the extension as filter, the extension as
// default suffix, and the stored file name. A new target is written without a question. An
// existing one is replaced only when the question is answered yes.
TEST_F(ContractFilesTest, SavingElsewhereAsksBeforeReplacingAFile) {
    const qint64 id = contracts::AttachFile(*module, dossier, contract, userFile("devis.txt", "le devis"));
    const QString target = folder.path() + QStringLiteral("copie.txt");
    imaging::SaveImageRequest asked;
    const auto choose = [&](const imaging::SaveImageRequest& request) {
        asked = request;
        return target;
    };
    contracts::SaveFileAs(*module, id, choose);
    EXPECT_EQ(asked.title, QStringLiteral("Enregistrer sous ..."));
    EXPECT_EQ(asked.filter, rowText(id, "FileType") + QStringLiteral("|*.txt"));
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral("txt"));
    EXPECT_EQ(asked.suggestedName, QStringLiteral("devis.txt"));
    EXPECT_EQ(testsupport::readFile(target), QByteArray("le devis"));
    EXPECT_TRUE(dialogs.texts().isEmpty());

    testsupport::writeFile(target, "autre");
    dialogs.queueAnswer(false);
    contracts::SaveFileAs(*module, id, choose);
    EXPECT_EQ(testsupport::readFile(target), QByteArray("autre"));
    dialogs.queueAnswer(true);
    contracts::SaveFileAs(*module, id, choose);
    EXPECT_EQ(testsupport::readFile(target), QByteArray("le devis"));
    const QString question = QStringLiteral("Souhaitez-vous remplacer le fichier %1 existant.")
                                 .arg(QDir::toNativeSeparators(target));
    EXPECT_EQ(dialogs.texts(), (QStringList{question, question}));
}

// LoadFiles first loads the contract's files into the module. Declining returns false and keeps
// the archive. Accepting returns true and removes both the archive and the row.
TEST_F(ContractFilesTest, DeletingAFileAsksFirstThenTakesItsArchive) {
    const qint64 id = contracts::AttachFile(*module, dossier, contract, userFile("a.txt", "contenu"));
    contracts::LoadFiles(*module, contract);
    dialogs.queueAnswer(false);
    EXPECT_FALSE(contracts::DeleteFile(*module, id));
    EXPECT_TRUE(QFile::exists(archiveOf(id)));
    dialogs.queueAnswer(true);
    EXPECT_TRUE(contracts::DeleteFile(*module, id));
    EXPECT_EQ(dialogs.texts(), (QStringList{"Confirmez-vous la suppression de ce fichier ?",
                                            "Confirmez-vous la suppression de ce fichier ?"}));
    EXPECT_FALSE(QFile::exists(archiveOf(id)));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM CONTRACTFILE")), 0);
}

} // namespace
