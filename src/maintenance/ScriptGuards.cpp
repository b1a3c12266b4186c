/*
 * Answers the guard lines of an update script by reading the database schema and rows:
 * GuardSkipsBlock takes the argument in parentheses, dispatches on the line's directive and
 * returns true when the guarded block should be skipped. Table and field names are matched
 * case-insensitively against the connection's table and column lists, and a field argument must
 * name an existing table or the guard throws. FieldTypeCode and FieldTypeNameCode turn a declared
 * column type and a field-type name into the same integer scale, so a type guard compares two
 * codes.
 */
#include "maintenance/ScriptGuards.h"

#include "maintenance/ScriptLine.h"

#include "base/AppError.h"
#include "db/engine/SqliteConnection.h"

#include <QHash>

namespace maintenance {

namespace {

// A TABLE.CHAMP argument split at its first dot, each side trimmed.
struct FieldName {
    QString table;
    QString field;
};

// Splits at the first dot only, so "CLIENT.NOM" gives CLIENT and NOM, and "A.B.C" gives table A
// and field "B.C"; no dot, a leading dot or a trailing dot throws.
FieldName fieldName(const QString& argument) {
    const qsizetype dot = argument.indexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == argument.size() - 1)
        throw base::AppError(
            QStringLiteral("« %1 » ne désigne pas un champ (TABLE.CHAMP attendu).").arg(argument));
    return {argument.left(dot).trimmed(), argument.mid(dot + 1).trimmed()};
}

bool tableExists(db::SqliteConnection& connection, const QString& table) {
    // Compares upper-cased names, so "client" finds a table listed as "CLIENT".
    const QString wanted = table.toUpper();
    for (const QString& name : connection.tableNames())
        if (name.toUpper() == wanted)
            return true;
    return false;
}

// The columns of a table that must be there: a guard on a missing table cannot be answered.
QList<db::ColumnInfo> columnsOf(db::SqliteConnection& connection, const QString& table) {
    if (!tableExists(connection, table))
        throw base::AppError(QStringLiteral("La table « %1 » n'existe pas.").arg(table));
    return connection.columns(table);
}

// Returns a pointer into the given list, usable only while that list lives; nullptr when no column
// name matches ignoring case.
const db::ColumnInfo* findColumn(const QList<db::ColumnInfo>& columns, const QString& field) {
    const QString wanted = field.toUpper();
    for (const db::ColumnInfo& column : columns)
        if (column.name.toUpper() == wanted)
            return &column;
    return nullptr;
}

bool fieldExists(db::SqliteConnection& connection, const QString& argument) {
    const FieldName name = fieldName(argument);
    // A missing field gives false, but a missing table throws from columnsOf.
    return findColumn(columnsOf(connection, name.table), name.field) != nullptr;
}

bool fieldHasType(db::SqliteConnection& connection, const QString& argument) {
    // The type name follows the first comma: "CLIENT.NOM,ftWideString" splits into "CLIENT.NOM"
    // and "ftWideString".
    const qsizetype comma = argument.indexOf(QLatin1Char(','));
    if (comma < 0)
        throw base::AppError(
            QStringLiteral("« %1 » ne donne pas de type de champ (TABLE.CHAMP,ftType attendu).")
                .arg(argument));
    const FieldName name = fieldName(argument.left(comma));
    const db::ColumnInfo* column = findColumn(columnsOf(connection, name.table), name.field);
    // Both sides become codes: a column declared TEXT(50) gives 24, and "ftWideString" sits at
    // index 24 of the name list, so the guard holds. A missing column gives false.
    return column && FieldTypeCode(*column) == FieldTypeNameCode(argument.mid(comma + 1).trimmed());
}

bool tableHasRows(db::SqliteConnection& connection, const QString& table) {
    // True as soon as one row is read; the statement selects id, so the table must have an id
    // column.
    db::SqliteStatement statement = connection.prepare(QStringLiteral("SELECT id FROM ") + table);
    return statement.step();
}

} // namespace

