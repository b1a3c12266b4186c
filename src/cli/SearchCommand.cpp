/*
 * Implements search where and search run for one dossier. The options are parsed, the optional
 * criteria file is read, a session is started and the dossier checked, and the criteria become a
 * WHERE clause. where prints that clause. run puts the clause into the SearchQuery dataset, opens
 * it sorted and prints one tab-separated line per contract. Usage errors return 2; a failed
 * session or a missing dossier returns 1.
 */
#include "cli/SearchCommand.h"

#include "app/Startup.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "cli/DossierChecks.h"
#include "contracts/SortOrder.h"
#include "db/Dataset.h"
#include "search/CriteriaFile.h"
#include "search/SearchQuery.h"
#include "search/TSearchCriteria.h"

namespace cli {

namespace {

const QString UsageText = QStringLiteral("Usage : search where --dossier ID [--criteria FICHIER.req] | "
                                         "search run --dossier ID --criteria FICHIER.req");

struct SearchOptions {
    int dossierId = 0;
    QString criteriaFile;
};

// False, with the message on stderr, when the options are not those of the command.
bool parseOptions(const QStringList& args, bool criteriaRequired, SearchOptions& options) {
    bool dossierGiven = false;
    // The options are name/value pairs. The name is checked before the value, so a trailing
    // unknown word is reported as unknown. A repeated option keeps its last value.
    for (int i = 0; i < args.size(); i += 2) {
        const QString& name = args[i];
        if (name != QLatin1String("--dossier") && name != QLatin1String("--criteria")) {
            printError(QStringLiteral("Option inconnue : « %1 ».\r").arg(name) + UsageText);
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
            printError(QStringLiteral("L'option %1 attend une valeur.").arg(name));
            return false;
        }
        if (name == QLatin1String("--criteria")) {
            options.criteriaFile = args[i + 1];
            continue;
        }
        bool number = false;
        options.dossierId = args[i + 1].toInt(&number);
        if (!number || options.dossierId <= 0) {
            printError(QStringLiteral("L'Id de dossier « %1 » n'est pas un nombre entier positif.")
                           .arg(args[i + 1]));
            return false;
        }
        dossierGiven = true;
    }
    // where accepts a missing criteria file and run requires one. In both cases --dossier must
    // have appeared.
    if (!dossierGiven || (criteriaRequired && options.criteriaFile.isEmpty())) {
        printError(UsageText);
        return false;
    }
    return true;
}

// The selection of the file (read before the database is opened, so that a bad file changes nothing).
search::TSearchCriteria selection(const SearchOptions& options) {
    // With no file, default-constructed criteria are returned, and printWhere still builds a
    // clause for the dossier from them.
    return options.criteriaFile.isEmpty() ? search::TSearchCriteria()
                                          : search::ReadCriteriaFile(options.criteriaFile);
}

int printWhere(const QString& dataDir, const SearchOptions& options) {
    const search::TSearchCriteria criteria = selection(options);
    CliSession session(dataDir);
    // The dossier is checked only once the session has started, because || stops at the first
    // failure.
    if (!session.start() || !DossierFound(options.dossierId))
        return 1;
    printLine(search::BuildSearchWhere(criteria, options.dossierId));
    return 0;
}

int runSearch(const QString& dataDir, const SearchOptions& options) {
    const search::TSearchCriteria criteria = selection(options);
    CliSession session(dataDir);
    if (!session.start() || !DossierFound(options.dossierId))
        return 1;
    // The dataset is built from the SearchQuery lines, and its WHERE line is replaced by the
    // clause before the dataset is opened.
    db::Dataset query(app::mainConnection(), QStringLiteral("SearchQuery"), search::SearchQueryLines());
    query.replaceSqlLine(QStringLiteral("WHERE"), search::BuildSearchWhere(criteria, options.dossierId));
    // The dataset is opened here, with Contract.Id passed along. first, eof and next then walk its
    // rows.
    contracts::OpenWithSortOrder(query, QStringLiteral("Contract.Id"));
    for (query.first(); !query.eof(); query.next())
        printLine(QStringLiteral("%1\t%2\t%3")
                      .arg(query.integer(QStringLiteral("Id")))
                      .arg(oneLine(query.text(QStringLiteral("Title"))),
                           oneLine(query.text(QStringLiteral("NoContract")))));
    return 0;
}

} // namespace

int searchCommand(const QString& dataDir, const QStringList& args) {
    const QString action = args.value(0);
    SearchOptions options;
    if (action == QLatin1String("where"))
        return parseOptions(args.mid(1), false, options) ? printWhere(dataDir, options) : 2;
    if (action == QLatin1String("run"))
        return parseOptions(args.mid(1), true, options) ? runSearch(dataDir, options) : 2;
    printError(UsageText);
    return 2;
}

} // namespace cli
