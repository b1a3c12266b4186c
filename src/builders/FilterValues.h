#pragma once

#include <QDate>
#include <QString>

// The values a filter accepts, read as the multi-criteria search reads them, so that a value typed in
// either tool means the same.
namespace builders {

// A date written dd/mm/yyyy, exactly ten characters, the day valid for its month, year 1900 to 2099;
// an invalid date otherwise.
QDate FilterDate(const QString& text);
inline bool IsFilterDate(const QString& text) {
    return FilterDate(text).isValid();
}

// A number as typed: an optional sign, digits (blanks allowed between groups of three), an optional
// decimal comma or point followed by digits.
bool IsFilterNumber(const QString& text);
// The number for SQL: no "+", no blanks, a decimal point. Empty when the text is no number.
QString FilterNumberSql(const QString& text);

} // namespace builders
