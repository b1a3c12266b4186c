/*
 * Drives BackupDatabase, RestoreDatabase and FinishInterruptedRestore against the fixture's data
 * folder, then checks the archive members, the progress reports, the BACKUP history rows and what
 * is left on disk. SetUp adds one dossier and writes pictures, attached files and stray files, so
 * every test starts from a known state for a backup to capture. RecordedProgress stands in for the
 * progress window and keeps each call as text, so tests can compare maximums and step messages.
 * Most tests back up first, then change the live data, then restore, and check which files the
 * restore brings back, removes or leaves.
 */
#include "MaintenanceFixture.h"

#include "base/AppError.h"
#include "base/Clock.h"
#include "contracts/Cabinet.h"
#include "maintenance/BackupHistory.h"

#include <QFile>
#include <QLockFile>
#include <chrono>
#include <filesystem>

using maintenance::BackupDatabase;
using maintenance::RestoreDatabase;

namespace {

// Records what the window would show.
class RecordedProgress : public maintenance::Progress {
  public:
    void setTask(const QString& task) override { tasks << task; }
    void setMaximum(int maximum) override { maximums << maximum; }
    // Joins message and position with '@', so the step "Compression : File1.f" at position 4 is
    // kept as "Compression : File1.f@4", the form that the assertions compare against.
    void step(const QString& message, int position) override {
        steps << message + QLatin1Char('@') + QString::number(position);
    }
    QStringList tasks, steps;
    QList<int> maximums;
};

} // namespace

class BackupRestoreTest : public MaintenanceFixture {
  protected:
    // notes.txt beside the pictures and draft.txt beside the attached files show which names
    // travel with a backup: the backup test expects notes.txt in the archive but not draft.txt.
    void SetUp() override {
        MaintenanceFixture::SetUp();
        addDossier(QStringLiteral("Avant"));
        testsupport::writeFile(paths.imagesDir() + QStringLiteral("Doc1.jpg"), "old picture 1");
        testsupport::writeFile(paths.imagesDir() + QStringLiteral("Doc2.jpg"), "old picture 2");
        testsupport::writeFile(paths.imagesDir() + QStringLiteral("notes.txt"), "kept with the pictures");
        testsupport::writeFile(paths.filesDir() + QStringLiteral("File1.f"), "attached file");
        testsupport::writeFile(paths.filesDir() + QStringLiteral("draft.txt"), "not an attached file");
        // The eviction test lists this archive among the work folder's entries, so in this fixture
        // the work folder is the backup folder.
        archive = paths.backupFolder + QStringLiteral("CONTRACT_ACCESS_BACKUP_09_12_2026.bkp");
    }

    QString archive;
};

TEST_F(BackupRestoreTest, BackupArchivesTheDatabaseThenThePicturesThenTheAttachedFiles) {
    RecordedProgress progress;
    BackupDatabase(connection, paths, archive, maintenance::BackupDescription, progress);

    const contracts::CabinetReader reader(archive);
    EXPECT_EQ(reader.members(),
              (QStringList{"CONTRACT.MDB", "Doc1.jpg", "Doc2.jpg", "notes.txt", "File1.f"}));
    EXPECT_EQ(progress.maximums, QList<int>{4});
    EXPECT_EQ(progress.steps.last(), QStringLiteral("Compression : File1.f@4"));
    EXPECT_EQ(history(), QStringList{maintenance::BackupDescription});
    // Nothing of the work is left behind in the backup folder.
    EXPECT_EQ(entriesOf(paths.backupFolder), QStringList{"CONTRACT_ACCESS_BACKUP_09_12_2026.bkp"});
}

