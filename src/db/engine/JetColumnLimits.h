#pragma once

#include <QString>

// What a column's declared type lets it hold, beyond its type.
namespace db::jet {

// The characters a text column holds at most (TEXT(128): 128); 0 when its declaration sets no limit.
int textSizeOfDeclaredColumn(const QString& declaredType);
// The whole numbers a column holds by the width of its declared type; false for a column of decimals or
// of another type.
bool integerRangeOfDeclaredColumn(const QString& declaredType, qint64& low, qint64& high);

} // namespace db::jet
