#pragma once

#include <QString>

namespace db {
class SqliteConnection;
struct ColumnInfo;
} // namespace db

namespace maintenance {

struct ScriptLine;

// Tests a guard line against the database: true when the change it guards was made already, so that
// its block is to be skipped. Throws AppError when the guard cannot be tested (a table that cannot be
// read, a guard without its arguments): the script is then unusable.
bool GuardSkipsBlock(db::SqliteConnection& connection, const ScriptLine& line);

// The field-type code of the data-access layer that a column of ours stands for ("ftWideString" 24 for
// TEXT(n), ...); 0 for a type that has none.
int FieldTypeCode(const db::ColumnInfo& column);
// The code of a field-type name ("ftInteger" gives 3); 0 for a name that is not one.
int FieldTypeNameCode(const QString& name);

} // namespace maintenance
