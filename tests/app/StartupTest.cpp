/*
 * Runs Startup end to end against real files and checks what it shows, writes and leaves behind.
 * The fixture points TMPDIR at a fresh temporary folder, so each test gets its own instance lock.
 * It also resets the process-wide globals() and settings(), sends dialogs to a ScriptedDialogs
 * that records each message, and passes a data folder override. run() gives Startup a callback
 * that records whether module creation was reached and whether the connection was open then; the
 * callback throws when modulesError is set. Tests then compare the recorded dialogs, splash calls,
 * globals, database version and the files in the data folder.
 */
#include "app/Startup.h"

#include "app/DatabaseConfig.h"
#include "base/AppError.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "db/VersionRecord.h"
#include "db/engine/SqliteConnection.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace app;
using namespace base;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Keeps every splash call so tests can compare the exact gauge positions and messages in order.
class RecordingObserver : public StartupObserver {
  public:
    void showSplash() override { splashShown = true; }
    void setSplashGauge(int position) override { gauge << position; }
    void setSplashMessage(const QString& text) override { messages << text; }
    bool splashShown = false;
    QList<int> gauge;
    QStringList messages;
};

// The closing message that each connection-stage failure is expected to show after its own
// specific message.
const QString connectionFailure =
    QString::fromUtf8(
        "EXECUTION IMPOSSIBLE !!\r\rCe logiciel a rencontré un problème lors de la connexion à la base de "
        "données.\rContactez le support par email pour tenter de trouver une solution : ") +
    SupportEmail;

// Each test starts with its own temporary folder (also the folder of the instance lock) and a data
// folder given by the start-up option.
class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // TMPDIR is saved here and restored in TearDown; the lock file is created under it.
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toUtf8());
        // Both are process-wide, so without this reset a previous test's data folder or settings
        // would carry over.
        globals() = Globals{};
        settings() = Settings{};
        setDialogs(&shown);
        options.programDir = testsupport::programDir();
        options.dataDirOverride = dataDir();
    }
    void TearDown() override {
        // The shared main connection is closed while its file still exists, before the temporary
        // folder goes. Dialogs are unset before the recording object they point to is destroyed.
        mainConnection().close();
        setDialogs(nullptr);
        qputenv("TMPDIR", m_oldTmp);
    }

    QString dataDir() const { return temp.file("data/"); }
    QString databaseFile() const { return dataDir() + "Data/Access/CONTRACT.MDB"; }

    bool run(Startup& startup) {
        // Startup is expected to call this with the open connection. Throwing AppError here
        // exercises the path where module creation fails.
        return startup.run([this](db::SqliteConnection& connection) {
            modulesCreated = true;
            modulesSawOpenConnection = connection.isOpen();
            if (!modulesError.isEmpty())
                throw AppError(modulesError);
        });
    }
    bool run() {
        Startup startup(options, observer);
        return run(startup);
    }

    // A program folder of our own, holding the shipped database and an update script.
    QString programWithScript() {
        // The shipped database goes under Ressources/DB in the program folder and the update
        // script under Maj, where Startup is expected to find them.
        QString prog = temp.file("prog/");
        testsupport::copyShippedDatabase(prog + "Ressources/DB/Data/Access/CONTRACT.MDB");
        writeFile(prog + "Maj/" + UpdateScriptName(),
                  "SqlExe{INSERT INTO BACKUP (Description) VALUES ('script 134')}\r\n");
        return prog;
    }

    // The data folder's database with the given version record ("" removes it).
    void prepareDatabase(const QString& version) {
        testsupport::copyShippedDatabase(databaseFile());
        db::SqliteConnection connection;
        connection.open(databaseFile());
        // The version record is the OBJECT_VAL_STR row with all three ids at -99; deleting it
        // makes the version read as "0".
        if (version.isEmpty())
            connection.execute(
                "DELETE FROM OBJECT_VAL_STR WHERE ID_CLASS=-99 AND ID_ATTRIBUTE=-99 AND USERID=-99");
        else
            db::SetDatabaseVersion(connection, version);
    }

    testsupport::TempFolder temp;
    ScriptedDialogs shown;
    RecordingObserver observer;
    StartupOptions options;
    bool modulesCreated = false;
    bool modulesSawOpenConnection = false;
    QString modulesError;

  private:
    QByteArray m_oldTmp;
};

} // namespace

