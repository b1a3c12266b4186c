/*
 * Checks how db.ini is created, read and written, and how the main database connection is opened
 * from it. LoadDatabaseSettings fills the shared databaseConfig, OpenMainConnection opens the
 * connection from it, and SaveBackupPath adds a backup section. Each test uses a temporary data
 * folder, reset globals and scripted dialogs. TearDown closes the shared main connection so that
 * it never stays open into the next test.
 */
#include "app/DatabaseConfig.h"

#include "app/Startup.h"
#include "base/Globals.h"
#include "base/UserDialogs.h"
#include "db/engine/SqliteConnection.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace app;
using namespace base;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

class DatabaseConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        globals() = Globals{};
        globals().programDir = globals().installDir = temp.file("prog/");
        // dataDir is set directly, so these tests never go through folder resolution.
        globals().dataDir = dataDir();
        QDir().mkpath(dataDir());
        setDialogs(&shown);
    }
    void TearDown() override {
        mainConnection().close();
        setDialogs(nullptr);
    }
    QString dataDir() const { return temp.file("data/"); }

    testsupport::TempFolder temp;
    ScriptedDialogs shown;
};

} // namespace

TEST_F(DatabaseConfigTest, MissingDbIniIsCreatedWithTheSevenDefaults) {
    LoadDatabaseSettings(dataDir());
    // With no db.ini in the data folder or among the shipped files, seven default keys are written
    // in three sections, with CR LF line ends and backslash paths.
    EXPECT_EQ(readFile(dataDir() + "db.ini"), "[DataBase]\r\n"
                                              "Provider=OLEDB\r\n"
                                              "Path=Data\\\r\n"
                                              "\r\n"
                                              "[ODBC]\r\n"
                                              "Name=MANTIVO_CONTRACT\r\n"
                                              "Driver=Microsoft Access Driver (*.mdb)\r\n"
                                              "Path=Access\\CONTRACT.MDB\r\n"
                                              "\r\n"
                                              "[OLEDB]\r\n"
                                              "Provider=Microsoft.Jet.OLEDB.4.0\r\n"
                                              "FileName=Access\\CONTRACT.MDB\r\n");
    const DatabaseConfig& config = databaseConfig();
    // The default Path "Data\" is resolved below the data folder with a forward slash.
    EXPECT_EQ(config.databaseDir, dataDir() + "Data/");
    EXPECT_EQ(config.databaseFile(), dataDir() + "Data/Access/CONTRACT.MDB");
    // Without a [Backup] section, the backup folder is Backup/Data/ under the data folder.
    EXPECT_EQ(config.backupFolder(), dataDir() + "Backup/Data/");
    // In OLEDB mode, the connection string embeds the full path of the database file.
    EXPECT_EQ(
        config.connectionString,
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dataDir() +
            "Data/Access/CONTRACT.MDB;Mode=ReadWrite;Jet OLEDB:Engine Type=5;Jet OLEDB:Database Locking "
            "Mode=1;Jet OLEDB:Global Partial Bulk Ops=2;Jet OLEDB:Global Bulk Transactions=1;Jet "
            "OLEDB:Create "
            "System Database=False;Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't Copy Locale on "
            "Compact=False;Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False");
    EXPECT_TRUE(shown.shown().empty());

    // A shipped db.ini is fetched first, and an existing one is never rewritten.
    QFile::remove(dataDir() + "db.ini");
    // A db.ini found under Ressources/DB is copied as it is instead of the defaults, and its
    // values are read, here the ODBC name.
    writeFile(globals().programDir + "Ressources/DB/db.ini", "[ODBC]\r\nName=AUTRE\r\n");
    LoadDatabaseSettings(dataDir());
    EXPECT_EQ(readFile(dataDir() + "db.ini"), "[ODBC]\r\nName=AUTRE\r\n");
    EXPECT_EQ(databaseConfig().odbcName, "AUTRE");
}

