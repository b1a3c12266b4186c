/*
 * Runs the export and import commands, which share one parser. Each command names the options it
 * allows, any argument not starting with -- is the single file, and --dossier, --sep and the file
 * are required for both. Export reads an optional criteria file, builds the dossier's WHERE clause
 * from it and writes the chosen fields. Import reads, splits and mends the text file and resolves
 * --link pairs against its header, or binds columns by header name when there are none, then
 * inserts the records. Both print the count on stdout and further details on stderr.
 */
#include "cli/ExchangeCommands.h"

#include "app/Startup.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "cli/DossierChecks.h"
#include "contracts/CustomLabels.h"
#include "exchange/DelimitedText.h"
#include "exchange/ExportContracts.h"
#include "exchange/ImportContracts.h"
#include "exchange/ImportFileText.h"
#include "exchange/RecordMending.h"
#include "exchange/Separators.h"
#include "search/CriteriaFile.h"
#include "search/TSearchCriteria.h"

namespace cli {

namespace {

const QString ExportUsage =
    QStringLiteral("Usage : export --dossier ID --field LIBELLÉ [--field LIBELLÉ ...] "
                   "--sep SÉPARATEUR [--criteria FICHIER.req] SORTIE");
const QString ImportUsage =
    QStringLiteral("Usage : import --dossier ID FICHIER --sep SÉPARATEUR "
                   "[--link \"Libellé=Colonne\" ...] [--auto-code PRÉFIXE,DÉBUT,SUFFIXE]");

struct Options {
    int dossierId = 0;
    QString separator;
    QStringList fields;
    QString criteria;
    QStringList links;
    QString autoCode;
    QString file;
};

// False, with the message on stderr, when the arguments are not those of the command.
bool parse(const QStringList& args, const QStringList& allowed, const QString& usage, Options& options) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // An argument without "--" is the file. A second one is wrong use.
        if (!arg.startsWith(QLatin1String("--"))) {
            if (!options.file.isEmpty()) {
                printError(usage);
                return false;
            }
            options.file = arg;
            continue;
        }
        // Each command passes its own list, so for example --link is refused by export.
        if (!allowed.contains(arg)) {
            printError(QStringLiteral("Option inconnue : « %1 ».\r").arg(arg) + usage);
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
            printError(QStringLiteral("L'option %1 attend une valeur.").arg(arg));
            return false;
        }
        // The pre-increment uses up the value, so the loop goes on with the next option.
        const QString value = args[++i];
        if (arg == QLatin1String("--dossier")) {
            bool number = false;
            options.dossierId = value.toInt(&number);
            if (!number || options.dossierId <= 0) {
                printError(
                    QStringLiteral("L'Id de dossier « %1 » n'est pas un nombre entier positif.").arg(value));
                return false;
            }
        } else if (arg == QLatin1String("--sep")) {
            // An empty result marks a separator value the option does not accept.
            options.separator = exchange::SeparatorFromOption(value);
            if (options.separator.isEmpty()) {
                printError(
                    QStringLiteral("Le séparateur « %1 » doit compter de 1 à 10 caractères.").arg(value));
                return false;
            }
        } else if (arg == QLatin1String("--field")) {
            // Repeatable. The order is kept, and it is the order of the exported columns.
            options.fields << value;
        } else if (arg == QLatin1String("--criteria")) {
            options.criteria = value;
        } else if (arg == QLatin1String("--link")) {
            options.links << value;
        } else if (arg == QLatin1String("--auto-code")) {
            options.autoCode = value;
        }
    }
    // The required parts are checked after the loop, whatever order they came in.
    if (options.dossierId <= 0 || options.separator.isEmpty() || options.file.isEmpty()) {
        printError(usage);
        return false;
    }
    return true;
}

// "Label=Column": the column by its header name, or by its number from 1.
bool linkOf(const QString& text, const QStringList& header, exchange::ImportLink& link) {
    const qsizetype at = text.indexOf(QLatin1Char('='));
    // -1 (no '=') and 0 (empty label) are both refused.
    if (at <= 0) {
        printError(QStringLiteral("La liaison « %1 » doit s'écrire « Libellé=Colonne ».").arg(text));
        return false;
    }
    link.label = text.left(at).trimmed();
    link.column = text.mid(at + 1).trimmed();
    if (exchange::ImportTargetOf(link.label).kind == exchange::ImportTarget::Kind::None) {
        printError(
            QStringLiteral("« %1 » n'est pas un champ de destination de l'importation.").arg(link.label));
        return false;
    }
    // A header name wins over a number: a column literally headed "2" is taken as named. With
    // "Titre=3" and no column named "3", a header of 3 or more columns gives header[2].
    if (header.contains(link.column))
        return true;
    bool number = false;
    const int index = link.column.toInt(&number);
    if (number && index >= 1 && index <= header.size()) {
        link.column = header[index - 1];
        return true;
    }
    printError(QStringLiteral("Le fichier n'a pas de colonne « %1 ».").arg(link.column));
    return false;
}

