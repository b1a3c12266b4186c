/*
 * Implements the two row sources behind a dataset. KeysetCursor analyses a single-table SELECT,
 * describes its fields from the table's columns and reads every matching rowid in order when it is
 * built. After that it reads rows on demand, a page of PageSize keys at a time, and only for the
 * short fields asked for so far. Fields of a long kind are read one at a time and cached for the
 * last row asked. Inserts, updates and deletes work by rowid, and an update checks the values read
 * before the edit. SnapshotCursor runs the statement once, keeps every row in memory and throws on
 * any write.
 */
#include "db/DatasetCursor.h"

#include "base/AppError.h"
#include "db/engine/JetSelectTypes.h"
#include "db/engine/JetSyntax.h"
#include "db/engine/SqliteConnection.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace db {

namespace {

QString quoted(const QString& identifier) {
    return jet::sqliteSyntax().quoteName(identifier);
}

// Marked noreturn so that SnapshotCursor::insertRow can end on this call without returning an int.
[[noreturn]] void readOnly() {
    throw base::AppError(
        QStringLiteral("Ces données sont en lecture seule : elles ne peuvent pas être modifiées."));
}

} // namespace

// ---------------------------------------------------------------- KeysetCursor

KeysetCursor::KeysetCursor(SqliteConnection& connection, const QString& jetSql) : m_connection(connection) {
    const jet::SelectShape shape = jet::analyseSelect(jetSql, &connection.schema());
    m_table = quoted(shape.table);
    // Fields are described before the keys are read, so a missing table or column throws before
    // any key query runs.
    describeFields(shape);
    readKeys(shape.tableAlias, shape.where, shape.orderBy);
}

KeysetCursor::~KeysetCursor() = default;

void KeysetCursor::describeFields(const jet::SelectShape& shape) {
    const QList<ColumnInfo> columns = m_connection.columns(shape.table);
    if (columns.isEmpty())
        throw base::AppError(
            QStringLiteral("La table « %1 » n'existe pas dans la base de données.").arg(shape.table));
    // Only a lone key column declared INTEGER is the engine's row key; any other key is a plain column.
    const auto keys =
        std::count_if(columns.begin(), columns.end(), [](const ColumnInfo& c) { return c.primaryKey; });
    // Captures the count of key columns. A table whose key spans two columns gets no AutoIncrement
    // field, even when one of them is declared INTEGER.
    auto describe = [keys](const ColumnInfo& column, const QString& name) {
        FieldInfo field;
        field.name = name;
        field.column = column.name;
        field.declaredType = column.declaredType;
        field.kind = fieldKindOfDeclaredType(column.declaredType);
        // The declared type must be exactly "INTEGER": a differently cased or longer type name
        // keeps its ordinary kind.
        if (column.primaryKey && keys == 1 && column.declaredType == QLatin1String("INTEGER"))
            field.kind = FieldKind::AutoIncrement;
        return field;
    };
    // With a star the fields follow the table's column order and take the column names. Otherwise
    // each wanted column is found case-blind and named by its alias when it has one.
    if (shape.star) {
        for (const ColumnInfo& column : columns)
            m_fields.push_back(describe(column, column.name));
    } else {
        for (const jet::SelectColumn& wanted : shape.columns) {
            const auto found = std::find_if(columns.begin(), columns.end(), [&](const ColumnInfo& c) {
                return c.name.compare(wanted.column, Qt::CaseInsensitive) == 0;
            });
            if (found == columns.end())
                throw base::AppError(QStringLiteral("La colonne « %1 » n'existe pas dans la table « %2 ».")
                                         .arg(wanted.column, shape.table));
            m_fields.push_back(describe(*found, wanted.alias.isEmpty() ? wanted.column : wanted.alias));
        }
    }
    // No field is read by page yet; want() assigns slots as values are first asked for.
    m_slotOfField.assign(m_fields.size(), -1);
}

