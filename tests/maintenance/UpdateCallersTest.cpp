/*
 * Tests the callers that decide when the program's update script runs: version comparison,
 * updating a restored database, restoring an archive and updating the template database. The
 * fixture sets the global install folder in SetUp and clears it in TearDown. shipScript writes the
 * script, in Windows-1252 with CR LF, where those callers look for it. Each test sets the version
 * record beforehand and reads it back, checking that a database reaches the program's version only
 * after a script run with no failed action.
 */
#include "UpdateScriptFixture.h"

#include "base/Globals.h"
#include "db/VersionRecord.h"
#include "maintenance/BackupHistory.h"
#include "maintenance/UpdateCallers.h"

#include <QFileInfo>

using maintenance::CompareVersions;

// Major and minor numbers are compared as numbers, so 1.4 is below 1.34 because 4 < 34. Unreadable
// text compares equal to 0, and a missing minor equals .0.
TEST(CompareVersions, ComparesMajorThenMinorAsNumbers) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1.2", "1.34", -1}, {"1.4", "1.34", -1}, {"1.34", "1.34", 0}, {"2.0", "1.34", 1},
        {"1.40", "1.34", 1}, {"0", "1.34", -1},   {"abc", "0", 0},     {"1", "1.0", 0},
    };
    for (const auto& c : cases) {
        const int order = CompareVersions(QLatin1String(c.a), QLatin1String(c.b));
        // Only the sign of the result is checked, folded to -1, 0 or 1.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " " << c.b;
    }
}

class UpdateCallersTest : public UpdateScriptFixture {
  protected:
    void SetUp() override {
        UpdateScriptFixture::SetUp();
        install = folder.path() + "install/";
        base::globals().installDir = install;
    }
    // Clearing the global keeps one test's install folder from carrying over into later tests.
    void TearDown() override { base::globals().installDir.clear(); }

    void shipScript(const QStringList& lines) {
        testsupport::writeFile(install + "Maj/" + base::UpdateScriptName(),
                               base::win1252::encode(lines.join("\r\n") + "\r\n"));
    }
    maintenance::UpdateRun updateRestored() {
        return maintenance::UpdateRestoredDatabase(connection, install, folder.path(), {});
    }

    QString install;
};

// Only a version below 1.34 runs the script and is raised to 1.34. Newer records such as 2.0 or
// 1.40 are left as they are rather than lowered.
TEST_F(UpdateCallersTest, OnlyOlderDatabasesRunTheProgramScriptAndNoneIsStampedDown) {
    shipScript({"SqlExe{INSERT INTO BACKUP (Description) VALUES ('script')}"});
    const struct {
        const char* version;
        bool runs;
        const char* after;
    } cases[] = {
        {"1.2", true, "1.34"}, {"1.34", false, "1.34"}, {"2.0", false, "2.0"}, {"1.40", false, "1.40"}};
    for (const auto& c : cases) {
        // BACKUP is emptied for each case, so history shows whether this case's script ran.
        connection.execute("DELETE FROM BACKUP");
        db::SetDatabaseVersion(connection, QLatin1String(c.version));
        const maintenance::UpdateRun run = updateRestored();
        EXPECT_EQ(run.ran, c.runs) << c.version;
        EXPECT_EQ(history().size(), c.runs ? 1 : 0) << c.version;
        EXPECT_EQ(db::GetDatabaseVersion(connection), QLatin1String(c.after));
        EXPECT_TRUE(run.warning().isEmpty());
    }
    // The restore's script is the program's: it stays where it is shipped.
    EXPECT_TRUE(QFileInfo::exists(install + "Maj/" + base::UpdateScriptName()));
}

// A failing SqlExe leaves the record at 1.2, and the warning names the log file with native
// separators.
TEST_F(UpdateCallersTest, AScriptWithFailedActionsKeepsTheOldVersionRecord) {
    shipScript({"SqlExe{DELETE FROM NOWHERE}"});
    db::SetDatabaseVersion(connection, "1.2");
    const maintenance::UpdateRun run = updateRestored();
    EXPECT_TRUE(run.ran);
    EXPECT_EQ(db::GetDatabaseVersion(connection), "1.2");
    EXPECT_TRUE(run.warning().contains(QDir::toNativeSeparators(logPath()))) << run.warning().toStdString();
}

