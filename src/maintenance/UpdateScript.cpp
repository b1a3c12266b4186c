/*
 * Runs an update script file line by line against a SQLite connection and writes every step to
 * Maj.Log. RunUpdateScript reads the lines, may first write a backup snapshot, then opens one
 * ScriptTransaction for the whole run. Each line is classified: comments are logged, a guard can
 * skip its block up to the END line, and actions go to ScriptRun::action, which logs each with "
 * (Ok)" or its error. A compaction commits first, lets compactFile close and reopen the
 * connection, then begins a new transaction. DatabaseFolderOf and UpdateBackupName derive the
 * paths the run uses.
 */
#include "maintenance/UpdateScript.h"

#include "maintenance/DatabaseFiles.h"
#include "maintenance/MaintenancePaths.h"
#include "maintenance/Progress.h"
#include "maintenance/ScriptGuards.h"
#include "maintenance/ScriptImageActions.h"
#include "maintenance/ScriptLine.h"
#include "maintenance/ScriptTreeActions.h"
#include "maintenance/UpdateLog.h"

#include "base/AppError.h"
#include "base/Clock.h"
#include "base/FileHelpers.h"
#include "base/Globals.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "base/Win1252.h"
#include "db/engine/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace maintenance {

namespace {

// Looks the message up by key in the "Lib_Bd_Maj" section of the text catalogue, with the built-in
// French text as the fallback.
QString text(const char* key, const char* fallback) {
    return base::GetText(QStringLiteral("Lib_Bd_Maj"), QLatin1String(key), QString::fromUtf8(fallback));
}

// Suffix of each logged action: an empty error gives " (Ok)", an error "x" gives " (error : x)".
QString result(const QString& error) {
    return error.isEmpty() ? QStringLiteral(" (Ok)")
                           : QStringLiteral(" (error : ") + error + QLatin1Char(')');
}

// Compacts a database file of the connection's folder; the connection is closed around it when the file
// is its own, and open again at the end whatever happens.
void compactFile(db::SqliteConnection& connection, const QString& name) {
    // Only a bare file name of the connection's folder is accepted: a name with a separator, or
    // "..", is refused before any file is touched.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".."))
        throw base::AppError(
            QStringLiteral("« %1 » n'est pas un nom de fichier de base de données.").arg(name));
    const QString folder = QFileInfo(connection.path()).absolutePath();
    // The name is matched against the folder's files whatever its case; an empty result means no
    // such file.
    QString file = base::FindFileIgnoringCase(folder, name);
    if (file.isEmpty())
        throw base::AppError(
            QStringLiteral("Le fichier « %1 » n'existe pas.").arg(folder + QLatin1Char('/') + name));
    const QString own = connection.path();
    // Canonical paths are compared, so the connection's own file is recognised even when named in
    // another case.
    const bool isOwn = QFileInfo(file).canonicalFilePath() == QFileInfo(own).canonicalFilePath();
    if (isOwn)
        file = own; // replaced through the path the connection uses
    // The snapshot goes to a temporary beside the file and replaces the file only once it has been
    // verified.
    const QString temporary = CompactionTemporary(file);
    // The connection's own handle is closed before the file is opened exclusively and replaced.
    if (isOwn)
        connection.close();
    try {
        {
            ExclusiveDatabase exclusive(file);
            WriteSnapshot(exclusive.connection(), temporary);
            VerifyDatabase(temporary);
            // The exclusive handle is given up, and the inner scope ends, before the file is
            // swapped.
            exclusive.release();
        }
        ReplaceDatabaseFile(temporary, file);
    } catch (...) {
        QFile::remove(temporary);
        if (isOwn)
            connection.open(own);
        throw;
    }
    if (isOwn)
        connection.open(own);
}

// Carries the connection, options and log across the action lines of one run.
class ScriptRun {
  public:
    // The images folder is computed once: a database ".../Base/Access/x.db" gives
    // ".../Base/Images/".
    ScriptRun(db::SqliteConnection& connection, const UpdateScriptOptions& options, UpdateLog& log)
        : m_connection(connection), m_options(options), m_log(log),
          m_imagesDir(DatabaseFolderOf(connection.path()) + QStringLiteral("Images/")) {}

    // Without a status callback the message is dropped.
    void status(const QString& message) const {
        if (m_options.status)
            m_options.status(message);
    }

