#pragma once

#include "search/SearchFields.h"

#include <QString>

namespace search {

inline constexpr int MaximumValueLength = 255;

// The comparison operators a criterion may use.
bool IsSearchOperator(const QString& text);

// Appends one condition to a WHERE clause: the link (nothing after a bare "WHERE", " OR " for the link
// "OU", " AND " for any other), the column, the operator (" LIKE " when the value holds "%"), and the value
// written for its kind: True/False for yes/no ("NON" in any case is False), #m/d/yyyy# for a date, the
// number with a decimal point, text between apostrophes with its apostrophes doubled. The value is cut to
// 255 characters first. A pattern ("%") on a date or a number is compared as text. A value that its kind
// cannot take, or an operator other than =, >, <, >=, <=, throws AppError: nothing of it reaches the SQL.
void AppendCondition(QString& clause, const QString& column, const QString& op, const QString& link,
                     ValueKind kind, const QString& value);

// The first characters of a text, never splitting a character outside the basic plane.
QString LeftCharacters(const QString& text, int count);

} // namespace search
