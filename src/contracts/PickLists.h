#pragma once

#include <QString>
#include <QStringList>

namespace db {
class SqliteConnection;
}

namespace contracts {

// The pick lists live in one shared COMBOITEMS row, the one with the smallest Id, whatever the open dossier:
// one column per list, the values one per line. Each call reads the row afresh; nothing is cached.

// The values of a list split on any line break (a final break starts no value). Throws AppError for a
// name that is not a column of COMBOITEMS.
QStringList PickListValues(db::SqliteConnection& connection, const QString& column);

// What the list editor shows: the values in alphabetical order, case-blind, a value repeated in any case
// shown once in the first form met.
QStringList PickListEditorLines(db::SqliteConnection& connection, const QString& column);

// Stores the editor's text as typed, its lines joined with CR LF. The row is created when the table has
// none.
void SavePickList(db::SqliteConnection& connection, const QString& column, const QString& text);

// Makes sure a list holds a value, compared without regard to case; appends it otherwise. An empty value
// adds nothing.
void AddPickListValue(db::SqliteConnection& connection, const QString& column, const QString& value);
// The same for many values, written once: what the text import and the generated dossiers use.
void AddPickListValues(db::SqliteConnection& connection, const QString& column, const QStringList& values);

} // namespace contracts
