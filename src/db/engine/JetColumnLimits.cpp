/*
 * Reads the limits that a column's declared type text sets. A text size comes from the number in
 * parentheses after the type word. An integer range comes from the type word's prefix, matched
 * after trimming and upper-casing. Columns whose text size is not known give 0, and types with no
 * integer width give false.
 */
#include "db/engine/JetColumnLimits.h"

#include "db/engine/JetSchema.h"

#include <QRegularExpression>
#include <limits>

namespace db::jet {

int textSizeOfDeclaredColumn(const QString& declaredType) {
    if (typeOfDeclaredColumn(declaredType) != ValueType::Text)
        return 0;
    // Only a number in parentheses directly after the first word counts, so TEXT(128) gives 128.
    // TEXT alone, or TEXT(x), matches nothing and gives 0.
    static const QRegularExpression size(QStringLiteral("^\\s*\\w+\\s*\\(\\s*(\\d+)\\s*\\)"));
    const QRegularExpressionMatch match = size.match(declaredType);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

bool integerRangeOfDeclaredColumn(const QString& declaredType, qint64& low, qint64& high) {
    const QString type = declaredType.trimmed().toUpper();
    // Prefixes are checked from the narrowest width to the widest, and the first match wins.
    if (type.startsWith(QLatin1String("TINYINT")) || type.startsWith(QLatin1String("BYTE"))) {
        low = 0;
        high = 255;
    } else if (type.startsWith(QLatin1String("INT16")) || type.startsWith(QLatin1String("SMALLINT")) ||
               type.startsWith(QLatin1String("SHORT"))) {
        low = std::numeric_limits<qint16>::min();
        high = std::numeric_limits<qint16>::max();
    } else if (type.startsWith(QLatin1String("INT32")) || type.startsWith(QLatin1String("LONG")) ||
               type == QLatin1String("INT")) {
        low = std::numeric_limits<qint32>::min();
        high = std::numeric_limits<qint32>::max();
    } else if (type.startsWith(QLatin1String("INT"))) {
        low = std::numeric_limits<qint64>::min();
        high = std::numeric_limits<qint64>::max();
    } else {
        return false;
    }
    return true;
}

} // namespace db::jet
