/*
 * Runs the program's printed reports: each command binds its SQL datasets to a Report, loads the
 * ".frf" template, prepares it and hands the result to the installed ReportOutput. The datasets
 * are local to the command, so they stay open only while the output's show() runs. Without an
 * output installed through SetReportOutput, a command fails with an AppError, and only after the
 * report has been prepared.
 */
#include "publish/ReportCommands.h"

#include "base/AppError.h"
#include "base/Globals.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "contracts/SortOrder.h"
#include "db/Dataset.h"
#include "db/TDataModule1.h"
#include "publish/Report.h"
#include "publish/ReportSql.h"
#include "publish/ReportTemplateFile.h"
#include "publish/ReportVariables.h"

#include <QFileInfo>
#include <memory>

namespace publish {

namespace {

// Not owned; replaced by SetReportOutput and read only when a report is ready to show.
ReportOutput* output = nullptr;

// The name under which every command binds its main query, as the templates refer to it.
const QString MainDataset = QStringLiteral("frDBDataSet");

ReportOutput& currentOutput() {
    if (!output)
        throw base::AppError(QStringLiteral("Aucune fenêtre d'aperçu n'est prête à montrer l'état."));
    return *output;
}

// Loads the template, prepares it and hands it to the output.
void showReport(Report& report, const QString& baseName, const QString& title) {
    report.setTitle(title);
    report.setLayout(ReadReportTemplate(ReportFile(baseName, QStringLiteral(".frf"))));
    report.setVariables(ProgramReportVariable);
    // The panel is hidden after the template is read, since setLayout replaces the whole layout;
    // only "Fich", matched in any letter case, hides it, and a template without that object is
    // left as it is.
    if (baseName.compare(QLatin1String("Fich"), Qt::CaseInsensitive) == 0)
        if (ReportObject* panel = report.layout().findObject(QStringLiteral("Pan_CopyRight")))
            panel->visible = false;
    const ReportDocument document = report.prepare();
    // show() also gets the report itself, so an output may prepare it again while its datasets are
    // still open.
    currentOutput().show(report, document);
}

db::SqliteConnection& connection() {
    return db::openDataModule1().connection();
}

} // namespace

void SetReportOutput(ReportOutput* replacement) {
    output = replacement;
}

QString ReportFile(const QString& baseName, const QString& extension) {
    return base::globals().reportsDir + baseName + extension;
}

void RunListReport(const QString& baseName, const QString& title, const QString& where,
                   const QString& orderBy) {
    // The query is bound even when there is no ".rpt" file, so the template's main dataset always
    // exists, though it stays closed then.
    db::Dataset query(connection(), QStringLiteral("ReportQuery"));
    Report report;
    report.bindDataset(MainDataset, &query);
    const QString sqlFile = ReportFile(baseName, QStringLiteral(".rpt"));
    if (QFileInfo::exists(sqlFile)) {
        // The filled-in SQL text is split into lines, the form in which Dataset takes its SQL.
        query.setSql(LoadSqlTemplate(sqlFile, where, orderBy).split(QLatin1Char('\n')));
        query.open();
        // An empty list gives the message in place of the report, and nothing is shown.
        if (query.recordCount() == 0) {
            base::dialogs().message(
                base::MessageKind::Information,
                base::GetText(QStringLiteral("Lib_Prt"), QStringLiteral("Message1"),
                              QStringLiteral("Il n'y a pas d'enregistrements dans cette liste.")));
            return;
        }
    }
    showReport(report, baseName, title);
}

void PrintContractSheet(qint64 contractId) {
    db::SqliteConnection& shared = connection();
    const QString id = QString::number(contractId);
    struct Detail {
        const char* name;
        const char* dataset;
        QStringList lines;
        const char* filter;
    };
    // Each entry pairs a detail query with the dataset name its band uses in the template and the
    // column that links its rows to the contract.
    const Detail details[] = {
        {"ReportQueryPeople", "frDSPeople", ReportQueryPeopleLines(), "WHERE L_PEOPLE.Id_Ref="},
        {"ReportQueryCompany", "frDSCompany", ReportQueryCompanyLines(), "WHERE L_COMPANY.Id_Ref="},
        {"ReportQueryImg", "frDSImg", ReportQueryImgLines(), "WHERE CONTRACTIMG.Id_Ref="},
        {"ReportQueryFile", "frDSFile", ReportQueryFileLines(), "WHERE CONTRACTFILE.Id_Ref="},
        {"ReportQueryEvent", "frDSEvent", ReportQueryEventLines(), "WHERE EVENT.Id_Ref="},
    };
    Report report;
    // The vector owns the detail datasets until the function returns, which keeps them open
    // through showReport; the report holds only pointers.
    std::vector<std::unique_ptr<db::Dataset>> datasets;
    for (const Detail& detail : details) {
        auto dataset = std::make_unique<db::Dataset>(shared, QString::fromLatin1(detail.name), detail.lines);
        // The fixed query's WHERE line is replaced by a filter on this contract, e.g. "WHERE
        // L_PEOPLE.Id_Ref=42" for contract 42.
        dataset->replaceSqlLine(QStringLiteral("WHERE"), QString::fromLatin1(detail.filter) + id);
        dataset->open();
        report.bindDataset(QString::fromLatin1(detail.dataset), dataset.get());
        datasets.push_back(std::move(dataset));
    }
    db::Dataset query(shared, QStringLiteral("ReportQuery"));
    // The main query is filtered by "CONTRACT.Id=<id>" with no sort, and its row count is not
    // checked, so a missing contract still gives a sheet.
    query.setSql(LoadSqlTemplate(ReportFile(QStringLiteral("Fich"), QStringLiteral(".rpt")),
                                 QStringLiteral("CONTRACT.Id=") + id, QString())
                     .split(QLatin1Char('\n')));
    query.open();
    report.bindDataset(MainDataset, &query);
    showReport(report, QStringLiteral("Fich"), QStringLiteral("Fiche d'un contrat"));
}

void PrintContractList(const QString& where) {
    // An empty clause selects the contracts of the current dossier with an id above -1; a given
    // clause is used as it is.
    const QString filter = where.isEmpty() ? QStringLiteral("Contract.Id>-1 AND Contract.Id_File=") +
                                                 QString::number(base::globals().currentDossierId)
                                           : where;
    RunListReport(QStringLiteral("list"), QStringLiteral("Liste des Contracts"), filter,
                  contracts::SortTermList(QStringLiteral("Contract.Id")));
}

QString SelectionClause(const QString& searchWhere) {
    // Drops the first six characters, the length of "WHERE ": "WHERE Contract.Id=3" gives
    // "Contract.Id=3".
    return searchWhere.mid(6);
}

void PrintPeopleList() {
    // People and companies are filtered with Id_File=-1 and keep the query's own order.
    RunListReport(QStringLiteral("PeopleList"), QStringLiteral("Liste des personnes physiques"),
                  QStringLiteral("PEOPLE.Id_File=-1"), QString());
}

void PrintCompanyList() {
    RunListReport(QStringLiteral("CompanyList"), QStringLiteral("Liste des personnes morales"),
                  QStringLiteral("COMPANY.Id_File=-1"), QString());
}

} // namespace publish
