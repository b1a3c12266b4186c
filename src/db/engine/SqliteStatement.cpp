/*
 * Wraps one prepared engine statement: the constructor prepares it and rejects text holding more
 * than one statement. bind/bindInt fill parameters, step() walks the rows and the column readers
 * read the current row. Each engine error becomes an AppError through fail(). The statement is
 * move-only, and the object holding it finalizes it.
 */
#include "db/engine/SqliteStatement.h"

#include "base/AppError.h"
#include "db/engine/EngineErrors.h"

#include <sqlite3.h>

namespace db {

SqliteStatement::SqliteStatement(sqlite3* handle, const QString& sql) : m_db(handle), m_sql(sql) {
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt, &tail);
    // On failure m_stmt is nulled and fail() throws, so the tail check below never runs.
    if (rc != SQLITE_OK) {
        m_stmt = nullptr;
        fail(rc);
    }
    // The engine would run the first statement and drop the others without a word.
    const char* end = utf8.constData() + utf8.size();
    // m_stmt is also null when the text holds only blanks or comments: the object then exists with
    // isValid() false.
    if (m_stmt && tail && tail < end) {
        sqlite3_stmt* next = nullptr;
        const int nextRc = sqlite3_prepare_v2(m_db, tail, static_cast<int>(end - tail), &next, nullptr);
        sqlite3_finalize(next);
        // The rest is accepted only when it prepares to nothing. Example: "SELECT 1; -- note"
        // leaves next null and passes, while "SELECT 1; SELECT 2" gives a statement and throws.
        if (nextRc != SQLITE_OK || next) {
            // A constructor that throws runs no destructor, so the statement must be finalized
            // here.
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            throw base::AppError(
                QStringLiteral("La requête contient plusieurs instructions : elles doivent être exécutées "
                               "une à une.\rRequête : ") +
                m_sql);
        }
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_sql(std::move(other.m_sql)) {
    // The moved-from object keeps a null statement, which its destructor's finalize passes over.
    other.m_stmt = nullptr;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The statement already held is finalized before it is replaced.
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_sql = std::move(other.m_sql);
        other.m_stmt = nullptr;
    }
    return *this;
}

void SqliteStatement::fail(int code) const {
    throw base::AppError(engineErrorText(m_db, code, m_sql));
}

void SqliteStatement::bind(int index, const QVariant& value) {
    int rc = SQLITE_OK;
    // Both an invalid QVariant and a null one bind SQL NULL.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            // A boolean is stored as integer 0 or 1.
            rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(),
                                     static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        // Every other type binds the text of toString(), for example a QString or a QDate.
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, utf8.constData(),
                                     static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(rc);
}

void SqliteStatement::bindInt(int index, qint64 value) {
    const int rc = sqlite3_bind_int64(m_stmt, index, value);
    if (rc != SQLITE_OK)
        fail(rc);
}

void SqliteStatement::clearBindings() {
    // Sets every parameter back to NULL; the statement itself is not reset.
    sqlite3_clear_bindings(m_stmt);
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // sqlite3_reset returns the error of the failed step and rearms the statement; the step's own
    // code is kept when reset reports none.
    const int code = sqlite3_reset(m_stmt);
    fail(code != SQLITE_OK ? code : rc);
}

int SqliteStatement::run() {
    while (step()) {
    }
    // sqlite3_changes counts the connection's most recent INSERT, UPDATE or DELETE, so a query
    // that writes nothing still reports that earlier count.
    return sqlite3_changes(m_db);
}

void SqliteStatement::reset() {
    // Bindings survive a reset, so a rerun binds only what changes.
    sqlite3_reset(m_stmt);
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString SqliteStatement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString SqliteStatement::columnDeclType(int column) const {
    const char* type = sqlite3_column_decltype(m_stmt, column);
    // A result column that is an expression has no declared type and gives a null QString.
    return type ? QString::fromUtf8(type).toUpper() : QString();
}

QString SqliteStatement::columnTable(int column) const {
    const char* table = sqlite3_column_table_name(m_stmt, column);
    return table ? QString::fromUtf8(table) : QString();
}

QVariant SqliteStatement::value(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT:
        return QVariant(textValue(column));
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(m_stmt, column);
        const int size = sqlite3_column_bytes(m_stmt, column);
        return QVariant(QByteArray(static_cast<const char*>(data), size));
    }
    default:
        return QVariant();
    }
}

bool SqliteStatement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 SqliteStatement::intValue(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::doubleValue(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

QString SqliteStatement::textValue(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

const char* SqliteStatement::utf8Value(int column, int* bytes) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    *bytes = sqlite3_column_bytes(m_stmt, column);
    return text;
}

SqliteStatement::Storage SqliteStatement::storage(int column) const {
    // The enum's values 1 to 5 are the engine's SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT,
    // SQLITE_BLOB and SQLITE_NULL, so the cast maps each storage class directly.
    return static_cast<Storage>(sqlite3_column_type(m_stmt, column));
}

const char* SqliteStatement::rawBytes(int column, int* bytes) const {
    if (sqlite3_column_type(m_stmt, column) == SQLITE_BLOB) {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        *bytes = sqlite3_column_bytes(m_stmt, column);
        return data;
    }
    // Any non-blob value is read as text, which the engine converts: an integer 42 comes back as
    // "42" with bytes set to 2.
    return utf8Value(column, bytes);
}

} // namespace db
