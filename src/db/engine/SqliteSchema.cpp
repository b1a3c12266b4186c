/*
 * Supplies the Jet translator with the column types of the open database, read lazily through
 * schema queries and cached. refresh() compares the engine's schema_version with the last one seen
 * and drops every cache when it differs. columnTypes() then reads the table and view names once,
 * and each table's columns the first time that table is asked for, all keyed in upper case.
 */
#include "db/engine/SqliteSchema.h"

#include <sqlite3.h>

namespace db {

namespace {

// Runs a query of the schema; false when the engine refuses it (the caller then knows no types).
template <class Row> bool query(sqlite3* handle, const char* sql, const QString& parameter, Row row) {
    sqlite3_stmt* statement = nullptr;
    // Any failure, at prepare or while stepping (which finalize then reports), gives false.
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    // A null parameter binds nothing, for queries without a placeholder; SQLITE_TRANSIENT makes
    // the engine copy the text, since utf8 ends with this block.
    if (!parameter.isNull()) {
        const QByteArray utf8 = parameter.toUtf8();
        sqlite3_bind_text(statement, 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
        row(statement);
    return sqlite3_finalize(statement) == SQLITE_OK;
}

QString textColumn(sqlite3_stmt* statement, int column) {
    // The text is fetched before its size so that sqlite3_column_bytes counts the UTF-8 bytes of
    // that text.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

} // namespace

void SqliteSchema::reset(sqlite3* handle) {
    m_db = handle;
    // -1 is a version no read returns, so the next refresh() takes whatever it reads as new.
    m_version = -1;
    m_namesRead = false;
    m_tableNames.clear();
    m_tables.clear();
}

void SqliteSchema::refresh() {
    if (!m_db)
        return;
    int version = -1;
    query(m_db, "PRAGMA schema_version", QString(),
          [&version](sqlite3_stmt* statement) { version = sqlite3_column_int(statement, 0); });
    if (version != m_version) {
        reset(m_db);
        m_version = version;
    }
}

QHash<QString, jet::ValueType> SqliteSchema::columnTypes(const QString& table) const {
    if (!m_db)
        return {};
    if (!m_namesRead) {
        // When the name query fails the flag stays false, so the names are asked for again on the
        // next call.
        m_namesRead = query(
            m_db, "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view')", QString(),
            [this](sqlite3_stmt* statement) { m_tableNames.insert(textColumn(statement, 0).toUpper()); });
    }
    const QString name = table.toUpper();
    // Unknown names are not cached, but a known table keeps its hash once read, even an empty one.
    if (!m_tableNames.contains(name))
        return {};
    const auto cached = m_tables.constFind(name);
    if (cached != m_tables.constEnd())
        return *cached;
    QHash<QString, jet::ValueType> columns;
    query(m_db, "SELECT name, type FROM pragma_table_info(?)", table, [&columns](sqlite3_stmt* statement) {
        columns.insert(textColumn(statement, 0).toUpper(),
                       jet::typeOfDeclaredColumn(textColumn(statement, 1)));
    });
    m_tables.insert(name, columns);
    return columns;
}

} // namespace db
