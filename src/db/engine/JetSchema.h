#pragma once

#include <QHash>
#include <QString>

namespace db::jet {

// What the translator can tell of a value's type before the engine computes it.
enum class ValueType { Unknown, Null, Text, Number, Date, Boolean };

// What the translator may know of the database: the type of each table's columns, so that an expression
// on a date column is date arithmetic and not arithmetic on its stored text.
class Schema {
  public:
    virtual ~Schema() = default;
    // The columns of a table, keyed by their upper-case names; empty when there is no such table.
    virtual QHash<QString, ValueType> columnTypes(const QString& table) const = 0;
};

// The type of a column declared as the translator declares them (TEXT(128), LONGTEXT, INT16, DATETIME, ...).
ValueType typeOfDeclaredColumn(const QString& declaredType);

} // namespace db::jet
