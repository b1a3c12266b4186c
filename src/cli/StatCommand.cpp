/*
 * Implements stat run. It checks the options, reads the Windows-1252 script, starts a session and
 * checks the dossier, then computes the statistic with the stat database definition. The result
 * goes to each named HTML or text file. When no file is named, it goes to stdout as the table
 * followed by a TOTAL line.
 */
#include "cli/StatCommand.h"

#include "app/Startup.h"
#include "base/AppError.h"
#include "base/Win1252.h"
#include "builders/DefinitionFile.h"
#include "builders/QueryOutput.h"
#include "builders/StatPages.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "cli/DossierChecks.h"

#include <QFileInfo>

namespace cli {

namespace {

int usage() {
    printError(QStringLiteral(
        "Usage : stat run FICHIER --dossier ID [--html1 SORTIE] [--html2 SORTIE] [--text SORTIE]"));
    return 2;
}

} // namespace

int statCommand(const QString& dataDir, const QStringList& args) {
    // Needs at least run, FILE, --dossier and its value, and an even count so that the options
    // pair up. Five arguments, for example, mean an option without a value.
    if (args.size() < 4 || args[0] != QLatin1String("run") || args.size() % 2 != 0)
        return usage();
    const QString scriptFile = args[1];
    int dossierId = 0;
    QString html1, html2, text;
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        const QString& option = args[i];
        const QString& value = args[i + 1];
        if (option == QLatin1String("--dossier")) {
            bool number = false;
            dossierId = value.toInt(&number);
            if (!number || dossierId <= 0)
                return usage();
        } else if (option == QLatin1String("--html1")) {
            html1 = value;
        } else if (option == QLatin1String("--html2")) {
            html2 = value;
        } else if (option == QLatin1String("--text")) {
            text = value;
        } else {
            return usage();
        }
    }
    // --dossier is required; the loop checks its value only when the option was given.
    if (dossierId <= 0)
        return usage();
    const QString script = base::win1252::readTextFile(scriptFile);
    CliSession session(dataDir);
    if (!session.start())
        return 1;
    if (!DossierFound(dossierId))
        return 1;
    const QString title = QFileInfo(scriptFile).completeBaseName();
    builders::StatResult result;
    // Errors from loading the definition or computing the statistic are turned into a message and
    // status 1 instead of leaving the command.
    try {
        const builders::DataBaseDefinition definition =
            builders::DataBaseDefinition::load(builders::StatDataBaseDefPath());
        result = builders::ComputeStatistic(app::mainConnection(), script, definition, dossierId);
    } catch (const base::AppError& error) {
        printError(builders::StatExecutionMessage(title, error.text())
                       .replace(QLatin1Char('\r'), QLatin1Char('\n')));
        return 1;
    }
    if (!html1.isEmpty())
        builders::WriteHtmlLines(html1, builders::StatisticPageLines(title, result));
    if (!html2.isEmpty())
        builders::WriteHtmlLines(html2, builders::QueryHtmlLines(title, result.list));
    if (!text.isEmpty())
        builders::WriteQueryText(text, builders::StatisticTable(result));
    if (html1.isEmpty() && html2.isEmpty() && text.isEmpty()) {
        for (const QString& line : builders::QueryTextLines(builders::StatisticTable(result)))
            printLine(line);
        printLine(QStringLiteral("TOTAL\t%1").arg(result.total));
    }
    return 0;
}

} // namespace cli
