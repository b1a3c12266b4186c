#pragma once

#include <QString>

namespace db {
class SqliteConnection;
}

namespace maintenance {

// The saved queries or statistics of the former program, kept as files, moved into the database.
enum class ScriptKind { Query, Statistics };

// Reads installDir + "Query/QueryTree.def" (or "Stat/StatTree.def") and stores its folders and scripts
// as rows of SQL_TREE and SQL_QUERY (STAT_TREE and STAT_QUERY), each script read from its ".req"
// (".stq") file. A statistics script gets "{" + countColumn + "}" at the end of its second line. Nothing
// is done when the tree file is missing; all rows are written in one transaction. Throws AppError.
void ConvertScriptFiles(db::SqliteConnection& connection, const QString& installDir, ScriptKind kind,
                        const QString& countColumn = QString());

// Replaces every "before" by "after" (case-sensitive) in every script of SQL_QUERY (STAT_QUERY).
void ReplaceInStoredScripts(db::SqliteConnection& connection, ScriptKind kind, const QString& before,
                            const QString& after);

} // namespace maintenance
