/*
 * Covers archives that RestoreDatabase must refuse, plus refusals caused by another copy or
 * another restore, each checked against the live state by expectRefused. SetUp adds one dossier
 * and one live picture, then writes a snapshot of the current database and a picture into good/,
 * and the tests build cabinets from these with WriteCabinet. expectRefused runs the restore,
 * requires an AppError whose text contains the given fragment, then compares the dossiers, the
 * empty history, the pictures, the data folder's entries and the empty work folder with SetUp's
 * state. One test shows that folder parts of member names are dropped instead of refused.
 */
#include "MaintenanceFixture.h"

#include "base/AppError.h"
#include "contracts/Cabinet.h"
#include "maintenance/DatabaseFiles.h"

#include <QFile>
#include <QLockFile>

// Archives that must not be restored: each is refused with a French message and changes nothing.
class RestoreRefusalTest : public MaintenanceFixture {
  protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        addDossier(QStringLiteral("Vivant"));
        testsupport::writeFile(paths.imagesDir() + QStringLiteral("Doc1.jpg"), "live picture");
        // A good database for the archives built below: the live one as it is now.
        snapshot = folder.path() + QStringLiteral("good/CONTRACT.MDB");
        QDir().mkpath(folder.path() + QStringLiteral("good"));
        // The snapshot already holds the dossier "Vivant", so a restore that does go through shows
        // the same dossiers as before.
        maintenance::WriteSnapshot(connection, snapshot);
        picture = folder.path() + QStringLiteral("good/picture.jpg");
        testsupport::writeFile(picture, "archived picture");
        archive = folder.path() + QStringLiteral("hostile.bkp");
    }

    // The restore must fail with a message containing the text, and leave everything as it was.
    void expectRefused(const QString& expectedText) {
        const QByteArray liveDatabase = testsupport::readFile(paths.databaseFile);
        try {
            maintenance::RestoreDatabase(connection, paths, archive, quiet);
            ADD_FAILURE() << "the archive was restored";
        } catch (const base::AppError& error) {
            EXPECT_TRUE(error.text().contains(expectedText)) << error.text().toStdString();
        }
        ASSERT_TRUE(connection.isOpen());
        EXPECT_EQ(dossiers(), QStringList{"Vivant"});
        // History stays empty, so a refused restore adds no row.
        EXPECT_EQ(history(), QStringList{});
        EXPECT_EQ(filesOf(paths.imagesDir()), QStringList{"Doc1.jpg"});
        EXPECT_EQ(testsupport::readFile(paths.imagesDir() + QStringLiteral("Doc1.jpg")), "live picture");
        // Only SetUp's entries may remain, so nothing extracted or half written was left outside
        // the work folder.
        EXPECT_EQ(entriesOf(folder.path()), (QStringList{"Backup", "Data", "good", "hostile.bkp"}));
        EXPECT_EQ(entriesOf(paths.workFolder()), QStringList{});
    }

    QString snapshot, picture, archive;
};

TEST_F(RestoreRefusalTest, MemberNamesThatCannotBeReducedToAFileNameMakeTheArchiveUnusable) {
    const struct {
        const char* member;
        const char* expected;
    } cases[] = {
        {"Images\\..", "n'est pas valable"},
        {"..", "n'est pas valable"},
        {"Images\\.", "n'est pas valable"},
        {"Images/", "n'est pas valable"},
        {"Images\\Doc1.jpg", "plusieurs fichiers nommés « Doc1.jpg »"}, // beside a plain Doc1.jpg below
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.member);
        contracts::WriteCabinet(archive,
                                {{QStringLiteral("CONTRACT.MDB"), snapshot},
                                 {QStringLiteral("Doc1.jpg"), picture},
                                 {QString::fromUtf8(item.member), picture}},
                                {});
        expectRefused(QString::fromUtf8(item.expected));
    }
}

// Backslash and slash folder parts are both stripped. The database member is still found by its
// last part, and the picture lands in the images folder as Doc7.jpg, with nothing new outside it.
TEST_F(RestoreRefusalTest, FolderPartsOfMemberNamesAreDroppedSoNothingIsWrittenOutsideItsFolder) {
    contracts::WriteCabinet(archive,
                            {{QStringLiteral("..\\..\\Access\\CONTRACT.MDB"), snapshot},
                             {QStringLiteral("../../../Doc7.jpg"), picture}},
                            {});
    maintenance::RestoreDatabase(connection, paths, archive, quiet);
    // The live Doc1.jpg is gone because the archive has no member of that name, just as in the
    // full restore test.
    EXPECT_EQ(filesOf(paths.imagesDir()), QStringList{"Doc7.jpg"});
    EXPECT_EQ(entriesOf(folder.path()), (QStringList{"Backup", "Data", "good", "hostile.bkp"}));
    EXPECT_EQ(dossiers(), QStringList{"Vivant"});
}

