/*
 * Reads and writes the text of a statistics script. parse walks the lines once, switching part on
 * each marker line (compared trimmed, in any case) and filing later lines into the reference, the
 * fields or the filters. Lines before the first marker are ignored, and stored lines keep their
 * own spacing. text writes the same parts back in the fixed marker order.
 */
#include "builders/StatScript.h"

#include <QRegularExpression>

namespace builders {

StatScript StatScript::parse(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = text.split(breaks);
    StatScript script;
    enum class Part { Head, Reference, Fields, Filters } part = Part::Head;
    for (const QString& line : lines) {
        const QString marker = line.trimmed();
        if (marker.compare(QLatin1String("[STATFIELD]"), Qt::CaseInsensitive) == 0) {
            part = Part::Reference;
        } else if (marker.compare(QLatin1String("[FIELDS]"), Qt::CaseInsensitive) == 0) {
            part = Part::Fields;
        } else if (marker.compare(QLatin1String("[FILTERS]"), Qt::CaseInsensitive) == 0) {
            part = Part::Filters;
        } else if (part == Part::Reference && script.referenceLine.isEmpty()) {
            const qsizetype brace = line.indexOf(QLatin1Char('{'));
            script.referenceLine = brace < 0 ? line : line.left(brace);
            if (brace >= 0) {
                const qsizetype end = line.indexOf(QLatin1Char('}'), brace);
                script.valueColumn = line.mid(brace + 1, end < 0 ? -1 : end - brace - 1).trimmed();
            }
        } else if (part == Part::Fields && !line.trimmed().isEmpty()) {
            script.fields << line;
        } else if (part == Part::Filters && !line.trimmed().isEmpty()) {
            script.filters << line;
        }
    }
    return script;
}

QString StatScript::text() const {
    QStringList lines{QStringLiteral("[STATFIELD]"),
                      referenceLine + QLatin1Char('{') + valueColumn + QLatin1Char('}'),
                      QStringLiteral("[FIELDS]")};
    lines << fields << QStringLiteral("[FILTERS]") << filters;
    return lines.join(QLatin1String("\r\n"));
}

// Example: "CONTRAT.id" is counted, "CONTRAT.MONTANT" summed.
bool IsCountColumn(const QString& valueColumn) {
    return valueColumn.endsWith(QLatin1String(".ID"), Qt::CaseInsensitive);
}

} // namespace builders