// Gives the field the next slot and rebuilds both page statements. The rowid comes first, then
// each wanted column in slot order. For example, asking field 3 and then field 0 gives SELECT
// rowid, column 3, column 0. The loaded page is dropped because its slots lack the new column.
void KeysetCursor::want(int field) {
    m_slotOfField[static_cast<size_t>(field)] = m_shortCount++;
    std::vector<QString> selected(static_cast<size_t>(m_shortCount));
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_slotOfField[i] >= 0)
            selected[static_cast<size_t>(m_slotOfField[i])] = quoted(m_fields[i].column);
    const QString columns =
        QStringLiteral("rowid, ") + QStringList(selected.begin(), selected.end()).join(QStringLiteral(", "));
    QStringList marks;
    // The list statement always has PageSize marks; fetchPage binds NULL to the unused ones, and
    // rowid IN never matches NULL.
    for (int i = 0; i < PageSize; ++i)
        marks << QStringLiteral("?");
    m_pageStatement = std::make_unique<SqliteStatement>(
        m_connection.prepareNative(QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)")
                                       .arg(columns, m_table, marks.join(QLatin1Char(',')))));
    m_rangeStatement = std::make_unique<SqliteStatement>(m_connection.prepareNative(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid BETWEEN ? AND ?").arg(columns, m_table)));
    m_page = -1;
}

void KeysetCursor::readKeys(const QString& alias, const QString& where, const QString& orderBy) {
    // Only rowids are read here; the WHERE and ORDER BY lines run against the table itself, so no
    // row values are held at open.
    QString sql = QStringLiteral("SELECT rowid FROM ") + m_table;
    // The WHERE and ORDER BY lines name the table by its alias when the statement gives one.
    if (!alias.isEmpty())
        sql += QStringLiteral(" AS ") + quoted(alias);
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // The key ends every order so that rows that sort alike keep one order from one opening to the next.
    sql += QStringLiteral(" ORDER BY ") +
           (orderBy.trimmed().isEmpty() ? QString() : orderBy + QStringLiteral(", ")) +
           QStringLiteral("rowid");
    SqliteStatement statement = m_connection.prepareNative(sql);
    // The position of a key in m_keys is the row number every other method uses.
    while (statement.step())
        m_keys.push_back(statement.intValue(0));
}

qint64 KeysetCursor::key(int row) const {
    // Any row outside the key list, including -1, yields key -1.
    return row >= 0 && row < count() ? m_keys[static_cast<size_t>(row)] : -1;
}

int KeysetCursor::rowOfKey(qint64 key) const {
    // A linear search, so its cost grows with the row count; a duplicate key would give its first
    // row.
    const auto found = std::find(m_keys.begin(), m_keys.end(), key);
    return found == m_keys.end() ? -1 : static_cast<int>(found - m_keys.begin());
}

void KeysetCursor::forgetRows() {
    // Used after an insert or delete, because row positions shift and every cached page and long
    // value may belong to another row.
    m_page = -1;
    m_longRow = -1;
    m_longValues.clear();
}

void KeysetCursor::invalidate(int row) {
    // A negative row forgets everything. Otherwise only the page holding the row is forgotten: row
    // 300 is on page 2 (300 / 128).
    if (row < 0 || row / PageSize == m_page)
        m_page = -1;
    if (row < 0 || row == m_longRow) {
        m_longRow = -1;
        m_longValues.clear();
    }
}

void KeysetCursor::fetchPage(int page) {
    // Marked unloaded first, so a step that throws leaves no half-filled page taken as valid.
    m_page = -1;
    const int first = page * PageSize;
    // The last page may be short: with 300 rows, page 2 starts at 256 and holds 44 rows.
    const int rows = std::min(PageSize, count() - first);
    std::unordered_map<qint64, int> positionOfKey;
    positionOfKey.reserve(static_cast<size_t>(rows));
    qint64 lowest = std::numeric_limits<qint64>::max();
    qint64 highest = std::numeric_limits<qint64>::min();
    for (int i = 0; i < rows; ++i) {
        const qint64 key = m_keys[static_cast<size_t>(first) + static_cast<size_t>(i)];
        positionOfKey.emplace(key, i);
        lowest = std::min(lowest, key);
        highest = std::max(highest, key);
    }
    // Keys close together (a dossier in the order of its Ids) are read by one walk along the table;
    // scattered keys one by one.
    const bool nearby = rows > 0 && highest - lowest < 2 * static_cast<qint64>(rows);
    SqliteStatement& statement = nearby ? *m_rangeStatement : *m_pageStatement;
    statement.reset();
    if (nearby) {
        statement.bindInt(1, lowest);
        statement.bindInt(2, highest);
    } else {
        for (int i = 0; i < PageSize; ++i) {
            if (i < rows)
                statement.bindInt(i + 1, m_keys[static_cast<size_t>(first) + static_cast<size_t>(i)]);
            else
                statement.bind(i + 1, QVariant());
        }
    }
    // Rows the statement does not return stay marked absent and read as null.
    m_present.assign(PageSize, false);
    m_slots.assign(static_cast<size_t>(PageSize) * static_cast<size_t>(m_shortCount), Slot{});
    m_bytes.clear();
    try {
        while (statement.step()) {
            // Matches a returned row to its page position by key, since neither statement returns
            // rows in page order.
            const auto found = positionOfKey.find(statement.intValue(0));
            if (found == positionOfKey.end())
                continue;
            m_present[static_cast<size_t>(found->second)] = true;
            // The slots are laid out row by row: position p uses slots p*m_shortCount up to the
            // next row's start.
            Slot* rowSlots = m_slots.data() + static_cast<ptrdiff_t>(found->second) * m_shortCount;
            for (int c = 0; c < m_shortCount; ++c) {
                const int column = c + 1;
                Slot& slot = rowSlots[c];
                const auto storage = statement.storage(column);
                // The storage class is kept so that slotValue can rebuild the value in the same
                // form.
                slot.type = static_cast<int>(storage);
                if (storage == SqliteStatement::Storage::Integer) {
                    slot.integer = statement.intValue(column);
                } else if (storage == SqliteStatement::Storage::Float) {
                    slot.real = statement.doubleValue(column);
                } else if (storage != SqliteStatement::Storage::Null) {
                    // Text and blob bytes go into one shared buffer, and the slot keeps only their
                    // offset and length.
                    int size = 0;
                    const char* data = statement.rawBytes(column, &size);
                    slot.offset = static_cast<int>(m_bytes.size());
                    slot.length = size;
                    m_bytes.append(data, size);
                }
            }
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    // Reset at once: a statement left on a row would hold the database's read lock.
    statement.reset();
    m_page = page;
}

QVariant KeysetCursor::slotValue(int row, int field) {
    if (m_slotOfField[static_cast<size_t>(field)] < 0)
        want(field);
    if (row / PageSize != m_page)
        fetchPage(row / PageSize);
    // Example: row 300 is position 44 of page 2.
    const int position = row % PageSize;
    // A row deleted by someone else since the keys were read shows empty.
    if (!m_present[static_cast<size_t>(position)])
        return QVariant();
    const Slot& slot = m_slots[static_cast<size_t>(position) * static_cast<size_t>(m_shortCount) +
                               static_cast<size_t>(m_slotOfField[static_cast<size_t>(field)])];
    switch (static_cast<SqliteStatement::Storage>(slot.type)) {
    case SqliteStatement::Storage::Integer:
        return QVariant(static_cast<qlonglong>(slot.integer));
    case SqliteStatement::Storage::Float:
        return QVariant(slot.real);
    case SqliteStatement::Storage::Text:
        // Text is stored as raw bytes and decoded as UTF-8 when read.
        return QVariant(QString::fromUtf8(m_bytes.constData() + slot.offset, slot.length));
    case SqliteStatement::Storage::Blob:
        return QVariant(m_bytes.mid(slot.offset, slot.length));
    default:
        return QVariant();
    }
}

QVariant KeysetCursor::longValue(int row, int field) {
    // Only one row's long values are cached; asking for another row clears them.
    if (row != m_longRow) {
        m_longRow = row;
        m_longValues.clear();
    }
    const auto cached = m_longValues.find(field);
    if (cached != m_longValues.end())
        return cached->second;
    const FieldInfo& info = m_fields[static_cast<size_t>(field)];
    SqliteStatement statement = m_connection.prepareNative(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(quoted(info.column), m_table));
    statement.bindInt(1, key(row));
    // A row deleted since the keys were read gives null, and that null is cached like any value.
    QVariant value = statement.step() ? statement.value(0) : QVariant();
    m_longValues[field] = value;
    return value;
}

QVariant KeysetCursor::storedValue(int row, int field) {
    if (row < 0 || row >= count())
        return QVariant();
    // Long fields skip the page slots, so pages hold only short values.
    if (isLongKind(m_fields[static_cast<size_t>(field)].kind))
        return longValue(row, field);
    return slotValue(row, field);
}

QVariant KeysetCursor::value(int row, int field) {
    // The stored value is converted to the program's form according to the field's kind.
    return fromStored(m_fields[static_cast<size_t>(field)].kind, storedValue(row, field));
}

int KeysetCursor::insertRow(const std::vector<FieldChange>& values) {
    QString sql;
    if (values.empty()) {
        // With nothing to set, the engine's column defaults fill the row.
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table);
    } else {
        QStringList names, marks;
        for (const FieldChange& change : values) {
            names << quoted(m_fields[static_cast<size_t>(change.field)].column);
            marks << QStringLiteral("?");
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    SqliteStatement statement = m_connection.prepareNative(sql);
    int index = 1;
    for (const FieldChange& change : values)
        statement.bind(index++, change.stored);
    statement.run();
    // The new key is appended at the end whatever the ORDER BY line says, so the new row is always
    // the last one, as the return value shows.
    m_keys.push_back(m_connection.lastInsertId());
    forgetRows();
    return count() - 1;
}

bool KeysetCursor::rowExists(qint64 key) {
    SqliteStatement statement =
        m_connection.prepareNative(QStringLiteral("SELECT 1 FROM %1 WHERE rowid=?").arg(m_table));
    statement.bindInt(1, key);
    return statement.step();
}

void KeysetCursor::updateRow(int row, const std::vector<FieldChange>& changes) {
    // Nothing changed: nothing is written and the cached row stays valid.
    if (changes.empty())
        return;
    QStringList assignments, checks;
    for (const FieldChange& change : changes) {
        const QString column = quoted(m_fields[static_cast<size_t>(change.field)].column);
        assignments << column + QStringLiteral("=?");
        // Binary comparison: a change of case by another user is a change too.
        checks << column + QStringLiteral(" IS ? COLLATE BINARY");
    }
    SqliteStatement statement = m_connection.prepareNative(
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid=? AND %3")
            .arg(m_table, assignments.join(QStringLiteral(", ")), checks.join(QStringLiteral(" AND "))));
    int index = 1;
    for (const FieldChange& change : changes)
        statement.bind(index++, change.stored);
    // Bind order follows the SQL: the new values, then the key, then the originals in the same
    // field order.
    statement.bindInt(index++, key(row));
    for (const FieldChange& change : changes)
        statement.bind(index++, change.original);
    // No row updated means either the row is gone or one of the checked fields differs from its
    // original. rowExists tells the two cases apart, and either way nothing is written.
    if (statement.run() == 0) {
        if (!rowExists(key(row)))
            throw base::AppError(QStringLiteral("Cet enregistrement a été supprimé par un autre "
                                                "utilisateur.\rVos modifications n'ont pas pu être "
                                                "enregistrées."));
        throw base::AppError(QStringLiteral(
            "Cet enregistrement a été modifié par un autre utilisateur depuis que vous l'avez ouvert.\r"
            "Vos modifications n'ont pas été enregistrées : annulez-les pour relire l'enregistrement, "
            "puis recommencez."));
    }
    // Only this row's page and long values are forgotten; the next read fetches the posted values.
    invalidate(row);
}

void KeysetCursor::deleteRow(int row) {
    SqliteStatement statement =
        m_connection.prepareNative(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(m_table));
    statement.bindInt(1, key(row));
    // A row already deleted by someone else is gone all the same.
    statement.run();
    m_keys.erase(m_keys.begin() + row);
    forgetRows();
}

// ---------------------------------------------------------------- SnapshotCursor

SnapshotCursor::SnapshotCursor(SqliteConnection& connection, const QString& jetSql) {
    // The whole result is read here, at construction, and every row is held in m_rows.
    SqliteStatement statement = connection.prepare(jetSql);
    const int columns = statement.columnCount();
    // An expression has no declared type; a date computed from dates (Max(Date_Term)) still reads as a date.
    const QList<jet::ValueType> types = jet::selectTypes(jetSql, &connection.schema());
    for (int i = 0; i < columns; ++i) {
        FieldInfo field;
        field.name = statement.columnName(i);
        field.declaredType = statement.columnDeclType(i);
        field.kind = fieldKindOfDeclaredType(field.declaredType);
        // The computed types are used only when there is one per result column, since otherwise
        // their positions would not match.
        if (field.kind == FieldKind::Unknown && types.size() == columns && types[i] == jet::ValueType::Date)
            field.kind = FieldKind::DateTime;
        // Only result columns taken from a table get a column name; computed ones keep an empty
        // column.
        if (!statement.columnTable(i).isEmpty())
            field.column = field.name;
        m_fields.push_back(field);
    }
    while (statement.step()) {
        std::vector<QVariant> row;
        row.reserve(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i)
            row.push_back(statement.value(i));
        m_rows.push_back(std::move(row));
    }
}

QVariant SnapshotCursor::storedValue(int row, int field) {
    // Rows out of range read as null, as in KeysetCursor.
    if (row < 0 || row >= count())
        return QVariant();
    return m_rows[static_cast<size_t>(row)][static_cast<size_t>(field)];
}

QVariant SnapshotCursor::value(int row, int field) {
    return fromStored(m_fields[static_cast<size_t>(field)].kind, storedValue(row, field));
}

int SnapshotCursor::insertRow(const std::vector<FieldChange>&) {
    readOnly();
}
void SnapshotCursor::updateRow(int, const std::vector<FieldChange>&) {
    readOnly();
}
void SnapshotCursor::deleteRow(int) {
    readOnly();
}

} // namespace db
