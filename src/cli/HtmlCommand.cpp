/*
 * Runs the "html" command: it parses and checks the options, reads any selection file, opens a
 * session and checks the dossier. It then makes the dossier current, sets the currency symbol,
 * builds the pages of the chosen kind into the job's temporary directory and saves them into the
 * output directory. Exit status 2 marks bad options, 1 marks a failed start, a missing dossier or
 * contract, or a failed save, and 0 marks success. Each error is printed on stderr before
 * returning.
 */
#include "cli/HtmlCommand.h"

#include "app/DatabaseConfig.h"
#include "app/Startup.h"
#include "base/Globals.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "cli/DossierChecks.h"
#include "contracts/RecordEditing.h"
#include "db/engine/SqliteConnection.h"
#include "publish/HtmlContractList.h"
#include "publish/HtmlContractSheet.h"
#include "publish/HtmlJob.h"
#include "publish/HtmlPartyLists.h"
#include "search/CriteriaFile.h"
#include "search/TSearchCriteria.h"

#include <QDir>
#include <QLocale>

namespace cli {

namespace {

const QString UsageText = QStringLiteral(
    "Usage : html sheet|list|people|companies --dossier ID [--contract ID] [--criteria FICHIER.req] DOSSIER");

// A dossierId or contractId of 0 means the option was not given. parseOptions relies on this to
// tell which options are missing.
struct HtmlOptions {
    QString kind;
    int dossierId = 0;
    qint64 contractId = 0;
    QString criteriaFile;
    QString outDir;
};

// "12" gives true, while "0", "-3" and "abc" give false. number holds the parsed value either way.
bool positiveNumber(const QString& text, qint64& number) {
    bool ok = false;
    number = text.toLongLong(&ok);
    return ok && number > 0;
}

// False, with the message on stderr, when the options are not those of the command.
bool parseOptions(const QStringList& args, HtmlOptions& options) {
    // The kind must come first. With no arguments, value(0) is empty and fails the check below.
    options.kind = args.value(0);
    static const QStringList kinds{QStringLiteral("sheet"), QStringLiteral("list"), QStringLiteral("people"),
                                   QStringLiteral("companies")};
    if (!kinds.contains(options.kind)) {
        printError(UsageText);
        return false;
    }
    for (int i = 1; i < args.size(); ++i) {
        const QString& name = args[i];
        // The one argument without "--" is the output directory, and a second such argument is
        // refused.
        if (!name.startsWith(QLatin1String("--"))) {
            if (!options.outDir.isEmpty()) {
                printError(UsageText);
                return false;
            }
            options.outDir = name;
            continue;
        }
        if (name != QLatin1String("--dossier") && name != QLatin1String("--contract") &&
            name != QLatin1String("--criteria")) {
            printError(QStringLiteral("Option inconnue : « %1 ».\r").arg(name) + UsageText);
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
            printError(QStringLiteral("L'option %1 attend une valeur.").arg(name));
            return false;
        }
        const QString value = args[++i];
        qint64 number = 0;
        if (name == QLatin1String("--criteria")) {
            options.criteriaFile = value;
        } else if (!positiveNumber(value, number)) {
            printError(QStringLiteral("L'Id « %1 » de l'option %2 n'est pas un nombre entier positif.")
                           .arg(value, name));
            return false;
        } else if (name == QLatin1String("--dossier")) {
            // Dossier Ids are narrowed to int, while contract Ids stay 64-bit.
            options.dossierId = static_cast<int>(number);
        } else {
            options.contractId = number;
        }
    }
    // The dossier and the output directory are always required, and a contract only for "sheet". A
    // --contract given with another kind is accepted but not used.
    if (options.dossierId == 0 || options.outDir.isEmpty() ||
        (options.kind == QLatin1String("sheet") && options.contractId == 0)) {
        printError(UsageText);
        return false;
    }
    return true;
}

} // namespace

int htmlCommand(const QString& dataDir, const QStringList& args) {
    HtmlOptions options;
    if (!parseOptions(args, options))
        return 2;
    // A bad selection file is reported before anything is opened or written.
    const search::TSearchCriteria criteria = options.criteriaFile.isEmpty()
                                                 ? search::TSearchCriteria()
                                                 : search::ReadCriteriaFile(options.criteriaFile);
    CliSession session(dataDir);
    if (!session.start())
        return 1;
    if (!DossierFound(options.dossierId))
        return 1;
    // The current dossier and the currency symbol are set before the job is built and any page is
    // written.
    base::globals().currentDossierId = options.dossierId;
    contracts::SetCurrencySymbol(contracts::ProgramCurrencySymbol(QLocale::system().currencySymbol()));
    publish::HtmlJob job(app::mainConnection(), base::globals().dataDir, app::databaseConfig().databaseDir);
    if (options.kind == QLatin1String("sheet")) {
        if (!ContractInDossier(options.contractId, options.dossierId))
            return 1;
        publish::WriteContractSheet(job, options.contractId);
    } else if (options.kind == QLatin1String("list")) {
        // Only "list" uses the selection. Without --criteria the where clause covers the whole
        // dossier.
        publish::WriteContractList(job, options.criteriaFile.isEmpty()
                                            ? publish::FullListWhere(options.dossierId)
                                            : search::BuildSearchWhere(criteria, options.dossierId));
    } else if (options.kind == QLatin1String("people")) {
        publish::WritePeopleList(job);
    } else {
        publish::WriteCompanyList(job);
    }
    // The absolute path gets a trailing slash so that "index.htm" lands inside the directory.
    const QString outDir = base::withSlash(QDir(options.outDir).absolutePath());
    // mkpath also creates missing parents. A failure to create the directory and a failure to save
    // give the same message and status 1.
    if (!QDir().mkpath(outDir) ||
        !publish::SaveHtmlPages(job.tempDir, outDir + QStringLiteral("index.htm"))) {
        printError(QStringLiteral("Impossible d'enregistrer les pages html dans « %1 ».").arg(outDir));
        return 1;
    }
    return 0;
}

} // namespace cli
