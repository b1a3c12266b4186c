/*
 * Splits the tail of a filter line into an operator and a value, then writes them as a SQL
 * comparison. The field's kind decides how the value is quoted or converted, and a value that does
 * not fit its kind throws AppError with a French text.
 */
#include "builders/FilterCondition.h"

#include "base/AppError.h"
#include "base/DateText.h"
#include "builders/FilterValues.h"

namespace builders {

QString QuotedText(const QString& value) {
    QString doubled = value;
    // O'Brien becomes 'O''Brien'.
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

FilterCondition FilterCondition::parse(const QString& line) {
    // Two-character operators come first, so "<=" is not read as "<" with a value starting "=".
    static const char* const operators[] = {"<>", "<=", "=<", ">=", "<", ">", "="};
    FilterCondition condition{FieldLine(line), {}, {}};
    const QString rest = condition.field.tail();
    for (const char* op : operators) {
        const QLatin1String text(op);
        if (rest.startsWith(text)) {
            condition.op = text;
            // The value is the rest of the tail, untrimmed: ">=100" gives op ">=" and value "100".
            condition.value = rest.mid(text.size());
            break;
        }
    }
    // A tail with no known operator leaves op empty, and sql() then throws.
    return condition;
}

QString FilterCondition::sql(const QString& column) const {
    if (op.isEmpty())
        throw base::AppError(QStringLiteral("Le filtre « %1 » n'a pas d'opérateur.").arg(field.head()));
    // "=<" is accepted in the file but always written as "<=".
    const QString written = op == QLatin1String("=<") ? QStringLiteral("<=") : op;
    // With "=", a "%" in the value makes a like match, whatever the field's kind.
    if (op == QLatin1String("=") && value.contains(QLatin1Char('%')))
        return column + QStringLiteral(" like ") + QuotedText(value);
    switch (field.kind()) {
    case FieldKind::YesNo:
        // "oui" in any case gives True, and any other value gives False.
        return column + written +
               (value.toUpper() == QLatin1String("OUI") ? QStringLiteral("True") : QStringLiteral("False"));
    case FieldKind::Date: {
        const QDate date = FilterDate(value);
        if (!date.isValid())
            throw base::AppError(
                QStringLiteral("La valeur « %1 » du filtre n'est pas une date jj/mm/aaaa.").arg(value));
        return column + written + base::datetext::toJetLiteral(date);
    }
    case FieldKind::Number: {
        const QString number = FilterNumberSql(value);
        if (number.isEmpty())
            throw base::AppError(
                QStringLiteral("La valeur « %1 » du filtre n'est pas un nombre.").arg(value));
        return column + written + number;
    }
    case FieldKind::Text:
        break;
    }
    // Text fields, and any kind not handled above, compare against the quoted value.
    return column + written + QuotedText(value);
}

} // namespace builders
