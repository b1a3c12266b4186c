/*
 * Runs the built SQL and turns each value into the text the user sees. It then lays the result out
 * as tab-separated lines or as HTML page lines. RunQuerySql reads each column's declared type
 * once, before stepping, and uses it for every row. Labels come from QuerySql, falling back to the
 * engine's column name for any column beyond them. Every label and value is HTML-escaped by the
 * cell helpers, which the statistics pages share.
 */
#include "builders/QueryResult.h"

#include "builders/QuerySql.h"
#include "db/Field.h"
#include "db/engine/SqliteConnection.h"

namespace builders {

namespace {

QString shownValue(db::FieldKind kind, const QVariant& value) {
    // Null is tested before the kind, so a null yes/no field shows blank rather than "Non".
    if (value.isNull())
        return {};
    QString text;
    if (kind == db::FieldKind::Boolean)
        text = value.toLongLong() != 0 ? QStringLiteral("Oui") : QStringLiteral("Non");
    else if (kind == db::FieldKind::Double || value.typeId() == QMetaType::Double)
        text = db::displayText(db::FieldKind::Double, value).replace(QLatin1Char('.'), QLatin1Char(','));
    else
        text = db::displayText(kind, value);
    // A short value (an initial, a code) keeps its line breaks; a longer one stays on one line.
    if (text.size() > 5) {
        text.remove(QLatin1Char('\r'));
        text.remove(QLatin1Char('\n'));
    }
    return text;
}

} // namespace

QueryResult RunQuerySql(db::SqliteConnection& connection, const QuerySql& sql) {
    db::SqliteStatement statement = connection.prepare(sql.text());
    QueryResult result;
    const int columns = statement.columnCount();
    std::vector<db::FieldKind> kinds;
    for (int c = 0; c < columns; ++c) {
        // The declared type of each column decides how every value of that column is shown,
        // whatever type a single row's value holds.
        kinds.push_back(db::fieldKindOfDeclaredType(statement.columnDeclType(c)));
        result.labels << (c < sql.labels.size() ? sql.labels[c] : statement.columnName(c));
    }
    while (statement.step()) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << shownValue(kinds[std::size_t(c)], statement.value(c));
        result.rows.push_back(row);
    }
    return result;
}

QStringList QueryTextLines(const QueryResult& result) {
    QStringList lines;
    // The label line is written even when there are no rows.
    lines << result.labels.join(QLatin1Char('\t'));
    for (const QStringList& row : result.rows)
        lines << row.join(QLatin1Char('\t'));
    return lines;
}

QString HtmlPageStart(const QString& title) {
    return QStringLiteral(
               "<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
               "<title>") +
           title.toHtmlEscaped() +
           QStringLiteral("</title></HEAD><BODY bgcolor=\"#FFFFFF\" topmargin=\"0\" leftmargin=\"0\" "
                          "marginheight=\"0\"><center>");
}

QString HtmlHeaderLabel(const QString& label) {
    QString text = label.toHtmlEscaped();
    // Each blank in a label becomes a blue underscore, after escaping, so the markup added is not
    // itself escaped.
    text.replace(QLatin1Char(' '),
                 QStringLiteral("<font face=\"Arial\" size=\"2\" color=\"#0066CC\">_</font>"));
    return text;
}

QString HtmlValueCell(const QString& value) {
    return QStringLiteral("<td bgcolor=\"#EEEEEE\"><font face=\"Arial\" size=\"2\" color=\"#000000\">") +
           value.toHtmlEscaped() + QStringLiteral("</font></td>");
}

QStringList QueryHtmlLines(const QString& title, const QueryResult& result) {
    QStringList lines;
    lines << HtmlPageStart(title)
          << QStringLiteral("<table border=\"0\" cellspacing=\"1\" cellpadding=\"2\">")
          << QStringLiteral("<tr>");
    for (const QString& label : result.labels)
        lines << QStringLiteral(
                     "<td bgcolor=\"#0066CC\"><font face=\"Arial\" size=\"2\" color=\"#FFFFFF\"><b>") +
                     HtmlHeaderLabel(label) + QStringLiteral("</b></font></td>");
    lines << QStringLiteral("</tr>");
    // An empty result still shows one row, of empty cells, under the header.
    const std::vector<QStringList> empty{QStringList()};
    for (const QStringList& row : result.rows.empty() ? empty : result.rows) {
        lines << QStringLiteral("<tr>");
        // The cell count follows the labels, not the row, so a short row is padded with empty
        // cells.
        for (qsizetype c = 0; c < result.labels.size(); ++c)
            lines << HtmlValueCell(row.value(c));
        lines << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table><br></BODY></HTML>");
    return lines;
}

} // namespace builders
