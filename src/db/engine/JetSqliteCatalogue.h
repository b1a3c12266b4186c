#pragma once

#include "db/engine/JetCatalogue.h"

struct sqlite3;

namespace db::jet {

// The catalogue of a database open in the embedded engine.
class SqliteCatalogue final : public Catalogue {
  public:
    explicit SqliteCatalogue(sqlite3* handle) : m_db(handle) {}

    QList<Column> columns(const QString& table) const override;
    QStringList indexStatements(const QString& table) const override;
    qint64 lastKey(const QString& table) const override;
    QStringList values(const QString& engineSql) const override;

  private:
    sqlite3* m_db;
};

} // namespace db::jet
