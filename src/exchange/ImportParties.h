#pragma once

#include <QHash>
#include <QString>

#include "db/engine/SqliteStatement.h"

namespace db {
class SqliteConnection;
}

namespace exchange {

// People or companies found by name (ignoring case, in any dossier) or created by the import, with
// Id_File -1 as the directory lists them. Names already met are remembered for the run; the remembered
// Ids are only good while the records that created them stand, so a stopped run drops the whole object.
class ImportParties {
  public:
    enum class Kind { People, Company };
    ImportParties(db::SqliteConnection& connection, Kind kind);

    // The party of that name, created when missing. Throws AppError (the name too long for its column).
    qint64 findOrCreate(const QString& name, const QString& label);
    // Links the contract of the dossier to the party; capacity null: none given.
    void link(int dossierId, qint64 contractId, qint64 partyId, const QString& capacity, bool hasCapacity,
              const QString& label);

  private:
    db::SqliteConnection& m_connection;
    Kind m_kind;
    db::SqliteStatement m_find;
    db::SqliteStatement m_create;
    db::SqliteStatement m_link;
    QHash<QString, qint64> m_known;
};

} // namespace exchange
