/*
 * Implements query sql and query run. The arguments after the action are parsed into options, the
 * Windows-1252 script is read, a session is started and the dossier checked. The script is then
 * turned into SQL for that dossier using the query database definition. sql prints the SQL lines;
 * run executes them and writes the HTML file, the text file or stdout. Parsing errors give status
 * 2 and later failures give 1.
 */
#include "cli/QueryCommand.h"

#include "app/Startup.h"
#include "base/Win1252.h"
#include "builders/DefinitionFile.h"
#include "builders/QueryOutput.h"
#include "builders/QueryResult.h"
#include "builders/QuerySql.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "cli/DossierChecks.h"

#include <QFileInfo>
#include <map>

namespace cli {

namespace {

const QString UsageText = QStringLiteral("Usage : query sql FICHIER --dossier ID | "
                                         "query run FICHIER --dossier ID [--html SORTIE] [--text SORTIE]");

// Filled by parseOptions. An empty output name means that output is not written.
struct QueryOptions {
    QString scriptFile;
    int dossierId = 0;
    QString htmlFile;
    QString textFile;
};

// False, with the message on stderr, when the arguments are not those of the action.
bool parseOptions(const QStringList& args, bool run, QueryOptions& options) {
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) {
        printError(UsageText);
        return false;
    }
    options.scriptFile = args.first();
    // Maps each option name to the string it fills. --dossier points to a local string so that its
    // text can be checked as a number after the loop.
    std::map<QString, QString*> named{{QStringLiteral("--html"), &options.htmlFile},
                                      {QStringLiteral("--text"), &options.textFile}};
    QString dossier;
    named[QStringLiteral("--dossier")] = &dossier;
    // The options come in name/value pairs after the script name, hence the step of 2. For FILE
    // --dossier 7 --text out.txt, the loop reads i = 1 and i = 3.
    for (int i = 1; i < args.size(); i += 2) {
        const auto option = named.find(args[i]);
        // In sql mode only --dossier is accepted, so --html or --text is reported there as an
        // unknown option.
        if (option == named.end() || (!run && args[i] != QLatin1String("--dossier"))) {
            printError(QStringLiteral("Option inconnue : « %1 ».\r").arg(args[i]) + UsageText);
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
            printError(QStringLiteral("L'option %1 attend une valeur.").arg(args[i]));
            return false;
        }
        *option->second = args[i + 1];
    }
    bool number = false;
    options.dossierId = dossier.toInt(&number);
    // A missing --dossier leaves the string empty and prints the usage. A value that was given but
    // is bad, such as "-3" or "abc", is named in the message.
    if (!number || options.dossierId <= 0) {
        printError(
            dossier.isEmpty()
                ? UsageText
                : QStringLiteral("L'Id de dossier « %1 » n'est pas un nombre entier positif.").arg(dossier));
        return false;
    }
    return true;
}

int runQuery(const QString& dataDir, const QueryOptions& options, bool run) {
    // The script is read before the database is opened, so that a bad file changes nothing.
    const QString script = base::win1252::readTextFile(options.scriptFile);
    CliSession session(dataDir);
    if (!session.start())
        return 1;
    db::SqliteConnection& connection = app::mainConnection();
    if (!DossierFound(options.dossierId))
        return 1;
    const builders::QuerySql sql = builders::BuildQuerySql(
        script, options.dossierId, builders::DataBaseDefinition::load(builders::QueryDataBaseDefPath()));
    if (!run) {
        for (const QString& line : sql.lines)
            printLine(line);
        return 0;
    }
    const builders::QueryResult result = builders::RunQuerySql(connection, sql);
    // Each named file is written. The text form goes to stdout only when neither file is named.
    if (!options.htmlFile.isEmpty())
        builders::WriteHtmlLines(
            options.htmlFile,
            builders::QueryHtmlLines(QFileInfo(options.scriptFile).completeBaseName(), result));
    if (!options.textFile.isEmpty())
        builders::WriteQueryText(options.textFile, result);
    if (options.htmlFile.isEmpty() && options.textFile.isEmpty()) {
        for (const QString& line : builders::QueryTextLines(result))
            printLine(line);
    }
    return 0;
}

} // namespace

int queryCommand(const QString& dataDir, const QStringList& args) {
    const QString action = args.value(0);
    QueryOptions options;
    if (action == QLatin1String("sql"))
        return parseOptions(args.mid(1), false, options) ? runQuery(dataDir, options, false) : 2;
    if (action == QLatin1String("run"))
        return parseOptions(args.mid(1), true, options) ? runQuery(dataDir, options, true) : 2;
    printError(UsageText);
    return 2;
}

} // namespace cli