bool GuardSkipsBlock(db::SqliteConnection& connection, const ScriptLine& line) {
    const QString argument = ParenthesisedArgument(line.text);
    if (argument.isEmpty())
        throw base::AppError(
            QStringLiteral("La condition « %1 » n'a pas d'argument.").arg(line.text.trimmed()));
    // Each "Not" guard skips when its condition holds and each plain guard skips when it fails:
    // NotTableExists(CLIENT) skips its block once CLIENT exists, TableExists(CLIENT) skips while
    // it does not, and TableEmpty skips once the table has a row.
    switch (line.directive) {
    case Directive::NotFieldType:
        return fieldHasType(connection, argument);
    case Directive::NotFieldExists:
        return fieldExists(connection, argument);
    case Directive::FieldExists:
        return !fieldExists(connection, argument);
    case Directive::NotTableExists:
        return tableExists(connection, argument);
    case Directive::TableExists:
        return !tableExists(connection, argument);
    case Directive::TableEmpty:
        return tableHasRows(connection, argument);
    // Lines that are not guards never cause a skip.
    default:
        return false;
    }
}

int FieldTypeCode(const db::ColumnInfo& column) {
    // Upper-cased first so "integer" and "Integer" are treated alike.
    QString type = column.declaredType.trimmed().toUpper();
    if (column.primaryKey && type == QLatin1String("INTEGER"))
        return 14; // ftAutoInc: our keys are INTEGER PRIMARY KEY AUTOINCREMENT
    // Drops a size suffix, so "TEXT(50)" is looked up as "TEXT".
    const qsizetype size = type.indexOf(QLatin1Char('('));
    if (size >= 0)
        type = type.left(size).trimmed();
    static const QHash<QString, int> codes{
        {QStringLiteral("AUTO"), 14},   {QStringLiteral("INT16"), 2}, {QStringLiteral("INT32"), 3},
        {QStringLiteral("TEXT"), 24},   {QStringLiteral("MEMO"), 39}, {QStringLiteral("LONGTEXT"), 39},
        {QStringLiteral("BLOB"), 15},   {QStringLiteral("BOOL"), 5},  {QStringLiteral("DATETIME"), 11},
        {QStringLiteral("DOUBLE"), 6},  {QStringLiteral("REAL"), 6},  {QStringLiteral("CURRENCY"), 7},
        {QStringLiteral("TINYINT"), 4}, {QStringLiteral("GUID"), 35},
    };
    // A declared type missing from the table, such as VARCHAR, gives 0.
    return codes.value(type, 0);
}

int FieldTypeNameCode(const QString& name) {
    // Each name's code is its position in the list, so "ftUnknown" is 0, "ftInteger" 3 and
    // "ftGuid" 35; the map is built once, on the first call.
    static const QHash<QString, int> codes = [] {
        const char* names[] = {
            "ftUnknown",    "ftString",     "ftSmallint", "ftInteger",     "ftWord",      "ftBoolean",
            "ftFloat",      "ftCurrency",   "ftBCD",      "ftDate",        "ftTime",      "ftDateTime",
            "ftBytes",      "ftVarBytes",   "ftAutoInc",  "ftBlob",        "ftMemo",      "ftGraphic",
            "ftFmtMemo",    "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor",    "ftFixedChar",
            "ftWideString", "ftLargeInt",   "ftADT",      "ftArray",       "ftReference", "ftDataSet",
            "ftOraBlob",    "ftOraClob",    "ftVariant",  "ftInterface",   "ftIDispatch", "ftGuid"};
        QHash<QString, int> map;
        for (int code = 0; code < int(std::size(names)); ++code)
            map.insert(QLatin1String(names[code]), code);
        // Added separately because the list stops at "ftGuid"; its code matches the 39 that
        // FieldTypeCode gives MEMO and LONGTEXT.
        map.insert(QStringLiteral("ftWideMemo"), 39);
        return map;
    }();
    // The lookup is case-sensitive: "ftinteger" gives 0.
    return codes.value(name, 0);
}

} // namespace maintenance