TEST_F(DatabaseConfigTest, DbIniDecidesTheDatabaseFolderFileAndMode) {
    struct Case {
        QByteArray ini;
        QString databaseDir; // "~/" stands for the data folder
        QString databaseFile;
        QString existenceFile;
        bool odbc;
        bool warned;
    };
    const QString base = temp.file("base/");
    // Relative paths with either kind of slash go below the data folder, while absolute ones, even
    // when written with backslashes, are used as given. A drive path gives one warning and falls
    // back to Data/. The last case shows the file following the ODBC Path while the existence
    // check follows the OLEDB FileName.
    const Case cases[] = {
        {"[DataBase]\r\nPath=Data/\r\n", "~/Data/", "~/Data/Access/CONTRACT.MDB",
         "~/Data/Access/CONTRACT.MDB", false, false},
        {"[DataBase]\r\nPath=" + base.toUtf8() + "\r\n", base, base + "Access/CONTRACT.MDB",
         base + "Access/CONTRACT.MDB", false, false},
        {"[DataBase]\r\nPath=" + temp.file("base").replace(QLatin1Char('/'), QLatin1Char('\\')).toUtf8() +
             "\r\n",
         base, base + "Access/CONTRACT.MDB", base + "Access/CONTRACT.MDB", false, false},
        {"[DataBase]\r\nPath=Autre\\\r\n", "~/Autre/", "~/Autre/Access/CONTRACT.MDB",
         "~/Autre/Access/CONTRACT.MDB", false, false},
        {"[DataBase]\r\nPath=C:\\Base\\\r\n", "~/Data/", "~/Data/Access/CONTRACT.MDB",
         "~/Data/Access/CONTRACT.MDB", false, true},
        {"[DataBase]\r\nProvider=ODBC\r\n", "~/Data/", "~/Data/Access/CONTRACT.MDB",
         "~/Data/Access/CONTRACT.MDB", true, false},
        {"[DataBase]\r\nProvider=ODBC\r\n[ODBC]\r\nPath=Odbc\\BASE.MDB\r\n[OLEDB]\r\nFileName=Ole\\B.MDB\r\n",
         "~/Data/", "~/Data/Odbc/BASE.MDB", "~/Data/Ole/B.MDB", true, false},
    };
    for (const Case& c : cases) {
        shown.clear();
        writeFile(dataDir() + "db.ini", c.ini);
        LoadDatabaseSettings(dataDir());
        const DatabaseConfig& config = databaseConfig();
        auto expand = [&](QString path) { return path.replace(QStringLiteral("~/"), dataDir()); };
        SCOPED_TRACE(c.ini.constData());
        EXPECT_EQ(config.databaseDir, expand(c.databaseDir));
        EXPECT_EQ(config.databaseFile(), expand(c.databaseFile));
        EXPECT_EQ(config.existenceFile(), expand(c.existenceFile));
        // Only the cases with Provider=ODBC are in ODBC mode.
        EXPECT_EQ(config.odbcMode(), c.odbc);
        EXPECT_EQ(shown.shown().size(), c.warned ? 1u : 0u);
        if (c.odbc) {
            // In ODBC mode the string names the default data source instead of a file.
            EXPECT_EQ(config.connectionString,
                      "Provider=MSDASQL.1;Data Source=MANTIVO_CONTRACT;Persist Security "
                      "Info=True;Mode=ReadWrite");
        }
        EXPECT_EQ(readFile(dataDir() + "db.ini"), c.ini); // an existing db.ini is only read
    }
}

TEST_F(DatabaseConfigTest, OpenMainConnectionOpensTheFileOrReportsTheEngineText) {
    LoadDatabaseSettings(dataDir());
    // startupOk is set first so that the test can see whether a failure clears it.
    globals().startupOk = true;

    // No database: nothing opened, nothing said.
    EXPECT_FALSE(OpenMainConnection());
    EXPECT_FALSE(mainConnection().isOpen());
    EXPECT_TRUE(shown.shown().empty());
    EXPECT_TRUE(globals().startupOk);

    testsupport::copyShippedDatabase(databaseConfig().databaseFile());
    EXPECT_TRUE(OpenMainConnection());
    EXPECT_TRUE(mainConnection().isOpen());
    EXPECT_EQ(mainConnection().path(), databaseConfig().databaseFile());

    mainConnection().close();
    // A file of 4096 'x' bytes is refused by the engine. The failure is shown as a plain message
    // naming the file, and startupOk is cleared.
    writeFile(databaseConfig().databaseFile(), QByteArray(4096, 'x'));
    EXPECT_FALSE(OpenMainConnection());
    EXPECT_FALSE(mainConnection().isOpen());
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_EQ(shown.shown()[0].kind, MessageKind::Plain);
    EXPECT_TRUE(shown.shown()[0].text.contains(databaseConfig().databaseFile()));
    EXPECT_FALSE(globals().startupOk);

    // A provider that db.ini does not know leaves the connection unset.
    shown.clear();
    globals().startupOk = true;
    testsupport::copyShippedDatabase(databaseConfig().databaseFile());
    writeFile(dataDir() + "db.ini", "[DataBase]\r\nProvider=SQLSERVER\r\n");
    LoadDatabaseSettings(dataDir());
    EXPECT_TRUE(databaseConfig().connectionString.isEmpty());
    EXPECT_FALSE(OpenMainConnection());
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_TRUE(shown.shown()[0].text.contains("SQLSERVER"));
    EXPECT_FALSE(globals().startupOk);
}

TEST_F(DatabaseConfigTest, BackupFolderIsStoredInDbIni) {
    writeFile(dataDir() + "db.ini", "[DataBase]\r\nProvider=OLEDB\r\n");
    LoadDatabaseSettings(dataDir());
    SaveBackupPath(temp.file("sauvegardes"));
    // SaveBackupPath adds a [Backup] section after a blank line and leaves the existing lines as
    // they were.
    EXPECT_EQ(readFile(dataDir() + "db.ini"), "[DataBase]\r\nProvider=OLEDB\r\n\r\n[Backup]\r\nPath=" +
                                                  temp.file("sauvegardes").toUtf8() + "\r\n");
    LoadDatabaseSettings(dataDir());
    // A saved folder without a trailing slash is read back with one.
    EXPECT_EQ(databaseConfig().backupFolder(), temp.file("sauvegardes/"));

    // A folder written on Windows is kept as written but never taken for a folder below the data folder.
    writeFile(dataDir() + "db.ini", "[Backup]\r\nPath=D:\\Sauvegardes\\\r\n");
    LoadDatabaseSettings(dataDir());
    EXPECT_EQ(databaseConfig().backupPath, "D:\\Sauvegardes\\");
    // backupFolder() falls back to the default Backup/Data/ under the data folder.
    EXPECT_EQ(databaseConfig().backupFolder(), dataDir() + "Backup/Data/");
}
