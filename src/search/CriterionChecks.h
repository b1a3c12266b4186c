#pragma once

#include <QDate>
#include <QString>

// The checks a criterion's value must pass before it becomes part of a WHERE clause.
namespace search {

// A number as a user types it: an optional sign, digits (spaces allowed between groups of three), then
// an optional decimal comma or point followed by digits. Nothing else ("inf", "1e3", "12,5,3" refused).
bool IsNumberText(const QString& text);
// The number written for SQL: no sign "+", no spaces, a decimal point. Empty when the text is no number.
QString SqlNumberText(const QString& text);

// A date written dd/mm/yyyy, exactly ten characters, day valid for its month, year 1900 to 2099.
// Invalid date otherwise.
QDate ParseDateText(const QString& text);
inline bool IsDateText(const QString& text) {
    return ParseDateText(text).isValid();
}

// A row can become a condition: its value is not empty and, for the date and number fields, it is a
// date or a number text. A label outside the search fields is never valid.
bool IsValidCriterion(const QString& fieldLabel, const QString& value);

} // namespace search
