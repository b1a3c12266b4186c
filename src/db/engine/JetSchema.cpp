/*
 * Classifies a declared column type by case-insensitive prefix, ignoring surrounding spaces: dates
 * first, then yes/no, then text, then number types, and Unknown for anything else.
 */
#include "db/engine/JetSchema.h"

namespace db::jet {

ValueType typeOfDeclaredColumn(const QString& declaredType) {
    const QString type = declaredType.trimmed().toUpper();
    if (type.startsWith(QLatin1String("DATETIME")))
        return ValueType::Date;
    if (type.startsWith(QLatin1String("BOOL")) || type == QLatin1String("BIT") ||
        type == QLatin1String("YESNO") || type.startsWith(QLatin1String("LOGICAL")))
        return ValueType::Boolean;
    for (const char* text : {"TEXT", "LONGTEXT", "VARCHAR", "CHAR", "MEMO", "GUID"}) {
        if (type.startsWith(QLatin1String(text)))
            return ValueType::Text;
    }
    // Prefix matching lets INTEGER and INT16 fall under INT, and lets sized types like
    // DECIMAL(10,2) pass.
    for (const char* number : {"INT", "TINYINT", "SMALLINT", "DOUBLE", "REAL", "FLOAT", "CURRENCY", "DECIMAL",
                               "NUMERIC", "BYTE"}) {
        if (type.startsWith(QLatin1String(number)))
            return ValueType::Number;
    }
    return ValueType::Unknown;
}

} // namespace db::jet