TEST_F(StartupTest, FirstStartCopiesTheShippedDatabaseAndOpensIt) {
    Startup startup(options, observer);
    // On failure, prints every recorded dialog text to show why the start stopped.
    ASSERT_TRUE(run(startup)) << shown.texts().join("\n").toStdString();
    EXPECT_TRUE(shown.shown().empty());
    EXPECT_TRUE(startup.warnings().isEmpty());
    EXPECT_TRUE(modulesCreated);
    EXPECT_TRUE(modulesSawOpenConnection);
    EXPECT_TRUE(globals().startupOk);
    EXPECT_EQ(globals().dataDir, dataDir());
    EXPECT_EQ(globals().reportsDir, testsupport::programDir() + "Reports/");
    EXPECT_EQ(globals().queryDir, testsupport::programDir() + "Query/");
    // The user guide is found where the program folder ships it.
    EXPECT_TRUE(QFileInfo(globals().helpFile).isFile()) << globals().helpFile.toStdString();
    EXPECT_EQ(mainConnection().path(), databaseFile());
    EXPECT_TRUE(QFileInfo::exists(dataDir() + "db.ini"));
    // The write test in the data folder must leave no write* file behind, hidden ones included.
    EXPECT_TRUE(QDir(dataDir()).entryList({"write*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    EXPECT_EQ(db::GetDatabaseVersion(mainConnection()), ProductVersion);
    EXPECT_TRUE(observer.splashShown);
    // The gauge and message sequences are fixed, so changing the number or order of start-up steps
    // changes them.
    EXPECT_EQ(observer.gauge, QList<int>({1, 4, 4, 5}));
    EXPECT_EQ(observer.messages, QStringList({QString::fromUtf8("Initialisation de la base de données ..."),
                                              "Chargement du logiciel ...", "Chargement du logiciel ..."}));
    // The instance lock lands in the temporary folder because SetUp redirected TMPDIR.
    EXPECT_TRUE(QFileInfo::exists(temp.file("MANTIVO_CONTRACT.lock")));
}

TEST_F(StartupTest, SplashSettingOffHidesTheSplashButItsStepsRun) {
    // The settings file in the data folder is read before the splash decision; with Splash=0 the
    // gauge still receives all four positions.
    writeFile(dataDir() + SettingsFileName, "[Properties]\r\nSplash=0\r\n");
    ASSERT_TRUE(run());
    EXPECT_FALSE(observer.splashShown);
    EXPECT_EQ(observer.gauge, QList<int>({1, 4, 4, 5}));
}

TEST_F(StartupTest, SecondInstanceIsRefusedWhileTheFirstRuns) {
    // The first Startup, and with it the instance lock, stays alive until first.reset().
    auto first = std::make_unique<Startup>(options, observer);
    ASSERT_TRUE(run(*first));

    shown.clear();
    // Cleared so the test can show that the refused start stops before module creation.
    modulesCreated = false;
    EXPECT_FALSE(run());
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_EQ(shown.shown()[0].kind, MessageKind::Information);
    EXPECT_EQ(shown.shown()[0].text, QString::fromUtf8("Mantivo Zadovada est déjà en exécution."));
    EXPECT_FALSE(modulesCreated);

    // Once the first copy has ended, the program starts again.
    first.reset();
    shown.clear();
    EXPECT_TRUE(run());
    EXPECT_TRUE(shown.shown().empty());
}

TEST_F(StartupTest, MissingShippedDatabaseEndsAfterTheInstallationMessage) {
    // An empty program folder has no shipped database, so the start stops before the splash and
    // leaves startupOk false.
    options.programDir = temp.file("empty-program/");
    QDir().mkpath(options.programDir);
    EXPECT_FALSE(run());
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_TRUE(shown.shown()[0].text.startsWith(
        QString::fromUtf8("EXECUTION IMPOSSIBLE !!\r\rCertains composants")));
    EXPECT_FALSE(modulesCreated);
    EXPECT_FALSE(globals().startupOk);
    EXPECT_FALSE(observer.splashShown);
}

TEST_F(StartupTest, UnwritableDataFolderEndsWithTheWriteTestMessage) {
    // Root ignores folder permissions, so the write would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: folder permissions do not stop writes";
    prepareDatabase(ProductVersion);
    // Read and execute only. Write permission is given back before any assertion, so an early
    // ASSERT return cannot leave a folder that cleanup cannot delete.
    QFile::setPermissions(dataDir(), QFile::ReadOwner | QFile::ExeOwner);
    const bool started = run();
    QFile::setPermissions(dataDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_FALSE(started);
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_EQ(shown.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(shown.shown()[0].text,
              QString::fromUtf8(
                  "MANTIVO ZADOVADA 1.34 : EXECUTION IMPOSSIBLE\r\rPour utiliser ce logiciel vous devez :"
                  "\r\r  - Soit avoir un compte administrateur\r  - Soit avoir des droits en écriture sur "
                  "le répertoire : ") +
                  dataDir() + "\r\r");
    EXPECT_FALSE(modulesCreated);
}

TEST_F(StartupTest, WriteTestLeavesTheTestFileOfAnotherStartingCopyAlone) {
    prepareDatabase(ProductVersion);
    // A write.tmp that is already there plays another copy testing the folder at the same time.
    // The start must use another name and leave this file's content as it is.
    writeFile(dataDir() + "write.tmp", "another copy");
    ASSERT_TRUE(run()) << shown.texts().join("\n").toStdString();
    EXPECT_EQ(readFile(dataDir() + "write.tmp"), "another copy");
    EXPECT_EQ(QDir(dataDir()).entryList({"write*"}, QDir::AllEntries | QDir::Hidden),
              QStringList({"write.tmp"}));
}

// The descriptions of the history rows, in the order they were written.
QStringList historyOf(db::SqliteConnection& connection) {
    QStringList descriptions;
    // Ordering by Id gives the rows in insertion order, which is the order in which the scripts
    // ran.
    db::SqliteStatement read = connection.prepare("SELECT Description FROM BACKUP ORDER BY Id");
    while (read.step())
        descriptions << read.textValue(0);
    return descriptions;
}

TEST_F(StartupTest, OlderDatabaseRunsTheUpdateScriptsInNameOrderAndGetsTheProgramVersion) {
    options.programDir = programWithScript();
    prepareDatabase(QString()); // no record: reads as "0"
    // A BD_120.MAJ script already in the data folder must run before the program's own script, and
    // both are deleted once they succeed.
    writeFile(dataDir() + "BD_120.MAJ", "SqlExe{INSERT INTO BACKUP (Description) VALUES ('script 120')}\r\n");

    Startup startup(options, observer);
    ASSERT_TRUE(run(startup));
    EXPECT_EQ(historyOf(mainConnection()), QStringList({"script 120", "script 134"}));
    EXPECT_FALSE(QFileInfo::exists(dataDir() + "BD_120.MAJ"));
    EXPECT_FALSE(QFileInfo::exists(dataDir() + UpdateScriptName()));
    EXPECT_EQ(db::GetDatabaseVersion(mainConnection()), ProductVersion);
    EXPECT_TRUE(startup.warnings().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dataDir() + "Maj.Log"));
    EXPECT_TRUE(observer.messages.contains(QString::fromUtf8("Mise à jour de la base de données ...")));
    // Each script offered a backup first (the scripted answer is No).
    ASSERT_EQ(shown.shown().size(), 2u);
    EXPECT_TRUE(shown.shown()[0].question);
}

TEST_F(StartupTest, AScriptWithFailedActionsStaysAndTheUserIsToldWhereTheLogIs) {
    options.programDir = programWithScript();
    prepareDatabase("1.2");
    // Deleting from a missing table makes the script's action fail. The script then stays for a
    // later start and the version is not stamped.
    writeFile(dataDir() + "BD_120.MAJ", "SqlExe{DELETE FROM NOWHERE}\r\n");

    Startup startup(options, observer);
    ASSERT_TRUE(run(startup));
    EXPECT_TRUE(QFileInfo::exists(dataDir() + "BD_120.MAJ"));
    EXPECT_FALSE(QFileInfo::exists(dataDir() + UpdateScriptName()));
    EXPECT_EQ(db::GetDatabaseVersion(mainConnection()), "1.2");
    ASSERT_EQ(startup.warnings().size(), 1);
    EXPECT_TRUE(startup.warnings()[0].contains("BD_120.MAJ"));
    // The log path is given with native separators, as the user sees it.
    EXPECT_TRUE(startup.warnings()[0].contains(QDir::toNativeSeparators(dataDir() + "Maj.Log")));
    EXPECT_EQ(shown.shown().back().kind, MessageKind::Warning);
    EXPECT_EQ(shown.shown().back().text, startup.warnings()[0]);
}

TEST_F(StartupTest, NewerDatabaseIsNeitherStampedDownNorGivenOlderScripts) {
    options.programDir = programWithScript();
    prepareDatabase("2.0"); // newer, although 20 is less than 134

    Startup startup(options, observer);
    ASSERT_TRUE(run(startup));
    EXPECT_EQ(db::GetDatabaseVersion(mainConnection()), "2.0");
    EXPECT_FALSE(QFileInfo::exists(dataDir() + UpdateScriptName()));
    // One warning that names the newer version is expected, and it is the only dialog.
    ASSERT_EQ(startup.warnings().size(), 1);
    EXPECT_TRUE(startup.warnings()[0].contains("2.0"));
    EXPECT_EQ(shown.shown().size(), 1u);
}

TEST_F(StartupTest, FormerFormatDatabaseIsLeftUntouched) {
    // A zero-filled 4096-byte file with the 15-character text "Standard Jet DB" at offset 4 is
    // what this test treats as a former-format database.
    QByteArray jet(4096, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    writeFile(databaseFile(), jet);

    EXPECT_FALSE(run());
    // The file must be byte for byte unchanged: no conversion or overwrite is attempted.
    EXPECT_EQ(readFile(databaseFile()), jet);
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_EQ(shown.shown()[0].kind, MessageKind::Error);
    EXPECT_TRUE(shown.shown()[0].text.contains("ancien format"));
    EXPECT_TRUE(shown.shown()[0].text.contains(QString::fromUtf8("version ultérieure")));
    EXPECT_FALSE(modulesCreated);
}

TEST_F(StartupTest, ConnectionFailuresShowTheirTextThenTheStartupFailure) {
    // The database file is not a database.
    writeFile(databaseFile(), QByteArray(4096, 'x'));
    EXPECT_FALSE(run());
    ASSERT_EQ(shown.shown().size(), 2u);
    // The engine's error comes first, as a plain message naming the file, then the general
    // connection failure.
    EXPECT_EQ(shown.shown()[0].kind, MessageKind::Plain);
    EXPECT_TRUE(shown.shown()[0].text.contains(databaseFile()));
    EXPECT_EQ(shown.shown()[1].text, connectionFailure);
    EXPECT_FALSE(modulesCreated);

    // The data modules fail.
    shown.clear();
    testsupport::copyShippedDatabase(databaseFile());
    modulesError = "Erreur des modules";
    EXPECT_FALSE(run());
    EXPECT_EQ(shown.texts(), QStringList({"Erreur des modules", connectionFailure}));
    EXPECT_FALSE(globals().startupOk);

    // Nothing could be copied where the database belongs.
    shown.clear();
    modulesError.clear();
    modulesCreated = false;
    // Closing releases the database that the previous step left open, before its file is replaced
    // by a folder of the same name.
    mainConnection().close();
    QFile::remove(databaseFile());
    QDir().mkpath(databaseFile());
    EXPECT_FALSE(run());
    ASSERT_EQ(shown.texts().size(), 2);
    EXPECT_TRUE(shown.texts()[0].contains(databaseFile() + QString::fromUtf8(" » est un dossier")));
    EXPECT_EQ(shown.texts()[1], connectionFailure);
    EXPECT_FALSE(modulesCreated);
}

TEST_F(StartupTest, EmptyDatabaseFileIsRefusedAndLeftAsItIs) {
    // An empty file is refused rather than overwritten with the shipped copy.
    writeFile(databaseFile(), QByteArray());
    EXPECT_FALSE(run());
    ASSERT_EQ(shown.texts().size(), 2);
    EXPECT_TRUE(shown.texts()[0].contains(databaseFile())) << shown.texts()[0].toStdString();
    EXPECT_TRUE(shown.texts()[0].contains(QString::fromUtf8("n'est pas une base de données utilisable")));
    EXPECT_EQ(shown.texts()[1], connectionFailure);
    EXPECT_FALSE(modulesCreated);
    EXPECT_EQ(QFileInfo(databaseFile()).size(), 0);
    // Only the empty file remains in the folder: no copy, backup or temporary file is left.
    EXPECT_EQ(QDir(dataDir() + "Data/Access").entryList(QDir::Files), QStringList({"CONTRACT.MDB"}));
}

TEST_F(StartupTest, ReadOnlyDatabaseFolderIsNamedWithItsCause) {
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: folder permissions do not stop writes";
    prepareDatabase(ProductVersion);
    const QString folder = dataDir() + "Data/Access";
    // Only the database folder is made read-only; the data folder above it stays writable.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const bool started = run();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(started);
    ASSERT_EQ(shown.texts().size(), 2);
    EXPECT_TRUE(shown.texts()[0].contains(folder)) << shown.texts()[0].toStdString();
    EXPECT_TRUE(shown.texts()[0].contains("en lecture seule"));
}

// Files written past this size fail as on a full disk (the signal that would end the process is ignored).
class FileSizeLimit {
  public:
    // The soft limit is lowered while the hard limit is kept. With SIGXFSZ ignored, a write past
    // the limit fails with EFBIG instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is restored before the handler, so no write between the two calls can raise
        // the signal with its default action.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit m_saved{};
    sighandler_t m_handler;
};

// Every file of the data folder has content: nothing half-written passes for a file.
static void expectNoEmptyFile(const QString& folder) {
    // Walks subfolders and hidden files too, so an empty file left anywhere in the data folder is
    // caught.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
    }
}

TEST_F(StartupTest, AFullDiskStopsTheStartWithItsCauseAndPath) {
    // The database is prepared before the limit applies; with a limit of 0, every later write that
    // adds bytes fails.
    prepareDatabase(ProductVersion);
    bool started = true;
    {
        const FileSizeLimit full(0);
        started = run();
    }
    EXPECT_FALSE(started);
    ASSERT_EQ(shown.shown().size(), 1u) << shown.texts().join("\n").toStdString();
    EXPECT_EQ(shown.shown()[0].kind, MessageKind::Error);
    EXPECT_TRUE(shown.texts()[0].contains(dataDir() + QString::fromUtf8(" est plein")))
        << shown.texts()[0].toStdString();
    expectNoEmptyFile(dataDir());
}

TEST_F(StartupTest, FirstStartOnAFullDiskSaysSoAndLeavesNoPartOfAFileBehind) {
    bool started = true;
    {
        // With 4096 bytes allowed, the copy of the shipped database is expected to fail partway,
        // and the test requires that no part of it stays.
        const FileSizeLimit full(4096);
        started = run();
    }
    EXPECT_FALSE(started);
    ASSERT_EQ(shown.shown().size(), 1u) << shown.texts().join("\n").toStdString();
    EXPECT_EQ(shown.shown()[0].kind, MessageKind::Error);
    EXPECT_TRUE(shown.texts()[0].contains(databaseFile() + QString::fromUtf8(" » : le disque est plein")))
        << shown.texts()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(databaseFile()));
    expectNoEmptyFile(dataDir());

    // Once there is room again, the next start copies the database and opens it.
    shown.clear();
    EXPECT_TRUE(run()) << shown.texts().join("\n").toStdString();
}

TEST(EngineCheck, OlderEngineLibraryIsRefusedNamingBothVersions) {
    EXPECT_TRUE(EngineVersionProblem(db::SqliteConnection::engineVersionNumber(),
                                     db::SqliteConnection::engineVersion())
                    .isEmpty());
    // A version number equal to the minimum is accepted.
    EXPECT_TRUE(EngineVersionProblem(db::SqliteConnection::MinimumEngineVersion, "3.35.0").isEmpty());
    // 3031001 is the SQLite number form of 3.31.1 (3×1000000 + 31×1000 + 1); the message must name
    // both the found version and the minimum.
    const QString text = EngineVersionProblem(3031001, "3.31.1");
    EXPECT_TRUE(text.contains("3.31.1"));
    EXPECT_TRUE(text.contains(db::SqliteConnection::minimumEngineVersionText()));
}
