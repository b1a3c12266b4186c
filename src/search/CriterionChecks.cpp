/*
 * Validates and normalises the values of a criterion row. A regular expression accepts number
 * texts, which are then rewritten for SQL, and a fixed-position parser turns dd/mm/yyyy texts into
 * dates. IsValidCriterion looks the row's label up among the search fields and applies the check
 * its kind calls for, while text and yes/no values pass as soon as they are non-empty.
 */
#include "search/CriterionChecks.h"

#include "search/SearchFields.h"

#include <QRegularExpression>

namespace search {

namespace {

// Spaces between thousands: the ordinary blank and the two no-break spaces French typing produces.
const QString Blanks = QStringLiteral(" \u00A0\u202F");

const QRegularExpression& numberPattern() {
    // Built on first use and shared by every later call. The grouped alternative needs one to
    // three leading digits and then groups of exactly three after a blank, so "1 234" passes and
    // "12 34" is refused; "1234" passes through the plain-digits alternative.
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(?:[0-9]+|[0-9]{1,3}(?:[ \u00A0\u202F][0-9]{3})+)(?:[.,][0-9]+)?$"));
    return pattern;
}

bool allDigits(QStringView text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

bool IsNumberText(const QString& text) {
    return numberPattern().match(text).hasMatch();
}

QString SqlNumberText(const QString& text) {
    if (!IsNumberText(text))
        return QString();
    QString number;
    // The text already matched the pattern, so dropping blanks and "+" and turning the one
    // possible comma into a point leaves a plain decimal: "-1 234,5" gives "-1234.5".
    for (const QChar c : text) {
        if (Blanks.contains(c) || c == QLatin1Char('+'))
            continue;
        number += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }
    return number;
}

QDate ParseDateText(const QString& text) {
    if (text.size() != 10 || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/'))
        return QDate();
    const QStringView view(text);
    // toInt accepts a sign, so "+5/03/2020" would pass as the 5th without this digits-only check
    // on each slice.
    if (!allDigits(view.mid(0, 2)) || !allDigits(view.mid(3, 2)) || !allDigits(view.mid(6, 4)))
        return QDate();
    const int day = view.mid(0, 2).toInt();
    const int month = view.mid(3, 2).toInt();
    const int year = view.mid(6, 4).toInt();
    if (year < 1900 || year > 2099)
        return QDate();
    // QDate refuses a day beyond its month's length (31/02, 29/02 outside leap years).
    return QDate(year, month, day);
}

bool IsValidCriterion(const QString& fieldLabel, const QString& value) {
    if (value.isEmpty())
        return false;
    const std::optional<SearchField> field = FindSearchField(fieldLabel);
    if (!field)
        return false;
    switch (field->kind) {
    case ValueKind::Date:
        return IsDateText(value);
    case ValueKind::Number:
        return IsNumberText(value);
    case ValueKind::Text:
    case ValueKind::YesNo:
        return true;
    }
    // Reached only with a kind outside the four enumerators.
    return false;
}

} // namespace search