// After the backup the test adds a dossier, deletes, changes and adds pictures, and adds an
// attached file and a file of the user's own. The restore must undo the changes to archived names
// and remove Doc3.jpg and File2.f, yet keep logo.png, draft.txt and mine.txt.
TEST_F(BackupRestoreTest, RestoreBringsBackTheArchivedStateAndKeepsOtherFiles) {
    BackupDatabase(connection, paths, archive, maintenance::BackupDescription, quiet);
    // What happens after the backup, and must be undone by the restore.
    addDossier(QStringLiteral("Après"));
    QFile::remove(paths.imagesDir() + QStringLiteral("Doc1.jpg"));
    testsupport::writeFile(paths.imagesDir() + QStringLiteral("Doc2.jpg"), "changed picture");
    testsupport::writeFile(paths.imagesDir() + QStringLiteral("Doc3.jpg"), "picture added later");
    testsupport::writeFile(paths.imagesDir() + QStringLiteral("logo.png"), "not a stored picture");
    testsupport::writeFile(paths.filesDir() + QStringLiteral("File2.f"), "file added later");
    testsupport::writeFile(paths.backupFolder + QStringLiteral("mine.txt"), "the user's own file");

    RecordedProgress progress;
    RestoreDatabase(connection, paths, archive, progress);

    // The connection is open again, the dossier added after the backup is gone, and the history
    // holds the backup row that came from the archive followed by the new restore row.
    ASSERT_TRUE(connection.isOpen());
    EXPECT_EQ(dossiers(), QStringList{"Avant"});
    EXPECT_EQ(history(), (QStringList{maintenance::BackupDescription, maintenance::RestoreDescription}));
    EXPECT_EQ(filesOf(paths.imagesDir()), (QStringList{"Doc1.jpg", "Doc2.jpg", "logo.png", "notes.txt"}));
    EXPECT_EQ(testsupport::readFile(paths.imagesDir() + QStringLiteral("Doc2.jpg")), "old picture 2");
    EXPECT_EQ(filesOf(paths.filesDir()), (QStringList{"File1.f", "draft.txt"}));
    EXPECT_EQ(entriesOf(paths.backupFolder),
              (QStringList{"CONTRACT_ACCESS_BACKUP_09_12_2026.bkp", "mine.txt"}));
    // No file whose name contains ".restore" is left beside the database once the restore ends.
    EXPECT_EQ(filesOf(paths.databaseDir + QStringLiteral("Access/")).filter(QStringLiteral(".restore")),
              QStringList{});
    // The restore reports a maximum of 5, one more than the backup's 4 for the same archive, and
    // its decompression step sits at that last position.
    EXPECT_EQ(progress.maximums, QList<int>{5});
    EXPECT_TRUE(progress.steps.contains(QStringLiteral("Décompression des fichiers ...@5")));
}

// An older file of the same name is overwritten, not kept or appended to: the first member is the
// database again.
TEST_F(BackupRestoreTest, BackupReplacesAnExistingArchiveOfTheSameName) {
    testsupport::writeFile(archive, "an older archive");
    BackupDatabase(connection, paths, archive, maintenance::BackupDescription, quiet);
    EXPECT_EQ(contracts::CabinetReader(archive).members().first(), QStringLiteral("CONTRACT.MDB"));
}

// The target folder does not exist, so writing the archive throws AppError. The history row
// written before the failure stays, the connection is still open, and the backup folder is left
// empty.
TEST_F(BackupRestoreTest, AFailedBackupKeepsItsHistoryRowAndLeavesNoWorkingFile) {
    const QString unreachable = folder.path() + QStringLiteral("missing/folder/archive.bkp");
    EXPECT_THROW(BackupDatabase(connection, paths, unreachable, maintenance::BackupDescription, quiet),
                 base::AppError);
    EXPECT_TRUE(connection.isOpen());
    EXPECT_EQ(history(), QStringList{maintenance::BackupDescription});
    EXPECT_EQ(entriesOf(paths.backupFolder), QStringList{});
}

// A sparse file one byte over MaximumCabinetBytes makes the archive too big. The error text must
// name a size in "Mo", and neither the archive nor any working file may appear.
TEST_F(BackupRestoreTest, AnArchiveBeyondTheFormatsLimitIsRefusedBeforeAnythingIsWritten) {
    QFile huge(paths.imagesDir() + QStringLiteral("Doc9.jpg"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(contracts::MaximumCabinetBytes + 1)); // sparse: no disk space used
    huge.close();
    try {
        BackupDatabase(connection, paths, archive, maintenance::BackupDescription, quiet);
        FAIL() << "the backup went through";
    } catch (const base::AppError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("Mo"))) << error.text().toStdString();
    }
    EXPECT_FALSE(QFile::exists(archive));
    EXPECT_EQ(entriesOf(paths.backupFolder), QStringList{});
}

