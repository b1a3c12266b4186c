#pragma once

#include <QString>

namespace publish {

class Report;
class ReportDocument;

// Where a prepared report goes: the program's preview window, the tool's PDF file, a test's record.
class ReportOutput {
  public:
    virtual ~ReportOutput() = default;
    // Called once per report, its datasets still open (a designer may prepare it again).
    virtual void show(Report& report, const ReportDocument& document) = 0;
};

// Installs the output used from now on (not owned); nullptr removes it, and a report then fails.
void SetReportOutput(ReportOutput* output);

// ReportsDir + base name + extension (".frf" or ".rpt").
QString ReportFile(const QString& baseName, const QString& extension);

// The list reports: the ".rpt" query filtered and sorted, an information message instead of a report
// when it gives no row; without a ".rpt" file the template is shown with its main dataset closed.
void RunListReport(const QString& baseName, const QString& title, const QString& where,
                   const QString& orderBy);
// The sheet of one contract with its parties, pages, files and events (shown even when the contract
// is gone); the object "Pan_CopyRight" is hidden.
void PrintContractSheet(qint64 contractId);
// The contracts of the open dossier (an empty clause), or those of a selection: the clause of
// BuildSearchWhere without its leading "WHERE ". Sorted by the sort file.
void PrintContractList(const QString& where = {});
// The clause PrintContractList takes for a selection built by BuildSearchWhere.
QString SelectionClause(const QString& searchWhere);
void PrintPeopleList();
void PrintCompanyList();

} // namespace publish