// Four archives without a usable database: a picture alone, 4096 bytes of 'x' under the database's
// name, a 4096-byte file that starts with a fixed header, and the snapshot cut to half its length.
// The header case gets the "ancien format" message, and the unreadable ones get "rien n'a été
// changé".
TEST_F(RestoreRefusalTest, AnArchiveWithoutAUsableDatabaseIsRefused) {
    const QString notADatabase = folder.path() + QStringLiteral("good/text.MDB");
    testsupport::writeFile(notADatabase, QByteArray(4096, 'x'));
    QByteArray jet(4096, '\0');
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    const QString jetFile = folder.path() + QStringLiteral("good/jet.MDB");
    testsupport::writeFile(jetFile, jet);
    const QString damaged = folder.path() + QStringLiteral("good/damaged.MDB");
    QByteArray pages = testsupport::readFile(snapshot);
    // Half the snapshot starts like the real database but is incomplete, so a check of its opening
    // bytes alone would not catch it.
    pages.truncate(pages.size() / 2);
    testsupport::writeFile(damaged, pages);

    const struct {
        QString source;
        QString member;
        QString expected;
    } cases[] = {
        {picture, QStringLiteral("Doc1.jpg"), QStringLiteral("ne contient pas de base de données")},
        {notADatabase, QStringLiteral("CONTRACT.MDB"), QStringLiteral("rien n'a été changé")},
        {jetFile, QStringLiteral("CONTRACT.MDB"), QStringLiteral("ancien format")},
        {damaged, QStringLiteral("CONTRACT.MDB"), QStringLiteral("rien n'a été changé")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.source.toStdString());
        contracts::WriteCabinet(archive, {{item.member, item.source}}, {});
        expectRefused(item.expected);
    }
}

// The text starts with the cabinet signature letters but is not a cabinet, so reading it must fail
// with "ne peut pas être lue".
TEST_F(RestoreRefusalTest, AFileThatIsNotACabinetIsRefused) {
    testsupport::writeFile(archive, "MSCF but not really a cabinet");
    expectRefused(QStringLiteral("ne peut pas être lue"));
}

// While a second connection holds the file after a query, the restore is refused; once that
// connection closes, the same archive restores.
TEST_F(RestoreRefusalTest, TheDatabaseIsNotReplacedWhileAnotherCopyHasItOpen) {
    contracts::WriteCabinet(archive, {{QStringLiteral("CONTRACT.MDB"), snapshot}}, {});
    db::SqliteConnection otherCopy;
    otherCopy.open(paths.databaseFile);
    otherCopy.executeNative(QStringLiteral("SELECT count(*) FROM PROFILES"));
    expectRefused(QStringLiteral("autre copie du programme"));
    otherCopy.close();
    maintenance::RestoreDatabase(connection, paths, archive, quiet);
    EXPECT_EQ(dossiers(), QStringList{"Vivant"});
}

// Holding the restore lock inside this block stands for a restore under way; after the block
// releases it, the same archive restores.
TEST_F(RestoreRefusalTest, ARestoreIsRefusedWhileAnotherOneIsUnderWay) {
    contracts::WriteCabinet(archive, {{QStringLiteral("CONTRACT.MDB"), snapshot}}, {});
    {
        QLockFile running(paths.databaseFile + QStringLiteral(".restore.lock"));
        ASSERT_TRUE(running.tryLock(0));
        expectRefused(QStringLiteral("Une autre restauration de la base est en cours"));
    }
    maintenance::RestoreDatabase(connection, paths, archive, quiet);
    EXPECT_EQ(dossiers(), QStringList{"Vivant"});
}

// The archive holds two pictures and an attached file. When writing the file fails, the database
// and the old pictures must come back: Doc2.jpg is removed again and Doc1.jpg has its live
// content.
TEST_F(RestoreRefusalTest, AFailureWhileThePicturesAreCopiedPutsTheOldOnesBack) {
    const QString file = folder.path() + QStringLiteral("good/File9.f");
    testsupport::writeFile(file, "archived file");
    contracts::WriteCabinet(archive,
                            {{QStringLiteral("CONTRACT.MDB"), snapshot},
                             {QStringLiteral("Doc1.jpg"), picture},
                             {QStringLiteral("Doc2.jpg"), picture},
                             {QStringLiteral("File9.f"), file}},
                            {});
    // The attached file cannot be written: its partial copy's name is taken by a folder.
    QDir().mkpath(paths.filesDir() + QStringLiteral("File9.f.part/x"));
    try {
        maintenance::RestoreDatabase(connection, paths, archive, quiet);
        ADD_FAILURE() << "the archive was restored";
    } catch (const base::AppError&) {
    }
    ASSERT_TRUE(connection.isOpen());
    EXPECT_EQ(dossiers(), QStringList{"Vivant"});
    EXPECT_EQ(filesOf(paths.imagesDir()), QStringList{"Doc1.jpg"});
    EXPECT_EQ(testsupport::readFile(paths.imagesDir() + QStringLiteral("Doc1.jpg")), "live picture");
}
