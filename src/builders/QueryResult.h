#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class SqliteConnection;
}

namespace builders {

struct QuerySql;

// The rows of a query as the user sees them: one display text per column, yes/no as "Oui" or "Non",
// dates as dd/mm/yyyy, numbers with a decimal comma; a value longer than 5 characters kept on one line.
struct QueryResult {
    QStringList labels;
    std::vector<QStringList> rows;
};

// Runs the SQL on the connection. Throws AppError with the engine's text when it fails.
QueryResult RunQuerySql(db::SqliteConnection& connection, const QuerySql& sql);

// Line 1 the labels, then one line per row; values separated by a tab.
QStringList QueryTextLines(const QueryResult& result);

// The page of the result, line by line: the labels on a blue header (blanks shown as blue underscores),
// a grey row per result row; an empty result shows one row of empty cells. Values are escaped and the
// page declares its character set (UTF-8, as it is written).
QStringList QueryHtmlLines(const QString& title, const QueryResult& result);

// The header cell of a label and the cell of a value, shared with the statistics pages.
QString HtmlHeaderLabel(const QString& label);
QString HtmlValueCell(const QString& value);
// The first line of a result page, up to the opening of the centred area.
QString HtmlPageStart(const QString& title);

} // namespace builders
