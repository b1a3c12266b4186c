#pragma once

#include <QStringList>

namespace db {
class SqliteConnection;
}

namespace search {

// The labels of the search fields in catalogue order, the ten custom fields last, each named after the
// caption the dossier gave it (its CUSTOMLAB row, read at every call; "Divers n" while it has none, as
// the contract screen shows it). Nothing is written to the database.
QStringList FieldLabelList(db::SqliteConnection& connection, int dossierId);

// The pick list of a field: "Oui" and "Non" for the yes/no field; otherwise the distinct values of its
// column, as text in the program's forms (dates dd/mm/yyyy), in the order the engine gives them, drawn
// from the open dossier (from every dossier for people and companies). A field without any value still
// gives one empty line; a label outside the search fields gives no line.
QStringList DistinctValueList(db::SqliteConnection& connection, int dossierId, const QString& fieldLabel);

} // namespace search