// The archive is saved while the record says 1.2, so restoring it brings back an older version and
// the shipped script runs.
TEST_F(UpdateCallersTest, RestoringAnOlderArchiveBringsItUpToDate) {
    shipScript({"NotFieldExists(CONTRACT.Tag)", "SqlExe{ALTER TABLE CONTRACT ADD COLUMN Tag TEXT(128)}",
                "END", "SqlExe{INSERT INTO PROFILES (LoginName) VALUES ('mis à jour')}"});
    addDossier("Archivé");
    db::SetDatabaseVersion(connection, "1.2");
    const QString archive = folder.path() + "archive.bkp";
    maintenance::BackupDatabase(connection, paths, archive, maintenance::BackupDescription, quiet);
    // The live record is raised before restoring, so the 1.34 read afterwards must come from the
    // script run, not from the database before the restore.
    db::SetDatabaseVersion(connection, "1.34");

    const maintenance::UpdateRun run = maintenance::RestoreDatabase(connection, paths, archive, quiet);
    EXPECT_TRUE(run.ran);
    EXPECT_TRUE(run.warning().isEmpty());
    // The guard skips the existing Tag column up to END, then the insert after it runs, adding
    // 'mis à jour' beside the archived dossier.
    EXPECT_EQ(dossiers(), QStringList({"Archivé", "mis à jour"}));
    EXPECT_EQ(db::GetDatabaseVersion(connection), "1.34");
    // The restore's own history entry comes last.
    EXPECT_EQ(history().last(), maintenance::RestoreDescription);
}

// The template at install/Data/CONTRACT.MDB keeps its version in OBJECT_VAL_STR under a renamed
// VAL column. IsVersionInBD reads and updates the version through that column and runs the script
// on the template alone.
TEST_F(UpdateCallersTest, TheTemplateIsUpdatedInItsOwnFolderThroughItsOwnVersionColumn) {
    shipScript({"ExtractJpegImage(\"CONTRACTIMG\",\"Img\",\"T\")", "SqlExe{DELETE FROM PROFILES}"});
    const QString templateFile = install + "Data/CONTRACT.MDB";
    testsupport::copyShippedDatabase(templateFile);
    {
        db::SqliteConnection side;
        side.open(templateFile);
        side.executeNative("ALTER TABLE OBJECT_VAL_STR RENAME COLUMN \"VALUE\" TO VAL");
        db::SetDatabaseVersion(side, "1.2", "OBJECT_VAL_STR", "VAL");
        side.execute("INSERT INTO PROFILES (LoginName) VALUES ('modèle')");
        // The stored bytes are only JPEG start and end markers, which is enough for
        // ExtractJpegImage because it writes the bytes unchanged.
        side.executeNative("INSERT INTO CONTRACTIMG (Id_File, Img) VALUES (1, x'FFD8FFD9')");
    }
    addDossier("Donnée");

    const maintenance::UpdateRun run = maintenance::IsVersionInBD(install, "CONTRACT.MDB", folder.path());
    EXPECT_TRUE(run.ran);
    EXPECT_TRUE(run.result.succeeded());
    db::SqliteConnection side;
    side.open(templateFile);
    EXPECT_EQ(db::GetDatabaseVersion(side, "OBJECT_VAL_STR", "VAL"), "1.34");
    db::SqliteStatement count = side.prepare("SELECT COUNT(*) FROM PROFILES");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.intValue(0), 0);
    // Images go beside the template, under install/Data/Images.
    EXPECT_TRUE(QFileInfo::exists(install + "Data/Images/T1.jpg"));
    // The live data is another database in another folder.
    EXPECT_EQ(dossiers(), QStringList({"Donnée"}));
    // Nothing reaches the live database's images folder.
    EXPECT_TRUE(filesOf(paths.imagesDir()).isEmpty());

    // Up to date: nothing runs again.
    EXPECT_FALSE(maintenance::IsVersionInBD(install, "CONTRACT.MDB", folder.path()).ran);
}
