/*
 * Implements the report command, which prints a contract sheet, a contract list, or the people or
 * companies list of one dossier into a PDF file. The options are parsed and cross-checked first.
 * Then the optional criteria file is read, a session started, the dossier made current in the
 * globals, and a PdfOutput installed as the report output while the print call runs. The page
 * count that PdfOutput records decides the exit status.
 */
#include "cli/ReportCommand.h"

#include "app/Startup.h"
#include "base/Globals.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "cli/DossierChecks.h"
#include "db/engine/SqliteConnection.h"
#include "db/engine/SqliteStatement.h"
#include "publish/Report.h"
#include "publish/ReportCommands.h"
#include "search/CriteriaFile.h"
#include "search/TSearchCriteria.h"

#include <QDir>
#include <optional>

namespace cli {

namespace {

const QString UsageText =
    QStringLiteral("Usage : report fich|list|people|companies --dossier ID [--contract ID] "
                   "[--criteria FICHIER.req] --pdf SORTIE.pdf");

struct ReportOptions {
    QString kind;
    int dossierId = 0;
    qint64 contractId = 0;
    QString criteriaFile;
    QString pdf;
};

// Writes the prepared report to the PDF file instead of showing it.
class PdfOutput : public publish::ReportOutput {
  public:
    explicit PdfOutput(const QString& path) : m_path(path) {}
    // Ignores the Report, writes the document to the path and records its page count. pages stays
    // 0 when show is never called.
    void show(publish::Report&, const publish::ReportDocument& document) override {
        document.writePdf(m_path);
        pages = document.pageCount();
    }
    int pages = 0;

  private:
    QString m_path;
};

// Parses the text as a 64-bit integer and returns false for non-numbers, zero and negatives, such
// as "0" or "12a".
bool positiveNumber(const QString& text, qint64* value) {
    bool number = false;
    *value = text.toLongLong(&number);
    return number && *value > 0;
}

bool parseOptions(const QStringList& args, ReportOptions& options) {
    static const QStringList kinds{QStringLiteral("fich"), QStringLiteral("list"), QStringLiteral("people"),
                                   QStringLiteral("companies")};
    options.kind = args.value(0);
    if (!kinds.contains(options.kind)) {
        printError(UsageText);
        return false;
    }
    // The options are name/value pairs after the kind. The value is checked before the name, so a
    // bare unknown option in last place is reported as missing its value.
    for (int i = 1; i < args.size(); i += 2) {
        const QString& name = args[i];
        if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
            printError(QStringLiteral("L'option %1 attend une valeur.").arg(name));
            return false;
        }
        const QString& value = args[i + 1];
        qint64 number = 0;
        if (name == QLatin1String("--dossier") || name == QLatin1String("--contract")) {
            if (!positiveNumber(value, &number)) {
                printError(QStringLiteral("L'Id « %1 » de l'option %2 n'est pas un nombre entier positif.")
                               .arg(value, name));
                return false;
            }
            if (name == QLatin1String("--dossier"))
                options.dossierId = int(number);
            else
                options.contractId = number;
        } else if (name == QLatin1String("--criteria")) {
            options.criteriaFile = value;
        } else if (name == QLatin1String("--pdf")) {
            // The PDF path is made absolute at parse time, so the final message shows the full
            // path.
            options.pdf = QDir(value).absolutePath();
        } else {
            printError(QStringLiteral("Option inconnue : « %1 ».\r").arg(name) + UsageText);
            return false;
        }
    }
    const bool contractNeeded = options.kind == QLatin1String("fich");
    // fich needs a contract and the other kinds refuse one, while criteria are allowed only with
    // list. For example, list --dossier 3 --contract 5 --pdf a.pdf fails, because contractNeeded
    // is false while contractId is 5.
    if (options.dossierId == 0 || options.pdf.isEmpty() || contractNeeded != (options.contractId != 0) ||
        (!options.criteriaFile.isEmpty() && options.kind != QLatin1String("list"))) {
        printError(UsageText);
        return false;
    }
    return true;
}

int runReport(const QString& dataDir, const ReportOptions& options) {
    // The selection is read before the database is opened, so that a bad file changes nothing.
    std::optional<search::TSearchCriteria> criteria;
    if (!options.criteriaFile.isEmpty())
        criteria = search::ReadCriteriaFile(options.criteriaFile);
    CliSession session(dataDir);
    if (!session.start())
        return 1;
    if (!DossierFound(options.dossierId))
        return 1;
    base::globals().currentDossierId = options.dossierId;
    PdfOutput output(options.pdf);
    publish::SetReportOutput(&output);
    // The destructor removes the output on every way out of this function, including exceptions,
    // because output is a local that must not stay installed.
    struct Reset {
        ~Reset() { publish::SetReportOutput(nullptr); }
    } reset;
    if (options.kind == QLatin1String("fich")) {
        if (!ContractInDossier(options.contractId, options.dossierId))
            return 1;
        publish::PrintContractSheet(options.contractId);
    } else if (options.kind == QLatin1String("list")) {
        publish::PrintContractList(
            criteria ? publish::SelectionClause(search::BuildSearchWhere(*criteria, options.dossierId))
                     : QString());
    } else if (options.kind == QLatin1String("people")) {
        publish::PrintPeopleList();
    } else {
        publish::PrintCompanyList();
    }
    // An empty list has said so on stderr and written nothing.
    if (output.pages == 0)
        return 1;
    printLine(QStringLiteral("%1 page(s) écrite(s) dans %2").arg(output.pages).arg(options.pdf));
    return 0;
}

} // namespace

int reportCommand(const QString& dataDir, const QStringList& args) {
    ReportOptions options;
    if (!parseOptions(args, options))
        return 2;
    return runReport(dataDir, options);
}

} // namespace cli
