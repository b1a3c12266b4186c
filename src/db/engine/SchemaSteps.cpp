#include "db/engine/SchemaSteps.h"

#include "base/AppError.h"
#include "db/engine/ColumnDeclarations.h"
#include "db/engine/FrenchText.h"
#include "db/engine/SqliteConnection.h"

#include <functional>
#include <sqlite3.h>

namespace db {

namespace {

using Edit = std::function<bool(ColumnDeclarations&)>;

QStringList userTables(SqliteConnection& connection) {
    return connection.tableNames();
}

// Rewrites the CREATE TABLE statements that the engine keeps, for changes that leave every stored row
// as it is (a declared type of the same affinity, the name of a collating sequence). The engine reads
// its schema again before the next statement.
void editDeclarations(SqliteConnection& connection, const Edit& edit) {
    QList<std::pair<QString, QString>> changed;
    for (const QString& table : userTables(connection)) {
        SqliteStatement read = connection.prepareNative(
            QStringLiteral("SELECT sql FROM sqlite_schema WHERE type='table' AND name=?"));
        read.bind(1, table);
        if (!read.step())
            continue;
        ColumnDeclarations declarations;
        if (!declarations.parse(read.textValue(0)) || !edit(declarations))
            continue;
        changed.append({table, declarations.text()});
    }
    if (changed.isEmpty())
        return;

    sqlite3* handle = connection.handle();
    // Defensive mode would quietly ignore the new schema version.
    int defensive = 0;
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    SqliteStatement version = connection.prepareNative(QStringLiteral("PRAGMA schema_version"));
    const qint64 schemaVersion = version.step() ? version.intValue(0) : 0;
    version = SqliteStatement();
    connection.executeNative(QStringLiteral("PRAGMA writable_schema=ON"));
    try {
        for (const auto& [table, sql] : changed) {
            SqliteStatement write = connection.prepareNative(
                QStringLiteral("UPDATE sqlite_schema SET sql=? WHERE type='table' AND name=?"));
            write.bind(1, sql);
            write.bind(2, table);
            write.run();
        }
        connection.executeNative(QStringLiteral("PRAGMA schema_version=%1").arg(schemaVersion + 1));
    } catch (...) {
        connection.executeNative(QStringLiteral("PRAGMA writable_schema=OFF"));
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, defensive, nullptr);
        throw;
    }
    connection.executeNative(QStringLiteral("PRAGMA writable_schema=OFF"));
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, defensive, nullptr);
}

bool isShortInteger(const QString& type) {
    return type == QLatin1String("INT16") || type == QLatin1String("SMALLINT") ||
           type == QLatin1String("SHORT") || type == QLatin1String("INTEGER2");
}

// Step 1. A key of any table may pass 32767; the columns that refer to one were declared on 16 bits and
// could not hold it (a contract past that number could have no party, event, page or file).
void widenReferenceColumns(SqliteConnection& connection) {
    editDeclarations(connection, [](ColumnDeclarations& declarations) {
        bool changed = false;
        for (const char* column : {"Id_File", "Id_Ref", "Id_People", "Id_Company", "Id_Tree"}) {
            const QString name = QLatin1String(column);
            if (isShortInteger(declarations.declaredType(name)))
                changed = declarations.setDeclaredType(name, QStringLiteral("INT32")) || changed;
        }
        return changed;
    });
}

bool isYesNo(const QString& declaredType) {
    const QString type = declaredType.trimmed().toUpper();
    return type.startsWith(QLatin1String("BOOL")) || type == QLatin1String("BIT") ||
           type == QLatin1String("YESNO") || type == QLatin1String("LOGICAL");
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Step 2. Yes is -1, as Jet stores it, so that sums and comparisons of yes/no columns give Jet's answers;
// databases made before kept 1.
void yesIsMinusOne(SqliteConnection& connection) {
    for (const QString& table : userTables(connection)) {
        for (const ColumnInfo& column : connection.columns(table)) {
            if (!isYesNo(column.declaredType))
                continue;
            connection.executeNative(QStringLiteral("UPDATE %1 SET %2=-1 WHERE %2<>0 AND %2<>-1")
                                         .arg(quoted(table), quoted(column.name)));
        }
    }
}

// Step 3. Text columns declared with the engine's NOCASE, which our connections replace, sort differently
// in any other tool: an outside write or REINDEX went through the indexes by other rules than ours and
// left rows that our look-ups miss. A name of our own makes the other tools load our comparison or leave
// those indexes alone; the indexes are rebuilt by our comparison, mending what an outside write broke.
void collationOfOurOwn(SqliteConnection& connection) {
    const QString ours = QLatin1String(french::CollationName);
    editDeclarations(connection, [&ours](ColumnDeclarations& declarations) {
        return declarations.renameCollation(QStringLiteral("NOCASE"), ours) > 0;
    });
    // The engine reads its schema again at the next statement that opens a table, not at REINDEX, which
    // would find no index of our comparison yet.
    connection.executeNative(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema"));
    connection.executeNative(QStringLiteral("REINDEX ") + ours);
}

using Step = void (*)(SqliteConnection&);
const Step Steps[] = {widenReferenceColumns, yesIsMinusOne, collationOfOurOwn};

} // namespace

int SchemaSteps::latest() {
    return int(std::size(Steps));
}

int SchemaSteps::current(SqliteConnection& connection) {
    SqliteStatement statement = connection.prepareNative(QStringLiteral("PRAGMA user_version"));
    return statement.step() ? int(statement.intValue(0)) : 0;
}

void SchemaSteps::apply(SqliteConnection& connection) {
    if (current(connection) == latest())
        return;
    // Written at once, so that two copies opening an older database together convert it only once.
    connection.executeNative(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        const int step = current(connection);
        if (step > latest())
            throw base::AppError(QStringLiteral("La base de données « %1 » a été transformée par une version "
                                                "plus récente du logiciel (étape %2, celle-ci connaît %3) : "
                                                "installez la dernière version du logiciel.")
                                     .arg(connection.path())
                                     .arg(step)
                                     .arg(latest()));
        if (step < latest() && !userTables(connection).isEmpty()) {
            for (int next = step; next < latest(); ++next)
                Steps[next](connection);
            connection.executeNative(QStringLiteral("PRAGMA user_version=%1").arg(latest()));
        }
        connection.executeNative(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            connection.executeNative(QStringLiteral("ROLLBACK"));
        } catch (const base::AppError&) {
            // The engine may have rolled back already (a full disk).
        }
        throw;
    }
}

} // namespace db
