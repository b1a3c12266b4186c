#pragma once

#include <QStringList>

namespace db::jet {

class Catalogue;
class EngineSyntax;
class Schema;

// A Jet statement as the engine statements that do its work, to run in order in one transaction: one for
// most, several where the engine needs them (ALTER TABLE ... ALTER COLUMN rebuilds the table, SELECT ... INTO
// creates the table with the types of what it copies, then fills it). catalogue (may be null, and then every
// statement is translated alone as translate() does) lets the translator read the database for them.
// Throws base::AppError (French text) as translate() does.
QStringList translateStatements(const QString& jetSql, const Schema* schema, const Catalogue* catalogue);
QStringList translateStatements(const QString& jetSql, const EngineSyntax& syntax, const Schema* schema,
                                const Catalogue* catalogue);

} // namespace db::jet
