#pragma once

#include <QString>
#include <memory>

namespace db {
class SqliteConnection;
class TDataModule1;
} // namespace db

namespace contracts {

// The main data module with what the contract knowledge adds to its record rules: a new contract of a
// dossier that numbers its contracts receives the next code.
std::unique_ptr<db::TDataModule1> CreateMainDataModule(db::SqliteConnection& connection,
                                                       const QString& databaseDir);

} // namespace contracts
