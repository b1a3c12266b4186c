#pragma once

#include "builders/FieldLine.h"

#include <QString>

namespace builders {

// A filter line of a script: label and field reference, then the operator and the value as the user gave
// them ("=", ">", "<", ">=", "<=" or "=<", "<>"; "=" with "%" for the LIKE forms).
struct FilterCondition {
    FieldLine field;
    QString op;    // as written in the script
    QString value; // the text after the operator

    // Reads the operator at the head of the text that follows the field reference, so that a value cannot
    // be taken for the operator.
    static FilterCondition parse(const QString& line);

    // The condition in Jet SQL on the given column (e.g. CONTRACT.[Title]): "=" with "%" gives a LIKE, a
    // yes/no field True for "Oui" (any case) and False otherwise, a date #m/d/yyyy#, a number with a decimal
    // point, a text between apostrophes. "=<" is written "<=". Throws AppError, in French, for a value that
    // is not a date or a number where one is needed.
    QString sql(const QString& column) const;
};

// A value as an SQL text literal: between apostrophes, its own apostrophes doubled.
QString QuotedText(const QString& value);

} // namespace builders
