#include "builders/StatPages.h"

#include "base/TextCatalogue.h"

namespace builders {

namespace {

QString numberHeading() {
    return base::GetText(QStringLiteral("CommonStat"), QStringLiteral("String3"), QStringLiteral("Nombre"));
}

// The number column is as narrow as it can be ("1%"). A browser keeps its words whole; Qt's viewer wraps
// them letter by letter unless told not to.
QString numberCell(const QString& value) {
    return QStringLiteral("<td bgcolor=\"#EEEEEE\" style=\"white-space:nowrap\"><font face=\"Arial\" "
                          "size=\"2\" color=\"#000000\">") +
           value.toHtmlEscaped() + QStringLiteral("</font></td>");
}

} // namespace

QStringList StatisticPageLines(const QString& title, const StatResult& result) {
    QStringList lines{
        HtmlPageStart(title),
        QStringLiteral("<table border=\"0\" cellspacing=\"1\" cellpadding=\"2\" width=\"100%\">"),
        QStringLiteral("<tr>"),
        QLatin1String(
            "<td bgcolor=\"#0066CC\" width=\"99%\"><font face=\"Arial\" size=\"2\" color=\"#FFFFFF\"><b>") +
            HtmlHeaderLabel(result.sql.referenceLabel) + QLatin1String("</b></font></td>"),
        QLatin1String("<td bgcolor=\"#0066CC\" align=\"center\" width=\"1%\" "
                      "style=\"white-space:nowrap\"><font face=\"Arial\" size=\"2\" "
                      "color=\"#FFFFFF\"><b>") +
            numberHeading().toHtmlEscaped() + QLatin1String("</b></font></td>"),
        QStringLiteral("</tr>")};
    for (const StatRow& row : result.rows) {
        // A sum over no number has no value: neither a row nor a part of the total.
        if (row.valueText.isEmpty())
            continue;
        lines << QStringLiteral("<tr>") << HtmlValueCell(row.label) << numberCell(row.valueText)
              << QStringLiteral("</tr>");
    }
    // The total cells get a row of their own: without it, a viewer that does not open one implicitly (Qt's)
    // squeezes them into the last row's number column.
    lines << QStringLiteral("<tr><td bgcolor=\"#DDDDDD\"><font face=\"Arial\" size=\"2\" "
                            "color=\"#000000\"><b>TOTAL</b></font></td>")
          << QLatin1String("<td bgcolor=\"#DDDDDD\" style=\"white-space:nowrap\"><font face=\"Arial\" "
                           "size=\"2\" color=\"#000000\"><b>") +
                 QString::number(result.total) + QLatin1String("</b></font></td></tr>")
          << QStringLiteral("</table><br></BODY></HTML>");
    return lines;
}

QueryResult StatisticTable(const StatResult& result) {
    QueryResult table;
    table.labels << result.sql.referenceLabel << numberHeading();
    for (const StatRow& row : result.rows)
        table.rows.push_back(QStringList{row.label, row.valueText});
    return table;
}

QString StatExecutionMessage(const QString& title, const QString& error) {
    return QLatin1String("EXECUTION IMPOSSIBLE DE LA REQUETE : \"") + title +
           QLatin1String("\" \r\r## MESSAGE D'ERREUR ##\r") + error;
}

} // namespace builders
