#include "builders/StatResult.h"

#include "builders/FieldLine.h"
#include "db/Field.h"
#include "db/engine/SqliteConnection.h"

#include <cmath>

namespace builders {

namespace {

// Numbers with a decimal comma, as the query results show them.
QString numberText(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return QString::number(value.toLongLong());
    // Fifteen significant digits: what a sum of amounts holds, without the noise of binary fractions.
    return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString referenceText(FieldKind kind, const QVariant& value) {
    if (value.isNull())
        return {};
    switch (kind) {
    case FieldKind::YesNo:
        return value.toLongLong() != 0 ? QStringLiteral("Oui") : QStringLiteral("Non");
    case FieldKind::Date:
        return db::displayText(db::FieldKind::DateTime, db::fromStored(db::FieldKind::DateTime, value));
    case FieldKind::Number:
        return numberText(value);
    case FieldKind::Text:
        break;
    }
    return value.toString();
}

} // namespace

qint64 StatTotal(const QList<StatRow>& rows) {
    // Whole numbers add exactly as integers; fractions add with a compensated sum, so that the one
    // rounding at the end is the only one.
    qint64 whole = 0;
    double sum = 0, compensation = 0;
    for (const StatRow& row : rows) {
        if (row.valueText.isEmpty())
            continue;
        if (row.value.typeId() == QMetaType::LongLong || row.value.typeId() == QMetaType::Int) {
            whole += row.value.toLongLong();
            continue;
        }
        const double x = row.value.toDouble();
        const double t = sum + x;
        compensation += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
        sum = t;
    }
    return whole + qint64(std::nearbyint(sum + compensation));
}

StatResult ComputeStatistic(db::SqliteConnection& connection, const QString& scriptText,
                            const DataBaseDefinition& definition, int dossierId) {
    const StatScript script = StatScript::parse(scriptText);
    const FieldLine reference(script.referenceLine);
    StatResult result;
    result.sql = BuildStatSql(script, definition, dossierId);
    result.referenceName = reference.column();
    {
        db::SqliteStatement statement = connection.prepare(result.sql.statistic.join(QLatin1Char('\n')));
        while (statement.step()) {
            StatRow row;
            row.label = referenceText(reference.kind(), statement.value(0));
            row.value = statement.value(1);
            row.valueText = numberText(row.value);
            result.rows << row;
        }
    }
    result.total = StatTotal(result.rows);
    result.list = RunQuerySql(connection, result.sql.list);
    return result;
}

} // namespace builders
