/*
 * Answers the translator's catalogue questions by querying an open SQLite handle: table_info and
 * column metadata for columns, sqlite_schema for index SQL, sqlite_sequence for the last counter
 * key, and any query for a column of Jet literals. Each method prepares its own statement through
 * SqliteStatement and steps it to the end.
 */
#include "db/engine/JetSqliteCatalogue.h"

#include "db/engine/SqliteStatement.h"

#include <sqlite3.h>

namespace db::jet {

QList<Catalogue::Column> SqliteCatalogue::columns(const QString& table) const {
    QList<Column> list;
    SqliteStatement statement(
        m_db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"));
    statement.bind(1, table);
    while (statement.step()) {
        Column column;
        column.name = statement.textValue(0);
        column.declaredType = statement.textValue(1);
        column.notNull = statement.intValue(2) != 0;
        column.defaultValue = statement.isNull(3) ? QString() : statement.textValue(3);
        // pk is the column's 1-based place in the primary key, and 0 outside it.
        column.keyPosition = static_cast<int>(statement.intValue(4));
        const char* collation = nullptr;
        int autoIncrement = 0;
        const QByteArray tableName = table.toUtf8(), columnName = column.name.toUtf8();
        if (sqlite3_table_column_metadata(m_db, nullptr, tableName.constData(), columnName.constData(),
                                          nullptr, &collation, nullptr, nullptr,
                                          &autoIncrement) == SQLITE_OK) {
            const QString name = QString::fromUtf8(collation ? collation : "");
            // BINARY is SQLite's default comparison, so it is left empty and declaration() writes
            // no COLLATE for it.
            if (name.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0)
                column.collation = name;
            column.autoIncrement = autoIncrement != 0;
        }
        list.append(column);
    }
    return list;
}

QStringList SqliteCatalogue::indexStatements(const QString& table) const {
    QStringList list;
    SqliteStatement statement(
        m_db,
        QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE "
                       "AND sql IS NOT NULL ORDER BY name"));
    statement.bind(1, table);
    while (statement.step())
        list << statement.textValue(0);
    return list;
}

qint64 SqliteCatalogue::lastKey(const QString& table) const {
    // The sequence table exists only once a table with an increasing key has been written.
    SqliteStatement exists(m_db,
                           QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_sequence'"));
    if (!exists.step())
        return 0;
    SqliteStatement statement(
        m_db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"));
    statement.bind(1, table);
    // The result is also 0 when the table has no row in the sequence table yet.
    return statement.step() ? statement.intValue(0) : 0;
}

QStringList SqliteCatalogue::values(const QString& engineSql) const {
    QStringList list;
    SqliteStatement statement(m_db, engineSql);
    while (statement.step()) {
        // Each row's first column becomes a Jet literal: integers as digits, floats with 17
        // significant digits so they read back equal, and any other storage as quoted text with
        // each quote doubled, so O'Neil gives 'O''Neil'.
        switch (statement.storage(0)) {
        case SqliteStatement::Storage::Null:
            list << QStringLiteral("Null");
            break;
        case SqliteStatement::Storage::Integer:
            list << QString::number(statement.intValue(0));
            break;
        case SqliteStatement::Storage::Float:
            list << QString::number(statement.doubleValue(0), 'g', 17);
            break;
        default: {
            QString text = statement.textValue(0);
            text.replace(QLatin1Char('\''), QLatin1String("''"));
            list << QLatin1Char('\'') + text + QLatin1Char('\'');
            break;
        }
        }
    }
    return list;
}

} // namespace db::jet