bool autoCodeOf(const QString& text, exchange::ImportOptions& options) {
    const QStringList parts = text.split(QLatin1Char(','));
    bool number = false;
    // value(1) is empty when there is no comma, and then the number parse fails. "C-,100,/A" gives
    // prefix "C-", start 100 and suffix "/A".
    const qint64 start = parts.value(1).toLongLong(&number);
    if (parts.size() != 3 || !number || start < 0 || start > 999999) {
        printError(QStringLiteral("--auto-code attend PRÉFIXE,DÉBUT,SUFFIXE (DÉBUT de 0 à 999999)."));
        return false;
    }
    options.autoCode = true;
    // The prefix and suffix are cut to 10 characters without any message.
    options.prefix = parts[0].left(10);
    options.startNumber = start;
    options.suffix = parts[2].left(10);
    return true;
}

} // namespace

int exportCommand(const QString& dataDir, const QStringList& args) {
    Options options;
    if (!parse(args,
               {QStringLiteral("--dossier"), QStringLiteral("--field"), QStringLiteral("--sep"),
                QStringLiteral("--criteria")},
               ExportUsage, options))
        return 2;
    // An export needs at least one --field.
    if (options.fields.isEmpty()) {
        printError(ExportUsage);
        return 2;
    }
    // Without --criteria the WHERE stays empty and the whole dossier is exported.
    const bool partial = !options.criteria.isEmpty();
    const search::TSearchCriteria criteria =
        partial ? search::ReadCriteriaFile(options.criteria) : search::TSearchCriteria();
    CliSession session(dataDir);
    if (!session.start() || !DossierFound(options.dossierId))
        return 1;
    const QString where = partial ? search::BuildSearchWhere(criteria, options.dossierId) : QString();
    const exchange::ExportResult result = exchange::ExportContracts(
        app::mainConnection(), options.dossierId, options.fields, options.separator, where, options.file);
    printLine(QString::number(result.count));
    // Only the message's parts from the third one on are printed: "a\rb\rc" gives "c".
    if (result.replacedValues > 0)
        printError(exchange::ExportEndMessage(result).section(QLatin1Char('\r'), 2));
    return 0;
}

int importCommand(const QString& dataDir, const QStringList& args) {
    Options options;
    if (!parse(args,
               {QStringLiteral("--dossier"), QStringLiteral("--sep"), QStringLiteral("--link"),
                QStringLiteral("--auto-code")},
               ImportUsage, options))
        return 2;
    exchange::ImportOptions importOptions;
    importOptions.separator = options.separator;
    // The auto-code is checked before the file is read.
    if (!options.autoCode.isEmpty() && !autoCodeOf(options.autoCode, importOptions))
        return 2;
    // The file is read and split before the session starts.
    QStringList records =
        exchange::SplitRecords(exchange::ReadImportFileText(options.file), options.separator);
    exchange::MendRecords(records, options.separator);
    // The header is the first record's fields. An empty file gives no header, so every --link then
    // fails.
    QStringList header =
        records.isEmpty() ? QStringList() : exchange::SplitFields(records.first(), options.separator);
    QList<exchange::ImportLink> links;
    for (const QString& text : options.links) {
        exchange::ImportLink link;
        if (!linkOf(text, header, link))
            return 2;
        links.append(link);
    }
    CliSession session(dataDir);
    if (!session.start() || !DossierFound(options.dossierId))
        return 1;
    // Binding by header needs the dossier's custom labels, so it waits for the session.
    if (options.links.isEmpty()) {
        QStringList labels = exchange::ImportDestinationLabels(
            contracts::LoadCustomLabels(app::mainConnection(), options.dossierId));
        links = exchange::AutoBind(header, labels);
    }
    const exchange::ImportReport report =
        exchange::ImportContracts(app::mainConnection(), options.dossierId, records, links, importOptions);
    printLine(QString::number(report.inserted));
    // On an error the whole end message is printed. Otherwise only its parts from the third one
    // on.
    const QString details =
        exchange::ImportEndMessage(report).section(QLatin1Char('\r'), report.error.isEmpty() ? 2 : 0);
    if (!details.isEmpty())
        printError(details);
    // The inserted count is printed even when the report has an error, and the status is then 1.
    return report.error.isEmpty() ? 0 : 1;
}

} // namespace cli
