#pragma once

#include "db/engine/JetSchema.h"

#include <QSet>

struct sqlite3;

namespace db {

// The types of the columns of an open database, for the Jet translator. Read when first asked and kept
// until the database's schema changes (by this connection or by another one).
class SqliteSchema final : public jet::Schema {
  public:
    // The database of handle (none when null); forgets what was read of the previous one.
    void reset(sqlite3* handle);
    // Forgets what was read when the schema has changed since; called before each translation.
    void refresh();

    QHash<QString, jet::ValueType> columnTypes(const QString& table) const override;

  private:
    sqlite3* m_db = nullptr;
    int m_version = -1;
    mutable bool m_namesRead = false;
    mutable QSet<QString> m_tableNames; // upper case
    mutable QHash<QString, QHash<QString, jet::ValueType>> m_tables;
};

} // namespace db
