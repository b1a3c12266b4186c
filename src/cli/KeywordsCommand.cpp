/*
 * Lists the contracts of one dossier whose keyword text matches the given keywords, printing one
 * tab-separated line per match, once the arguments are checked and the dossier is found.
 */
#include "cli/KeywordsCommand.h"

#include "app/Startup.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "cli/DossierChecks.h"
#include "search/KeywordScan.h"

namespace cli {

int keywordsCommand(const QString& dataDir, const QStringList& args) {
    bool number = false;
    const int dossierId = args.value(1).toInt(&number);
    // The arguments must be exactly three, in the order --dossier, ID, keywords. args.value(1)
    // gives an empty string when the argument is missing, so toInt leaves number false instead of
    // reading past the list.
    if (args.size() != 3 || args[0] != QLatin1String("--dossier") || !number || dossierId <= 0) {
        printError(QStringLiteral("Usage : keywords --dossier ID \"MOTS CLÉS\""));
        return 2;
    }
    CliSession session(dataDir);
    if (!session.start())
        return 1;
    if (!DossierFound(dossierId))
        return 1;
    for (const search::KeywordMatch& match :
         search::RunKeywordScan(app::mainConnection(), dossierId, args[2]))
        printLine(
            QStringLiteral("%1\t%2\t%3").arg(match.id).arg(oneLine(match.title), oneLine(match.noContract)));
    return 0;
}

} // namespace cli
