/*
 * Decides whether a database is older than the program and, if it is, runs the program's update
 * script on it. Versions are compared as major and minor numbers. runIfOlder finds the script in
 * the install folder's Maj directory and runs it; it turns a thrown AppError into a stopped result
 * and writes the new version only after a successful run. The two public entry points differ in
 * the connection they use and the column holding the version, and UpdateRun::warning turns an
 * unsuccessful run into the message for the user.
 */
#include "maintenance/UpdateCallers.h"

#include "base/AppError.h"
#include "base/FileHelpers.h"
#include "base/Globals.h"
#include "db/VersionRecord.h"
#include "db/engine/SqliteConnection.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace maintenance {

namespace {

// "3.12" gives (3, 12) and "3" gives (3, 0); anything unreadable or negative, such as "3.x" or an
// empty string, gives (0, 0). Parts after the second are ignored.
std::pair<int, int> versionParts(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    bool majorOk = false;
    bool minorOk = true;
    const int major = parts.value(0).toInt(&majorOk);
    const int minor = parts.size() > 1 ? parts[1].toInt(&minorOk) : 0;
    if (!majorOk || !minorOk || major < 0 || minor < 0)
        return {0, 0};
    return {major, minor};
}

// The program's script in installDir + "Maj/", run when the database is older than the program.
UpdateRun runIfOlder(db::SqliteConnection& connection, const QString& version, const QString& installDir,
                     const QString& dataDir, const std::function<void(const QString&)>& status,
                     const QString& column) {
    UpdateRun run;
    const QString folder = base::withSlash(installDir) + QStringLiteral("Maj/");
    const QString script = base::FindFileIgnoringCase(folder, base::UpdateScriptName());
    // Nothing runs when the database is at least as recent as the program or no script is found;
    // run.ran then stays false.
    if (CompareVersions(version, base::ProductVersion) >= 0 || script.isEmpty())
        return run;
    UpdateScriptOptions options;
    options.status = status;
    options.dataDir = dataDir;
    options.installDir = installDir;
    run.ran = true;
    run.script = script;
    try {
        run.result = RunUpdateScript(connection, folder, QFileInfo(script).fileName(), options);
    } catch (const base::AppError& error) {
        // A script that cannot be read changes nothing: the database keeps its version.
        run.result.stopped = true;
        run.result.error = error.text();
        run.result.logPath = base::withSlash(dataDir) + QStringLiteral("Maj.Log");
    }
    // The version is written only after success, so a failed run leaves the older version
    // recorded.
    if (run.result.succeeded())
        db::SetDatabaseVersion(connection, base::ProductVersion, QStringLiteral("OBJECT_VAL_STR"), column);
    return run;
}

} // namespace

int CompareVersions(const QString& a, const QString& b) {
    const auto first = versionParts(a);
    const auto second = versionParts(b);
    // Compares numerically: "3.9" comes before "3.12", which a text comparison would reverse.
    return first < second ? -1 : first > second ? 1 : 0;
}

QString UpdateRun::warning() const {
    // An empty text means there is nothing to report.
    if (!ran || result.succeeded())
        return QString();
    QString text = QStringLiteral("La mise à jour de la base de données par le script « %1 » n'a pas abouti")
                       .arg(QDir::toNativeSeparators(script));
    if (result.stopped)
        text += QStringLiteral(" (%1)").arg(result.error);
    else
        text += QStringLiteral(" : %1 action(s) en erreur").arg(result.failedActions);
    return text + QStringLiteral(".\rLa version de la base de données n'a pas été changée. Le détail figure "
                                 "dans le journal %1.")
                      .arg(QDir::toNativeSeparators(result.logPath));
}

UpdateRun UpdateRestoredDatabase(db::SqliteConnection& connection, const QString& installDir,
                                 const QString& dataDir, const std::function<void(const QString&)>& status) {
    return runIfOlder(connection, db::GetDatabaseVersion(connection), installDir, dataDir, status,
                      QStringLiteral("VALUE"));
}

UpdateRun IsVersionInBD(const QString& installDir, const QString& databaseFileName, const QString& dataDir) {
    const QString file =
        base::FindFileIgnoringCase(base::withSlash(installDir) + QStringLiteral("Data/"), databaseFileName);
    if (file.isEmpty())
        return UpdateRun();
    db::SqliteConnection connection;
    connection.open(file);
    QString column = QStringLiteral("VALUE");
    // The version column is VAL when OBJECT_VAL_STR has a column by that name, compared ignoring
    // case; otherwise VALUE.
    if (connection.hasTable(QStringLiteral("OBJECT_VAL_STR")))
        for (const db::ColumnInfo& info : connection.columns(QStringLiteral("OBJECT_VAL_STR")))
            if (info.name.compare(QLatin1String("VAL"), Qt::CaseInsensitive) == 0)
                column = QStringLiteral("VAL");
    const QString version = db::GetDatabaseVersion(connection, QStringLiteral("OBJECT_VAL_STR"), column);
    // No status callback is given here.
    return runIfOlder(connection, version, installDir, dataDir, {}, column);
}

} // namespace maintenance
