/*
 * Runs the program's start-up in a fixed order: folder globals, the single-instance lock, data
 * folder and db.ini, the first-run transfer, a write test, settings, the SQLite version check, the
 * splash steps, the connection and data modules, then the database version and update scripts. A
 * failing step shows its message and makes run return false, and the later steps are left undone.
 * base::globals().startupOk records whether the database part succeeded. Every splash and
 * event-pump call goes to the observer. Warnings that do not stop start-up are collected in
 * m_warnings.
 */
#include "app/Startup.h"

#include "app/DataFolders.h"
#include "app/DatabaseConfig.h"
#include "app/MaintenancePaths.h"
#include "base/AppError.h"
#include "base/FileHelpers.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "db/VersionRecord.h"
#include "db/engine/EngineErrors.h"
#include "db/engine/SqliteConnection.h"
#include "maintenance/Maintenance.h"
#include "maintenance/UpdateCallers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace app {

namespace {

// The lock file's name inside QDir::tempPath(), the same for every copy that takes the lock.
const QString LockName = QStringLiteral("MANTIVO_CONTRACT.lock");
const QString LoadingMessage = QStringLiteral("Chargement du logiciel ...");

QString connectionFailureText() {
    return QStringLiteral(
               "EXECUTION IMPOSSIBLE !!\r\rCe logiciel a rencontré un problème lors de la connexion à la "
               "base de données.\rContactez le support par email pour tenter de trouver une solution : ") +
           base::SupportEmail;
}

QString writeFailureText(const QString& dataDir) {
    return base::ProductName.toUpper() + QLatin1Char(' ') + base::ProductVersion +
           QStringLiteral(" : EXECUTION IMPOSSIBLE\r\rPour utiliser ce logiciel vous devez :\r\r"
                          "  - Soit avoir un compte administrateur\r"
                          "  - Soit avoir des droits en écriture sur le répertoire : ") +
           dataDir + QStringLiteral("\r\r");
}

QString formerFormatText(const QString& path) {
    return QStringLiteral(
               "Le fichier « %1 » est une base de données de l'ancien format.\r"
               "Elle sera importée par une version ultérieure du logiciel ; elle n'a pas été modifiée.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

// A function-local static, so every caller, OpenMainConnection included, gets the same connection
// for the life of the process.
db::SqliteConnection& mainConnection() {
    static db::SqliteConnection connection;
    return connection;
}

// A folder beside the executable that holds "Ressources" is used as it stands; otherwise the
// installed layout is assumed, e.g. "/usr/bin/" gives "/usr/share/contrats/".
QString locateProgramDir() {
    QString executableDir = base::withSlash(QCoreApplication::applicationDirPath());
    if (QFileInfo(executableDir + QStringLiteral("Ressources")).isDir())
        return executableDir;
    return base::withSlash(QDir::cleanPath(executableDir + QStringLiteral("../share/contrats")));
}

// An empty result means the library is recent enough; only the number is compared, and the text
// just fills the message.
QString EngineVersionProblem(int versionNumber, const QString& versionText) {
    if (versionNumber >= db::SqliteConnection::MinimumEngineVersion)
        return QString();
    return QStringLiteral(
               "EXECUTION IMPOSSIBLE !!\r\rLa bibliothèque SQLite installée (version %1) est trop "
               "ancienne : ce logiciel demande au moins la version %2.\rInstallez une version plus "
               "récente de SQLite.")
        .arg(versionText, db::SqliteConnection::minimumEngineVersionText());
}

Startup::Startup(StartupOptions options, StartupObserver& observer)
    : m_options(std::move(options)), m_observer(observer) {}

Startup::~Startup() = default;

bool Startup::run(const std::function<void(db::SqliteConnection&)>& createDataModules) {
    base::Globals& g = base::globals();
    // Cleared on each run, so warnings from an earlier call do not remain.
    m_warnings.clear();

    // 1. Names and folders: the shipped resources are found from the executable, not the working folder.
    const QString programDir = m_options.programDir.isEmpty()
                                   ? locateProgramDir()
                                   : base::withSlash(QDir(m_options.programDir).absolutePath());
    g.programDir = programDir;
    g.installDir = programDir;
    // DataDir starts as the program folder; ResolveDataFolder, which needs ProgramDir and
    // InstallDir as set here, replaces it.
    g.dataDir = programDir;
    g.reportsDir = programDir + QStringLiteral("Reports/");
    g.statDir = programDir + QStringLiteral("Stat/");
    g.queryDir = programDir + QStringLiteral("Query/");
    g.helpFile = programDir + QStringLiteral("html/aide.html");
    g.currentDossierId = 0;
    // Stays false until the first-run transfer sets it, so any earlier return leaves it false.
    g.startupOk = false;

    // 2. Single instance.
    if (m_options.singleInstance && !takeInstanceLock())
        return false;

    // 3 to 5. Data folders, db.ini, first-run transfer.
    ResolveDataFolder(m_options.dataDirOverride, m_options.documentsFolder);
    // Must come before TransferInitialData, which reads the database settings.
    LoadDatabaseSettings(g.dataDir);
    g.startupOk = TransferInitialData(base::SettingsFileName, &m_observer);
    if (!g.startupOk)
        return false;

    // 6 and 7. Write test, settings.
    if (!writeTest())
        return false;
    base::LoadSettings();

    // 8. The engine library must be recent enough for the database.
    if (!checkEngine())
        return false;

    // 9. Splash: its steps run whether or not it is shown.
    if (base::settings().splash)
        m_observer.showSplash();
    m_observer.setSplashGauge(1);
    m_observer.setSplashMessage(QStringLiteral("Initialisation de la base de données ..."));
    m_observer.processEvents();
    m_observer.setSplashMessage(LoadingMessage);
    m_observer.processEvents();
    m_observer.setSplashGauge(4);

    // 10 and 11. Connection and data modules.
    if (!openDatabase(createDataModules))
        return false;

    // 12. Version record.
    checkDatabaseVersion();

    // 13, up to the main window, which the front end creates.
    m_observer.setSplashMessage(LoadingMessage);
    m_observer.processEvents();
    m_observer.setSplashGauge(4);
    m_observer.setSplashGauge(5);
    return true;
}

bool Startup::takeInstanceLock() {
    m_lock = std::make_unique<QLockFile>(QDir::tempPath() + QLatin1Char('/') + LockName);
    // Held for the life of the process; a lock left by a process that ended is taken over.
    m_lock->setStaleLockTime(0);
    // A zero timeout: one attempt, with no waiting.
    if (m_lock->tryLock(0))
        return true;
    // Only LockFailedError means that a running process holds the lock; on any other error no lock
    // is kept.
    const bool heldByAnother = m_lock->error() == QLockFile::LockFailedError;
    m_lock.reset();
    if (!heldByAnother)
        return true; // a temporary folder without rights must not keep the program from starting
    base::dialogs().message(base::MessageKind::Information,
                            base::ProductName + QStringLiteral(" est déjà en exécution."));
    return false;
}

bool Startup::writeTest() {
    // A name of its own: two copies starting together must not write, or remove, each other's test file.
    const QString dataDir = base::globals().dataDir;
    // mkstemps replaces the six X with a unique part, keeps the four-character ".tmp" suffix and
    // creates the file exclusively.
    QByteArray name = QFile::encodeName(dataDir + QStringLiteral("write-XXXXXX.tmp"));
    const int probe = mkstemps(name.data(), 4);
    // errno is saved at once, before later calls can change it; 0 means no failure so far.
    int error = probe < 0 ? errno : 0;
    if (probe >= 0) {
        const char content[] = "admin\r\n";
        // A short write counts as a failure; EIO is recorded when errno was left at 0.
        if (::write(probe, content, sizeof content - 1) != ssize_t(sizeof content - 1))
            error = errno != 0 ? errno : EIO;
        // A close error is kept only when nothing failed before, so the first cause is the one
        // reported.
        if (::close(probe) != 0 && error == 0)
            error = errno;
        ::unlink(name.constData());
    }
    if (error == 0)
        return true;
    // A full disk, a quota or a file size limit gets its own message, since rights are not the
    // cause; every other error gets the rights text.
    const bool full = error == ENOSPC || error == EDQUOT || error == EFBIG;
    base::dialogs().message(base::MessageKind::Error,
                            full ? QStringLiteral("EXECUTION IMPOSSIBLE !!\r\rLe disque du répertoire %1 est "
                                                  "plein : libérez de la place, puis relancez le logiciel.")
                                       .arg(dataDir)
                                 : writeFailureText(dataDir));
    return false;
}

bool Startup::checkEngine() {
    const QString problem = EngineVersionProblem(db::SqliteConnection::engineVersionNumber(),
                                                 db::SqliteConnection::engineVersion());
    if (problem.isEmpty())
        return true;
    base::dialogs().message(base::MessageKind::Error, problem);
    return false;
}

bool Startup::openDatabase(const std::function<void(db::SqliteConnection&)>& createDataModules) {
    base::Globals& g = base::globals();
    const DatabaseConfig& config = databaseConfig();
    // Done before any test of the database file, so every test below runs on the files as
    // FinishInterruptedRestore leaves them.
    maintenance::FinishInterruptedRestore(ProgramMaintenancePaths());

    // A database of the former format is left exactly as it is, for a later version to import.
    for (const QString& path : {config.existenceFile(), config.databaseFile()}) {
        if (db::isFormerFormatDatabase(path)) {
            base::dialogs().message(base::MessageKind::Error, formerFormatText(path));
            g.startupOk = false;
            return false;
        }
    }

    // Something other than a file where the database belongs is named by the connection's refusal.
    if (!QFileInfo::exists(config.existenceFile())) {
        g.startupOk = false;
    } else if (OpenMainConnection() && createDataModules) {
        try {
            createDataModules(mainConnection());
        } catch (const base::AppError& error) {
            base::dialogs().message(base::MessageKind::Plain, error.text());
            g.startupOk = false;
        }
    }

    // Every failure above ends here, so the connection failure text always follows any more
    // specific message.
    if (!g.startupOk) {
        base::dialogs().message(base::MessageKind::Error, connectionFailureText());
        return false;
    }
    return true;
}

void Startup::checkDatabaseVersion() {
    db::SqliteConnection& connection = mainConnection();
    const QString version = db::GetDatabaseVersion(connection);
    // Positive means the database is newer than the program, negative older; equal versions run no
    // scripts.
    const int order = maintenance::CompareVersions(version, base::ProductVersion);
    if (order > 0) {
        // Never stamped down, nor given the scripts of an older version.
        const QString text =
            QStringLiteral("La base de données est en version %1, plus récente que ce logiciel "
                           "(version %2).\rInstallez la dernière version du logiciel ; la base "
                           "de données n'a pas été modifiée.")
                .arg(version, base::ProductVersion);
        m_warnings << text;
        base::dialogs().message(base::MessageKind::Warning, text);
    } else if (order < 0) {
        // The update script is fetched into the data folder only when the database is older.
        base::FetchIfMissing(base::UpdateScriptName());
        runUpdateScripts(connection);
    }
    // Runs in every case, even after the warning about a newer database.
    updateTemplate();
}

void Startup::runUpdateScripts(db::SqliteConnection& connection) {
    const base::Globals& g = base::globals();
    // Scripts run in the order ListFiles returns them; with none, the version record is left as it
    // is.
    const QStringList scripts = base::ListFiles(g.dataDir, QStringLiteral("*.maj"));
    if (scripts.isEmpty())
        return;
    m_observer.setSplashMessage(QStringLiteral("Mise à jour de la base de données ..."));
    m_observer.processEvents();
    maintenance::UpdateScriptOptions options;
    options.interactive = true;
    options.dataDir = g.dataDir;
    options.installDir = g.installDir;
    // Each status line from a script goes to the splash and pumps events, so the box keeps
    // updating during long scripts.
    options.status = [this](const QString& message) {
        m_observer.setSplashMessage(message);
        m_observer.processEvents();
    };
    QStringList failed;
    QString logPath;
    for (const QString& script : scripts) {
        maintenance::UpdateRun run;
        run.ran = true;
        run.script = g.dataDir + script;
        try {
            run.result = maintenance::RunUpdateScript(connection, g.dataDir, script, options);
        } catch (const base::AppError& error) {
            // An AppError becomes a stopped result pointing to Maj.Log, so one failing script does
            // not keep the rest from running.
            run.result.stopped = true;
            run.result.error = error.text();
            run.result.logPath = g.dataDir + QStringLiteral("Maj.Log");
        }
        // Each failing script adds its warning, and the text built below gives each one its own
        // paragraph.
        if (!run.result.succeeded())
            failed << run.warning();
    }
    // A script that did not apply whole stays, and so does the version record, so that the next start
    // runs it again (its guards skip what was done).
    if (failed.isEmpty()) {
        db::SetDatabaseVersion(connection, base::ProductVersion);
        return;
    }
    const QString text = failed.join(QStringLiteral("\r\r"));
    m_warnings << text;
    base::dialogs().message(base::MessageKind::Warning, text);
}

void Startup::updateTemplate() {
    const base::Globals& g = base::globals();
    try {
        // Only the database's file name is passed, without its folder.
        const maintenance::UpdateRun run = maintenance::IsVersionInBD(
            g.installDir, QFileInfo(databaseConfig().databaseFile()).fileName(), g.dataDir);
        if (!run.warning().isEmpty())
            m_warnings << run.warning();
    } catch (const base::AppError& error) {
        // The program's own copy of the database: the user's data goes on without it.
        m_warnings << error.text();
    }
}

} // namespace app
