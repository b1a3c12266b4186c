/*
 * Resolves party names to Ids and links them to contracts, for people or for companies as chosen
 * at construction. The three statements are prepared once in the constructor and reset before each
 * use, so one object serves every record of a file. findOrCreate looks first in its in-memory map,
 * then in the table, and inserts only when both miss; link writes one row of the link table with
 * the Ids it returns.
 */
#include "exchange/ImportParties.h"

#include "db/Field.h"
#include "db/engine/SqliteConnection.h"

namespace exchange {

namespace {

// The name and capacity columns are TEXT(128): a longer value is refused as typing it would be.
QVariant storedText(const QString& value, const QString& label) {
    db::FieldInfo field;
    field.name = label;
    field.kind = db::FieldKind::Text;
    field.declaredType = QStringLiteral("TEXT(128)");
    return db::toStored(field, value);
}

} // namespace

ImportParties::ImportParties(db::SqliteConnection& connection, Kind kind)
    : m_connection(connection), m_kind(kind) {
    const bool people = kind == Kind::People;
    // ORDER BY Id with a single step takes the lowest Id when several records share the name.
    m_find = connection.prepare(people ? QStringLiteral("SELECT Id FROM PEOPLE WHERE Name=? ORDER BY Id")
                                       : QStringLiteral("SELECT Id FROM COMPANY WHERE Title=? ORDER BY Id"));
    m_create =
        connection.prepare(people ? QStringLiteral("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, ?)")
                                  : QStringLiteral("INSERT INTO COMPANY (Id_File, Title) VALUES (-1, ?)"));
    m_link = connection.prepare(
        people ? QStringLiteral(
                     "INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People, Category) VALUES (?, ?, ?, ?)")
               : QStringLiteral(
                     "INSERT INTO L_COMPANY (Id_File, Id_Ref, Id_Company, Category) VALUES (?, ?, ?, ?)"));
}

qint64 ImportParties::findOrCreate(const QString& name, const QString& label) {
    const auto known = m_known.constFind(name);
    if (known != m_known.constEnd())
        return known.value();
    m_find.reset();
    m_find.bind(1, name);
    qint64 id = -1;
    if (m_find.step())
        id = m_find.intValue(0);
    m_find.reset();
    if (id < 0) {
        m_create.reset();
        m_create.bind(1, storedText(name, label));
        m_create.run();
        id = m_connection.lastInsertId();
    }
    // Found and created Ids are both cached, so a name met again costs no query; the map is keyed
    // by the exact text, so two spellings that differ only in case each query the table once.
    m_known.insert(name, id);
    return id;
}

void ImportParties::link(int dossierId, qint64 contractId, qint64 partyId, const QString& capacity,
                         bool hasCapacity, const QString& label) {
    m_link.reset();
    m_link.bindInt(1, dossierId);
    m_link.bindInt(2, contractId);
    m_link.bindInt(3, partyId);
    // A null QVariant binds SQL NULL, so the category is left empty when no capacity was given.
    m_link.bind(4, hasCapacity ? storedText(capacity, label) : QVariant());
    m_link.run();
}

} // namespace exchange