// Work folders named restore-… or backup-… that are 13 hours old are removed by the next backup.
// The backup-… folder dated now and the folder with another name are kept.
TEST_F(BackupRestoreTest, FoldersLeftByAStoppedRunAreRemovedOnceTheyAreOld) {
    const auto makeFolder = [&](const QString& name, int hoursAgo) {
        const QString path = paths.workFolder() + name;
        QDir().mkpath(path);
        testsupport::writeFile(path + QStringLiteral("/CONTRACT.MDB"), "left behind");
        // The folder's modification time is set back only after the file inside it is written,
        // because writing that file would make the folder new again.
        std::filesystem::last_write_time(path.toStdString(), std::filesystem::file_time_type::clock::now() -
                                                                 std::chrono::hours(hoursAgo));
    };
    makeFolder(QStringLiteral("restore-AbCdEf"), 13);
    makeFolder(QStringLiteral("backup-GhIjKl"), 13);
    makeFolder(QStringLiteral("backup-running"), 0); // another copy's run, under way
    makeFolder(QStringLiteral("Mes archives"), 13);  // the user's own

    BackupDatabase(connection, paths, archive, maintenance::BackupDescription, quiet);
    EXPECT_EQ(entriesOf(paths.workFolder()),
              (QStringList{"CONTRACT_ACCESS_BACKUP_09_12_2026.bkp", "Mes archives", "backup-running"}));
}

// Each case plants what a killed restore leaves, then calls FinishInterruptedRestore. While the
// incoming database still waits beside the live one, the picture gets its kept-aside old content
// back; once the database was swapped, the archived picture stays. In both cases the kept-aside
// copy, the partial file and the incoming database are gone.
TEST_F(BackupRestoreTest, ARestoreStoppedByForceIsSettledBeforeTheDatabaseOpensAgain) {
    const QString picture = paths.imagesDir() + QStringLiteral("Doc1.jpg");
    const QString incoming = paths.databaseFile + QStringLiteral(".restore");
    // What a restore killed while it copied leaves: its mark, a replaced picture with its old content kept
    // aside, a partial copy, and the new database waiting beside the live one until its rename.
    const auto stoppedRestore = [&](bool databaseSwapped) {
        testsupport::writeFile(paths.databaseFile + QStringLiteral(".restore.pending"), "");
        testsupport::writeFile(picture + QStringLiteral("~avant-restauration"), "old picture 1");
        testsupport::writeFile(picture, "archived picture 1");
        testsupport::writeFile(paths.filesDir() + QStringLiteral("File7.f.part"), "half a file");
        if (!databaseSwapped)
            testsupport::writeFile(incoming, "the archive's database");
    };
    const struct {
        bool databaseSwapped;
        const char* picture;
    } cases[] = {{false, "old picture 1"}, {true, "archived picture 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.databaseSwapped ? "swapped" : "not swapped");
        stoppedRestore(c.databaseSwapped);
        maintenance::FinishInterruptedRestore(paths);
        EXPECT_EQ(testsupport::readFile(picture), c.picture);
        EXPECT_EQ(filesOf(paths.imagesDir()), (QStringList{"Doc1.jpg", "Doc2.jpg", "notes.txt"}));
        EXPECT_EQ(filesOf(paths.filesDir()), (QStringList{"File1.f", "draft.txt"}));
        EXPECT_FALSE(QFile::exists(incoming));
    }

    // While a restore runs (it holds the lock), its files are left alone.
    stoppedRestore(false);
    // Holding the restore lock stands for a restore still running, so FinishInterruptedRestore
    // must leave the archived picture and the incoming database as they are.
    QLockFile running(paths.databaseFile + QStringLiteral(".restore.lock"));
    ASSERT_TRUE(running.tryLock(0));
    maintenance::FinishInterruptedRestore(paths);
    EXPECT_EQ(testsupport::readFile(picture), "archived picture 1");
    EXPECT_TRUE(QFile::exists(incoming));
}
