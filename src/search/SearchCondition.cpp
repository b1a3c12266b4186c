/*
 * Builds one SQL condition and appends it to a WHERE clause under construction. The value is cut,
 * checked and written for its kind before any text is appended, so a value or operator that throws
 * leaves the clause unchanged.
 */
#include "search/SearchCondition.h"

#include "base/AppError.h"
#include "base/DateText.h"
#include "search/CriterionChecks.h"

namespace search {

namespace {

QString quotedText(const QString& value) {
    QString doubled = value;
    // Doubling apostrophes keeps a value inside its quotes: "l'état" is written 'l''état'.
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString writtenValue(ValueKind kind, const QString& value, bool pattern) {
    if (kind == ValueKind::YesNo)
        return value.toUpper() == QLatin1String("NON") ? QStringLiteral("False") : QStringLiteral("True");
    // A pattern on a date or an amount is matched against its text, as the engine shows it.
    if (pattern || kind == ValueKind::Text)
        return quotedText(value);
    if (kind == ValueKind::Date) {
        const QDate date = base::datetext::fromDisplay(value);
        if (!date.isValid())
            throw base::AppError(QStringLiteral("« %1 » n'est pas une date (jj/mm/aaaa).").arg(value));
        return base::datetext::toJetLiteral(date);
    }
    QString number = SqlNumberText(value);
    if (number.isEmpty())
        throw base::AppError(QStringLiteral("« %1 » n'est pas un nombre.").arg(value));
    return number;
}

} // namespace

bool IsSearchOperator(const QString& text) {
    return text == QLatin1String("=") || text == QLatin1String(">") || text == QLatin1String("<") ||
           text == QLatin1String(">=") || text == QLatin1String("<=");
}

QString LeftCharacters(const QString& text, int count) {
    if (text.size() <= count)
        return text;
    int end = count;
    // Cutting between a high and a low surrogate would leave half a character, so the cut moves
    // back one: a count of 3 on "ab" plus an emoji (four UTF-16 units) keeps "ab".
    if (end > 0 && text[end - 1].isHighSurrogate())
        --end;
    return text.left(end);
}

void AppendCondition(QString& clause, const QString& column, const QString& op, const QString& link,
                     ValueKind kind, const QString& value) {
    const QString cut = LeftCharacters(value, MaximumValueLength);
    // The test runs on the cut value, so a "%" beyond the first 255 characters does not make a
    // pattern.
    const bool pattern = cut.contains(QLatin1Char('%'));
    // A pattern skips the operator check because LIKE takes the operator's place.
    if (!pattern && !IsSearchOperator(op))
        throw base::AppError(QStringLiteral("Opérateur de comparaison inconnu : « %1 ».").arg(op));
    const QString written = writtenValue(kind, cut, pattern);
    // Only a clause that is exactly "WHERE" takes its first condition without a link.
    if (clause == QLatin1String("WHERE"))
        clause += QLatin1Char(' ');
    else if (link == QLatin1String("OU"))
        clause += QStringLiteral(" OR ");
    else
        clause += QStringLiteral(" AND ");
    clause += column;
    clause += pattern ? QStringLiteral(" LIKE ") : op;
    clause += written;
}

} // namespace search
