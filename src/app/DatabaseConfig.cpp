/*
 * Reads db.ini from a data folder into a DatabaseConfig and derives the database folder, file and
 * connection string from it. The result is kept in one process-wide instance that the other
 * functions read. LoadDatabaseSettings must run first: DatabaseExists, OpenMainConnection and
 * SaveBackupPath all work on what it stored, and each call to it replaces the whole instance at
 * once. A db.ini that does not exist yet is written back with the values just read, which are then
 * all defaults.
 */
#include "app/DatabaseConfig.h"

#include "app/DataFolders.h"
#include "app/Startup.h"
#include "base/AppError.h"
#include "base/FileHelpers.h"
#include "base/Globals.h"
#include "base/IniFile.h"
#include "base/UserDialogs.h"
#include "db/engine/SqliteConnection.h"

#include <QFileInfo>

namespace app {

namespace {

// Turns backslashes into "/", the form every path in DatabaseConfig uses; the argument is taken by
// value, so the caller's string is not changed.
QString slashes(QString path) {
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// The folder of the database as db.ini gives it: "Data\" is the data folder's own subfolder, any other
// folder is taken as it is (relative to the data folder, which holds db.ini).
QString deriveDatabaseDir(const QString& written, const QString& dataDir, const QString& defaultSubfolder) {
    QString standard = dataDir + base::withSlash(defaultSubfolder);
    QString path = written.trimmed();
    // An empty value, or one equal to the default subfolder once its backslashes are slashes
    // ("Data\" as written becomes "Data/"), selects the standard folder.
    if (path.isEmpty() || slashes(path) == base::withSlash(defaultSubfolder))
        return standard;
    // A path that IsWindowsPath accepts cannot name a folder on this system, so the user is warned
    // and the standard folder is used rather than a folder built from that text.
    if (base::IsWindowsPath(path)) {
        base::dialogs().message(
            base::MessageKind::Warning,
            QStringLiteral("Le dossier de la base de données « %1 » indiqué dans db.ini est un chemin "
                           "Windows, inutilisable ici.\rLe dossier par défaut est utilisé : %2")
                .arg(path, standard));
        return standard;
    }
    return base::FolderFromSetting(path, dataDir);
}

} // namespace

// The test ignores case, so "odbc" in db.ini counts too; a provider that is neither text leaves
// both modes false.
bool DatabaseConfig::odbcMode() const {
    return provider.compare(QLatin1String("ODBC"), Qt::CaseInsensitive) == 0;
}

bool DatabaseConfig::oledbMode() const {
    return provider.compare(QLatin1String("OLEDB"), Qt::CaseInsensitive) == 0;
}

// ODBC mode takes [ODBC] Path; every other provider, known or not, takes the OLE DB file name.
QString DatabaseConfig::relativeDatabaseFile() const {
    return odbcMode() ? odbcPath : oledbFileName;
}

QString DatabaseConfig::databaseFile() const {
    return databaseDir + relativeDatabaseFile();
}

// Unlike databaseFile, this is always the OLE DB name, so in ODBC mode the file tested for
// existence can differ from the one opened.
QString DatabaseConfig::existenceFile() const {
    return databaseDir + oledbFileName;
}

QString DatabaseConfig::backupFolder() const {
    // A drive path written on Windows names no folder here; read as relative it would make one below
    // the data folder named after the drive.
    if (!backupPath.trimmed().isEmpty() && !base::IsWindowsPath(backupPath.trimmed()))
        return base::FolderFromSetting(backupPath, dataDir);
    return dataDir + QStringLiteral("Backup/Data/");
}

// A function-local static, built on first use and shared by the whole process; it stays empty
// until LoadDatabaseSettings assigns it.
DatabaseConfig& databaseConfig() {
    static DatabaseConfig instance;
    return instance;
}

QString OdbcConnectionString(const QString& dataSourceName) {
    QString text = QStringLiteral(
        "Provider=MSDASQL.1;Data Source=%DATASOURCE%;Persist Security Info=True;Mode=ReadWrite");
    return text.replace(QStringLiteral("%DATASOURCE%"), dataSourceName);
}

// The provider fills %PROVIDER% first, then the database file fills %DATASOURCE%; every other
// option in the text is fixed.
QString OledbConnectionString(const QString& provider, const QString& databaseFile) {
    QString text = QStringLiteral("Provider=%PROVIDER%;Data Source=%DATASOURCE%;Mode=ReadWrite;Jet "
                                  "OLEDB:Engine Type=5;Jet OLEDB:Database "
                                  "Locking Mode=1;Jet OLEDB:Global Partial Bulk Ops=2;Jet OLEDB:Global Bulk "
                                  "Transactions=1;Jet OLEDB:Create "
                                  "System Database=False;Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't "
                                  "Copy Locale on Compact=False;Jet "
                                  "OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False");
    text.replace(QStringLiteral("%PROVIDER%"), provider);
    return text.replace(QStringLiteral("%DATASOURCE%"), databaseFile);
}

void LoadDatabaseSettings(const QString& dataDir, const QString& defaultSubfolder,
                          const QString& defaultDataSource, const QString& defaultFileName,
                          const QString& defaultFileFolder) {
    // Filled as a local copy and assigned only at the end, so readers of databaseConfig() never
    // see a half-built config.
    DatabaseConfig config;
    config.dataDir = base::withSlash(dataDir);
    // FetchIfMissing fills the program's data folder; another folder only gets what it already holds.
    if (config.dataDir == base::globals().dataDir)
        base::FetchIfMissing(DatabaseIniName);
    const QString iniPath = config.dataDir + DatabaseIniName;
    base::IniFile ini(iniPath);

    const QString database = QStringLiteral("DataBase"), odbc = QStringLiteral("ODBC"),
                  oledb = QStringLiteral("OLEDB");
    // Each key falls back to its default when db.ini lacks it, and these values are the ones
    // written below for a new file.
    config.provider = ini.value(database, QStringLiteral("Provider"), QStringLiteral("OLEDB"));
    config.databasePath = ini.value(database, QStringLiteral("Path"), defaultSubfolder);
    config.odbcName = ini.value(odbc, QStringLiteral("Name"), defaultDataSource);
    config.odbcDriver =
        ini.value(odbc, QStringLiteral("Driver"), QStringLiteral("Microsoft Access Driver (*.mdb)"));
    // Both file keys default to the folder joined to the name, e.g. "Access\" and "CONTRACT.MDB"
    // give "Access\CONTRACT.MDB", stored further down as "Access/CONTRACT.MDB".
    const QString odbcPath = ini.value(odbc, QStringLiteral("Path"), defaultFileFolder + defaultFileName);
    config.oledbProvider =
        ini.value(oledb, QStringLiteral("Provider"), QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    const QString oledbFile =
        ini.value(oledb, QStringLiteral("FileName"), defaultFileFolder + defaultFileName);

    // Tested after reading: a missing file means every read above returned its default, and the
    // seven values are stored so the next start reads the same ones.
    if (!QFileInfo::exists(iniPath)) {
        ini.setValue(database, QStringLiteral("Provider"), config.provider);
        ini.setValue(database, QStringLiteral("Path"), config.databasePath);
        ini.setValue(odbc, QStringLiteral("Name"), config.odbcName);
        ini.setValue(odbc, QStringLiteral("Driver"), config.odbcDriver);
        ini.setValue(odbc, QStringLiteral("Path"), odbcPath);
        ini.setValue(oledb, QStringLiteral("Provider"), config.oledbProvider);
        ini.setValue(oledb, QStringLiteral("FileName"), oledbFile);
        try {
            ini.save(iniPath);
        } catch (const base::AppError&) {
            // A data folder that cannot be written is reported by the write test of start-up.
        }
    }
    // Not among the keys written for a new file; an empty value makes backupFolder use the default
    // folder.
    config.backupPath = ini.value(QStringLiteral("Backup"), QStringLiteral("Path"));

    // Only the in-memory copies are converted; the values saved to a new db.ini keep their
    // backslashes.
    config.odbcPath = slashes(odbcPath);
    config.oledbFileName = slashes(oledbFile);
    config.databaseDir = deriveDatabaseDir(config.databasePath, config.dataDir, defaultSubfolder);
    // When neither mode matches, connectionString stays empty, which OpenMainConnection reports as
    // an unknown access mode.
    if (config.odbcMode())
        config.connectionString = OdbcConnectionString(config.odbcName);
    else if (config.oledbMode())
        config.connectionString =
            OledbConnectionString(config.oledbProvider, config.databaseDir + config.oledbFileName);
    // Data sources are registered by the Windows ODBC installer only: the file is opened directly here.
    databaseConfig() = config;
}

// Uses isFile, so a folder at that path counts as no database, unlike the exists test in
// OpenMainConnection.
bool DatabaseExists() {
    return QFileInfo(databaseConfig().existenceFile()).isFile();
}

bool OpenMainConnection() {
    const DatabaseConfig& config = databaseConfig();
    // A folder in the database's place is refused below, with its path.
    if (!QFileInfo::exists(config.existenceFile()))
        return false;
    db::SqliteConnection& connection = mainConnection();
    // Any earlier connection is closed first, so a second call reopens on the current settings.
    connection.close();
    try {
        // Checked inside the try, so an unknown provider is reported like an engine failure: shown
        // plainly, startupOk cleared, false returned.
        if (config.connectionString.isEmpty())
            throw base::AppError(QStringLiteral("Le mode d'accès « %1 » indiqué dans db.ini est inconnu : "
                                                "utilisez OLEDB ou ODBC.")
                                     .arg(config.provider));
        connection.open(config.databaseFile());
    } catch (const base::AppError& error) {
        base::dialogs().message(base::MessageKind::Plain, error.text());
        base::globals().startupOk = false;
        return false;
    }
    return true;
}

// Loads the current file into a fresh IniFile and saves it whole; an AppError from save is not
// caught here, and then the in-memory backupPath keeps its old value.
void SaveBackupPath(const QString& folder) {
    DatabaseConfig& config = databaseConfig();
    const QString iniPath = config.dataDir + DatabaseIniName;
    base::IniFile ini(iniPath);
    ini.setValue(QStringLiteral("Backup"), QStringLiteral("Path"), folder);
    ini.save(iniPath);
    config.backupPath = folder;
}

} // namespace app
