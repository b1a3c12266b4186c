#pragma once

#include <QString>

namespace db {
class SqliteConnection;
}

namespace builders {

// "#String" + the rest of a key name, up to the first "[" (or the end of the line), trailing blanks left
// out: replaced everywhere in the line by the text of that key in the section, "Empty" by default.
QString ReplaceStringPlaceholder(const QString& line, const QString& section);

// "SELECT " + a query up to the first "[" (or the end of the line): replaced by the first column of the
// query's first row, or by nothing when it returns no row. Each "?" of the query stands for the open
// dossier, so that a label comes from that dossier's own row. The text found is cleaned of the characters
// a field line cannot hold in its label ("[", "]", "-", "<", ">", "="). Throws AppError when the query fails.
QString ReplaceSelectPlaceholder(const QString& line, db::SqliteConnection& connection, int dossierId);

} // namespace builders