    // Runs one action line and logs it; false when it failed.
    bool action(const ScriptLine& line) {
        // The trimmed line is the log text when the directive failed before setting its own, e.g.
        // when BracedArgument throws.
        const QString lineText = line.text.trimmed();
        QString logText;
        QString error;
        try {
            switch (line.directive) {
            case Directive::SqlExe: {
                // The statement runs inside the run's open transaction, so it is committed or
                // rolled back with the rest.
                const QString statement = BracedArgument(line.text);
                logText = QStringLiteral("SQL:") + statement;
                m_connection.execute(statement);
                break;
            }
            case Directive::CompactDataBase:
                logText = text("String6", "Compactage de la base de données");
                compactFile(m_connection, ParenthesisedArgument(line.text));
                break;
            case Directive::ConvertQueryScript:
                logText = QStringLiteral("CONVERSION:Requêtes");
                ConvertScriptFiles(m_connection, m_options.installDir, ScriptKind::Query);
                break;
            case Directive::ConvertStatScript:
                logText = QStringLiteral("CONVERSION:Statistiques");
                ConvertScriptFiles(m_connection, m_options.installDir, ScriptKind::Statistics,
                                   BracedArgument(line.text));
                break;
            case Directive::ReplaceStringInQueryScript:
            case Directive::ReplaceStringInStatScript: {
                // The label is built before the argument count is checked, so a line with a
                // missing argument is still named in the log.
                const QStringList arguments = QuotedArguments(line.text);
                const bool query = line.directive == Directive::ReplaceStringInQueryScript;
                logText = (query ? QStringLiteral("MODIFICATION:Requêtes(")
                                 : QStringLiteral("MODIFICATION:Statistiques(")) +
                          arguments.value(0) + QLatin1Char(')');
                // Too few arguments is logged as a failed action; the run goes on.
                if (arguments.size() < 2)
                    throw base::AppError(QStringLiteral("arguments manquants"));
                ReplaceInStoredScripts(m_connection, query ? ScriptKind::Query : ScriptKind::Statistics,
                                       arguments[0], arguments[1]);
                break;
            }
            // Image actions log themselves, so their result returns without a second line here.
            default:
                // The image actions write their own lines.
                return RunImageAction(m_connection, line, m_imagesDir, m_log);
            }
        } catch (const base::AppError& failure) {
            // Only AppError is caught here; any other exception leaves RunUpdateScript, and the
            // transaction's destructor rolls back.
            error = failure.text();
            // An empty text would make result() print " (Ok)" and the action count as succeeded.
            if (error.isEmpty())
                error = QStringLiteral("erreur inconnue");
        }
        if (logText.isEmpty())
            logText = lineText;
        m_log.write(logText + result(error));
        return error.isEmpty();
    }

  private:
    db::SqliteConnection& m_connection;
    const UpdateScriptOptions& m_options;
    UpdateLog& m_log;
    QString m_imagesDir;
};

// The script's work is one transaction, so that a run stopped half-way (a killed process, a power cut)
// leaves the database as it was and the next start runs the script again. A compaction needs the
// connection closed: what came before it is committed first.
class ScriptTransaction {
  public:
    // The transaction begins at once when the connection is open.
    explicit ScriptTransaction(db::SqliteConnection& connection) : m_connection(connection) { resume(); }
    // Rolls back whatever is still open, which happens when the run is left by an exception; a
    // rollback error is swallowed because a destructor must not throw.
    ~ScriptTransaction() {
        if (m_open && m_connection.isOpen()) {
            try {
                m_connection.rollback();
            } catch (...) {
            }
        }
    }
    // Copies are forbidden: two owners would commit or roll back the same transaction.
    ScriptTransaction(const ScriptTransaction&) = delete;
    ScriptTransaction& operator=(const ScriptTransaction&) = delete;

    // Commits at most once; when commit throws, m_open stays true and the destructor rolls back.
    void commit() {
        if (m_open)
            m_connection.commit();
        m_open = false;
    }
    // Begins a new transaction after a compaction, only when none is open and the connection is
    // open again.
    void resume() {
        if (!m_open && m_connection.isOpen()) {
            m_connection.begin();
            m_open = true;
        }
    }

