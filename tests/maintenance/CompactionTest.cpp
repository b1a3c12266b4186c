/*
 * Tests CompactDatabase on the fixture's database, together with the helpers that name maintenance
 * files and folders: CompactionTemporary, ProposedBackupName, DossierDeletionBackupName and
 * BackupFolder. The compaction tests check the file size, the rows, the history and that no
 * temporary file is left, both when compaction succeeds and when it is refused because another
 * connection holds the file. The path tests use tables of cases or a fixed clock, so the expected
 * names are exact.
 */
#include "MaintenanceFixture.h"

#include "base/AppError.h"
#include "base/Clock.h"
#include "maintenance/BackupHistory.h"

#include <QFile>
#include <QFileInfo>

class CompactionTest : public MaintenanceFixture {};

// 200 blobs of 8192 bytes are inserted and then deleted, which leaves 1638400 bytes of free pages.
// The TRUNCATE checkpoint moves them into the main file before its size is read, so compaction
// must take off more than half of that, 819200 bytes.
TEST_F(CompactionTest, CompactionShrinksTheFileKeepsTheRowsAndRecordsItself) {
    connection.executeNative(QStringLiteral("CREATE TABLE Filler (Body BLOB)"));
    for (int i = 0; i < 200; ++i)
        connection.executeNative(QStringLiteral("INSERT INTO Filler VALUES (zeroblob(8192))"));
    connection.executeNative(QStringLiteral("DELETE FROM Filler"));
    addDossier(QStringLiteral("Gardé"));
    connection.executeNative(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const qint64 before = QFileInfo(paths.databaseFile).size();

    maintenance::CompactDatabase(connection, paths, quiet);

    ASSERT_TRUE(connection.isOpen());
    EXPECT_LT(QFileInfo(paths.databaseFile).size(), before - 200 * 8192 / 2);
    EXPECT_EQ(dossiers(), QStringList{"Gardé"});
    EXPECT_EQ(history(), QStringList{maintenance::CompactionDescription});
    // The history row records the database file itself as its Path, not the temporary file.
    EXPECT_EQ(column(QStringLiteral("SELECT Path FROM BACKUP")), QStringList{paths.databaseFile});
    EXPECT_FALSE(QFile::exists(maintenance::CompactionTemporary(paths.databaseFile)));
}

// A second connection that has run a query holds the file open. Compaction must then throw a
// message containing "autre copie", keep the data, and leave no temporary file.
TEST_F(CompactionTest, CompactionIsRefusedWhileAnotherCopyHasTheDatabaseOpen) {
    addDossier(QStringLiteral("Gardé"));
    db::SqliteConnection otherCopy;
    otherCopy.open(paths.databaseFile);
    otherCopy.executeNative(QStringLiteral("SELECT count(*) FROM PROFILES"));
    try {
        maintenance::CompactDatabase(connection, paths, quiet);
        FAIL() << "compacted under another copy";
    } catch (const base::AppError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("autre copie"))) << error.text().toStdString();
    }
    ASSERT_TRUE(connection.isOpen());
    EXPECT_EQ(dossiers(), QStringList{"Gardé"});
    EXPECT_FALSE(QFile::exists(maintenance::CompactionTemporary(paths.databaseFile)));
    // The other copy's writes still reach the file that the program uses.
    otherCopy.execute(QStringLiteral("INSERT INTO PROFILES (LoginName) VALUES ('Autre')"));
    EXPECT_EQ(dossiers(), (QStringList{"Gardé", "Autre"}));
}

// The "~" goes before the first dot of the file name, never a dot in a folder: base.old.mdb gives
// base~.old.mdb, Archives.2009 is left alone, and a name without a dot gets "~" at its end.
TEST(MaintenancePaths, CompactionTemporaryTakesTheFirstDotOfTheFileName) {
    const struct {
        const char* file;
        const char* temporary;
    } cases[] = {
        {"/d/Access/CONTRACT.MDB", "/d/Access/CONTRACT~.MDB"},
        {"/d/Access/base.old.mdb", "/d/Access/base~.old.mdb"},
        {"/d/Archives.2009/base.mdb", "/d/Archives.2009/base~.mdb"},
        {"/d/Archives.2009/CONTRACT", "/d/Archives.2009/CONTRACT~"},
    };
    for (const auto& item : cases)
        EXPECT_EQ(maintenance::CompactionTemporary(QString::fromUtf8(item.file)),
                  QString::fromUtf8(item.temporary));
}

TEST(MaintenancePaths, BackupNamesCarryTheDateAndADeletionBackupNeverReplacesAnother) {
    testsupport::TempFolder data;
    // With the clock fixed, the backup name ends in day_month_year and the deletion backup adds
    // hour_minute_second, so both can be spelled out in full.
    base::clock::setFixed(QDateTime(QDate(2026, 12, 9), QTime(17, 5, 30)));
    EXPECT_EQ(maintenance::ProposedBackupName(data.path() + QStringLiteral("Backup")),
              data.path() + QStringLiteral("Backup/CONTRACT_ACCESS_BACKUP_09_12_2026.bkp"));
    const QString first = data.path() + QStringLiteral("Backup/DEL_FILE_BACKUP_09_12_2026_17_05_30_.bkp");
    EXPECT_EQ(maintenance::DossierDeletionBackupName(data.path()), first);
    // Once the first deletion backup exists, the next name gets "2" before the extension, so the
    // earlier file is never replaced.
    testsupport::writeFile(first, "an earlier deletion's backup");
    EXPECT_EQ(maintenance::DossierDeletionBackupName(data.path()),
              data.path() + QStringLiteral("Backup/DEL_FILE_BACKUP_09_12_2026_17_05_30_2.bkp"));
    // Puts the real clock back so that later tests see the current time.
    base::clock::clearFixed();
}

// An empty setting, a folder that does not exist and a path that does not resolve here all fall
// back to the data folder's Backup/. Once the folder exists, a path written with backslashes is
// used, returned with forward slashes and a trailing slash.
TEST(MaintenancePaths, TheConfiguredBackupFolderIsUsedOnlyWhenItExists) {
    testsupport::TempFolder data;
    const QString fallback = data.path() + QStringLiteral("Backup/");
    EXPECT_EQ(maintenance::BackupFolder(QString(), data.path()), fallback);
    EXPECT_EQ(maintenance::BackupFolder(data.path() + QStringLiteral("Backup/Data"), data.path()), fallback);
    EXPECT_EQ(maintenance::BackupFolder(QStringLiteral("C:\\Sauvegardes"), data.path()), fallback);
    QDir().mkpath(data.path() + QStringLiteral("Backup/Data"));
    EXPECT_EQ(maintenance::BackupFolder(data.path() + QStringLiteral("Backup\\Data"), data.path()),
              data.path() + QStringLiteral("Backup/Data/"));
}
