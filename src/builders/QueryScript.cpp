/*
 * Reads and writes the two-section script format. parse sends each non-blank line to the section
 * whose marker came last and drops lines before any marker. Markers are compared trimmed, but the
 * lines are kept as written. text() writes both markers even when a section is empty.
 */
#include "builders/QueryScript.h"

#include "builders/DefinitionFile.h"

namespace builders {

QueryScript QueryScript::parse(const QString& text) {
    QueryScript script;
    QStringList* target = nullptr;
    for (const QString& line : SplitScriptLines(text)) {
        const QString marker = line.trimmed();
        if (marker == QLatin1String("[FIELDS]"))
            target = &script.fields;
        else if (marker == QLatin1String("[FILTERS]"))
            target = &script.filters;
        else if (target && !marker.isEmpty())
            target->append(line);
    }
    return script;
}

QString QueryScript::text() const {
    QStringList lines;
    lines << QStringLiteral("[FIELDS]") << fields << QStringLiteral("[FILTERS]") << filters;
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace builders
