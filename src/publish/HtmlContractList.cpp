/*
 * Builds the HTML contract list. FullListWhere gives a dossier's WHERE clause. WriteContractList
 * opens the search query with that clause in the default contract order, then prepares and empties
 * the output folder. It then walks the rows once, writing each contract's sheet page and adding
 * its row to the list, and writes the list last as index.htm. One sheet writer serves every row,
 * and progress is reported per contract when a callback is set.
 */
#include "publish/HtmlContractList.h"

#include "contracts/DossierOpening.h"
#include "contracts/SortOrder.h"
#include "db/Dataset.h"
#include "publish/HtmlContractSheet.h"
#include "publish/HtmlJob.h"
#include "publish/HtmlMarkup.h"
#include "search/SearchQuery.h"

namespace publish {

namespace {

// Font size given to every header and data cell of the list.
const QString Size = QStringLiteral("1");

// The named column's text, HTML-escaped before it goes into a cell.
QString field(const db::Dataset& contract, const char* name) {
    return HtmlEscape(contract.text(QString::fromLatin1(name)));
}

} // namespace

QString FullListWhere(int dossierId) {
    return QStringLiteral("WHERE CONTRACT.Id>-1 AND CONTRACT.Id_File=%1").arg(dossierId);
}

void WriteContractList(HtmlJob& job, const QString& whereClause) {
    db::Dataset contracts(job.connection, QStringLiteral("HtmlList"), search::SearchQueryLines());
    // Swaps the query's WHERE line, so the clause must start with WHERE, as FullListWhere's does.
    contracts.replaceSqlLine(QStringLiteral("WHERE"), whereClause);
    contracts::OpenWithSortOrder(contracts, contracts::DefaultContractOrder);
    // The folder is emptied only after the statement has opened, so a failing query throws before
    // any existing file is removed.
    PrepareHtmlFolder(job);
    EmptyHtmlFolder(job);

    const QString task = QStringLiteral("Création de la liste Html");
    // The total is read once for progress; the third of 40 contracts reports (task, 3, 40).
    const int count = contracts.recordCount();
    QStringList lines{
        QStringLiteral("<html><head>") + CharsetMeta() +
            QStringLiteral("<title>Liste des contrats</title><script language=\"javascript\">") +
            CenterWindowScript() +
            QStringLiteral("</script></head><body topmargin=\"0\" leftmargin=\"0\"><center>"),
        QStringLiteral("<table border=\"0\" width=\"680\" cellspacing=\"0\" cellpadding=\"0\"><tr><td "
                       "width=\"100%\">"),
        SectionBar(QStringLiteral("<center><b>LISTE DES CONTRATS"), QStringLiteral("#000080"),
                   QStringLiteral("#FFFFFF"), QStringLiteral("width=\"100%\""), QStringLiteral("3"),
                   QStringLiteral("#000000"), QStringLiteral("1"),
                   QStringLiteral("cellspacing=\"0\" cellpadding=\"0\"")),
        QStringLiteral("<br>"), QStringLiteral("<table border=\"0\" width=\"100%\"><tr>")};
    // Nine headers; the tenth cell of each row, the link to the sheet, has none.
    for (const char* title :
         {"Désignation", "N°", "Statut", "Signature", "Effet", "Echéance", "Durée", "Montant", "Renouv."})
        lines << HeaderCell(QString::fromUtf8(title), QString(), Size);
    lines << QStringLiteral("</tr>");

    HtmlContractSheet sheet(job);
    int position = 0;
    for (contracts.first(); !contracts.eof(); contracts.next()) {
        const QString id = QString::number(contracts.integer(QStringLiteral("Id")));
        // The page name built here is the one the row's link opens.
        WriteHtmlPage(job, QStringLiteral("fich") + id + QStringLiteral(".htm"), sheet.lines(contracts));
        const bool tacit = contracts.boolean(QStringLiteral("TacitRenewal"));
        // Tacit renewal shows as OUI or NON. The last cell links to the sheet through the
        // centerwindow script in a 700 by 500 window.
        lines << QStringLiteral("<tr>") << DataCell(field(contracts, "Title"), QString(), Size)
              << DataCell(field(contracts, "NoContract"), QString(), Size)
              << DataCell(field(contracts, "State"), QString(), Size)
              << DataCell(field(contracts, "Date_Sign"), QString(), Size)
              << DataCell(field(contracts, "Date_Start"), QString(), Size)
              << DataCell(field(contracts, "Date_Term"), QString(), Size)
              << DataCell(field(contracts, "Length"), QString(), Size)
              << DataCell(HtmlEscape(HtmlAmountText(contracts.value(QStringLiteral("AnnualCost")),
                                                    job.currencySymbol)),
                          QString(), Size)
              << DataCell(tacit ? QStringLiteral("OUI") : QStringLiteral("NON"), CentreAlign, Size)
              << DataCell(
                     QStringLiteral("<center><a href=\"javascript:centerwindow(&quot;fich") + id +
                         QStringLiteral(".htm&quot;,700,500,&quot;toolbar=no,location=no,directories=no,"
                                        "status=no,menubar=no,scrollbars=yes,resizable=yes&quot;)\">>></a>"),
                     QString(), Size)
              << QStringLiteral("</tr>");
        if (job.progress)
            job.progress(task, ++position, count);
    }
    lines << QStringLiteral("</table>") << QStringLiteral("<br>");
    // The footer is added only when the job asks for it.
    if (job.showCopyRight)
        lines << FooterLine();
    lines << QStringLiteral("</td></tr></table></body></html>");
    // The index is written after every sheet page.
    WriteHtmlPage(job, QStringLiteral("index.htm"), lines);
}

} // namespace publish