  private:
    db::SqliteConnection& m_connection;
    bool m_open = false;
};

// Read as Windows-1252 and split on CR LF, CR or LF; the empty piece after a final line break is
// dropped: "A\r\nB\r\n" gives "A", "B".
QStringList scriptLines(const QString& path) {
    QStringList lines =
        base::win1252::readTextFile(path).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// "C:/Data/Access/base.mdb" and "C:/Data/base.mdb" both give the folder "C:/Data/".
QString DatabaseFolderOf(const QString& databaseFile) {
    const QFileInfo info(databaseFile);
    QDir folder = info.absoluteDir();
    if (folder.dirName().compare(QLatin1String("Access"), Qt::CaseInsensitive) == 0)
        folder.cdUp();
    return base::withSlash(folder.absolutePath());
}

QString UpdateBackupName(const QString& dataDir, const QString& databaseFile) {
    // The last four characters are cut off the name (".mdb" of "base.mdb"), and the max keeps a
    // shorter name from giving a negative length.
    const QString name = QFileInfo(databaseFile).fileName();
    const QString stem = base::withSlash(dataDir) + QStringLiteral("Backup/Maj/") +
                         name.left(std::max<qsizetype>(0, name.size() - 4)).toUpper() +
                         QStringLiteral("_ACCESS_BACKUP_MAJ_") +
                         base::clock::now().toString(QStringLiteral("ddMMyyyyHHmmss"));
    // Two updates within one second never replace the first one's copy.
    QString path = stem + QStringLiteral(".bkp");
    // Numbering starts at 2: "..._2.bkp", "..._3.bkp", until a free name is found.
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = stem + QLatin1Char('_') + QString::number(number) + QStringLiteral(".bkp");
    return path;
}

UpdateScriptResult RunUpdateScript(db::SqliteConnection& connection, const QString& folder,
                                   const QString& scriptName, const UpdateScriptOptions& options) {
    const QString scriptPath = base::withSlash(folder) + scriptName;
    // An unreadable script throws here, before anything is written to the log.
    const QStringList lines = scriptLines(scriptPath);
    UpdateScriptResult outcome;
    outcome.logPath = base::withSlash(options.dataDir) + QStringLiteral("Maj.Log");
    UpdateLog log(outcome.logPath);
    Progress quiet;
    // A local Progress stands in when the caller gives none, so the calls below need no null
    // checks.
    Progress& progress = options.progress ? *options.progress : quiet;
    // At least 1, so that an empty or one-line script still gets a valid range.
    progress.setMaximum(std::max<int>(1, int(lines.size()) - 1));

    // Only an interactive run asks; a refusal means no copy.
    if (options.interactive &&
        base::dialogs().confirm(QStringLiteral(
            "Souhaitez-vous effectuer une sauvegarde de la base de données avant la mise à jour ?"))) {
        progress.setTask(text("String1", "MISE A JOUR (Sauvegarde)"));
        const QString copy = UpdateBackupName(options.dataDir, connection.path());
        try {
            QDir().mkpath(QFileInfo(copy).absolutePath());
            // A snapshot of the live connection is a compacted, consistent copy: nothing to close.
            WriteSnapshot(connection, copy);
        } catch (const base::AppError& error) {
            // The partial copy is removed and the run returns before any transaction begins,
            // leaving the script file in place.
            QFile::remove(copy);
            // The user asked for a copy: without it the database is left as it is.
            outcome.stopped = true;
            outcome.error =
                QStringLiteral(
                    "La sauvegarde avant la mise à jour a échoué, la mise à jour n'a pas été faite : ") +
                error.text();
            log.write(outcome.error);
            return outcome;
        }
    }
    progress.setTask(connection.path());
    progress.setTask(text("String2", "MISE A JOUR (Base de données)"));
    ScriptRun run(connection, options, log);
    run.status(text("String3", "Mise à jour (préparation) ..."));
    // Begun after the backup, so that one transaction covers every line of the script.
    ScriptTransaction transaction(connection);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        progress.step(scriptName, int(i) + 1);
        const ScriptLine line = ClassifyScriptLine(lines[i]);
        if (line.directive == Directive::Comment) {
            // A comment is logged without its first two characters.
            log.write(line.text.mid(2));
        } else if (line.isGuard()) {
            run.status(text("String4", "Test de la mise à jour ..."));
            bool skip = false;
            try {
                // True means the block was already done. A guard that throws stops the run, yet
                // the commit below still keeps the actions that came before it.
                skip = GuardSkipsBlock(connection, line);
            } catch (const base::AppError& error) {
                outcome.stopped = true;
                outcome.error = line.text.trimmed() + QStringLiteral(" : ") + error.text();
                log.write(line.text.trimmed() + result(error.text()));
                break;
            }
            // A guard that does not skip lets the block's lines run as ordinary lines.
            if (!skip)
                continue;
            log.write(QStringLiteral("*** Mise à jour déjà effectuée ***"));
            // Looks for the block's END line; i is set to it and the loop's ++i moves past it.
            qsizetype end = i + 1;
            while (end < lines.size() && !ClassifyScriptLine(lines[end]).isBlockEnd())
                ++end;
            // Without an END line the run stops rather than running what follows.
            if (end == lines.size()) {
                outcome.stopped = true;
                outcome.error = line.text.trimmed() + QStringLiteral(" : le bloc n'a pas de ligne END.");
                log.write(outcome.error);
                break;
            }
            i = end;
        } else if (line.isAction()) {
            run.status(text("String5", "Mise à jour de la base de données ..."));
            ++outcome.actions;
            const bool compaction = line.directive == Directive::CompactDataBase;
            // compactFile may close the connection, so the work done so far is committed first.
            if (compaction)
                transaction.commit();
            // A failed action is counted and the run goes on with the next line.
            if (!run.action(line))
                ++outcome.failedActions;
            if (compaction) {
                // A compaction that failed part-way may leave the connection closed; it is
                // reopened before the next transaction begins.
                if (!connection.isOpen())
                    connection.open(connection.path());
                transaction.resume();
            }
        }
    }
    // Reached also after a break, so the actions already run are kept.
    transaction.commit();
    log.write(QStringLiteral("********************* MISE A JOUR TERMINE *********************"));
    // The empty line sets this run apart from the next one in the log.
    log.write(QString());
    // Only an interactive run without failure deletes the script; otherwise the file stays, ready
    // for the next start.
    if (options.interactive && outcome.succeeded())
        QFile::remove(scriptPath);
    return outcome;
}

} // namespace maintenance
