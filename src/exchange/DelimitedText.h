#pragma once

#include <QString>
#include <QStringList>

// Delimited text as the export writes it and the import reads it. A value holding the separator, a double
// quote or a line break is written between double quotes, its quotes doubled (RFC 4180); files made by
// other programs, where a value may merely begin or end with a quote, are still read as they were.
namespace exchange {

// The value as it goes into a line: quoted only when it must be.
QString QuoteValue(const QString& value, const QString& separator);

// The records of a file's text: one per line, except that a line break inside a quoted value belongs to
// its record. A quote left open at the end of the text quotes nothing: those lines are records of their own.
QStringList SplitRecords(const QString& text, const QString& separator);

// The fields of a record. The text before each separator is a field; the rest after the last separator is
// the last field unless it is empty. A quoted field loses its quotes and its doubled quotes become one; a
// field that merely begins or ends with a quote loses that quote. A separator inside quotes does not split.
QStringList SplitFields(const QString& record, const QString& separator);

// The separators of a record outside quoted values.
int CountSeparators(const QString& record, const QString& separator);

} // namespace exchange
