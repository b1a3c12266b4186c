/*
 * Checks and converts the date and number values a filter line carries. FilterDate accepts only a
 * fixed dd/mm/yyyy shape and a year range before it builds a QDate. IsFilterNumber is a single
 * pattern match, and FilterNumberSql runs that same check before it rewrites the text for SQL.
 */
#include "builders/FilterValues.h"

#include <QRegularExpression>

namespace builders {

namespace {

// The ordinary blank and the two no-break spaces French typing puts between thousands.
const QString Blanks = QStringLiteral(" \u00A0\u202F");

// Only ASCII 0 to 9 count, so digits of other scripts are refused. An empty view returns true, but
// every caller passes a fixed-length slice of a ten-character text.
bool allDigits(QStringView text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QDate FilterDate(const QString& text) {
    if (text.size() != 10 || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/'))
        return {};
    const QStringView view(text);
    if (!allDigits(view.mid(0, 2)) || !allDigits(view.mid(3, 2)) || !allDigits(view.mid(6, 4)))
        return {};
    const int year = view.mid(6, 4).toInt();
    // The year is checked before QDate is built, so "01/01/1899" gives an invalid date even though
    // QDate could hold it.
    if (year < 1900 || year > 2099)
        return {};
    // QDate refuses a day beyond its month (31/02, 29/02 outside leap years).
    return QDate(year, view.mid(3, 2).toInt(), view.mid(0, 2).toInt());
}

bool IsFilterNumber(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(?:[0-9]+|[0-9]{1,3}(?:[ \u00A0\u202F][0-9]{3})+)(?:[.,][0-9]+)?$"));
    return pattern.match(text).hasMatch();
}

QString FilterNumberSql(const QString& text) {
    if (!IsFilterNumber(text))
        return {};
    QString number;
    // Example: "+1 234,50" loses its "+" and its blank, and its comma becomes a point, which gives
    // "1234.50". A leading "-" is kept.
    for (const QChar c : text) {
        if (Blanks.contains(c) || c == QLatin1Char('+'))
            continue;
        number += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }
    return number;
}

} // namespace builders
