/*
 * Reads and writes the database's version text, kept in a marker row whose ID_CLASS, ID_ATTRIBUTE
 * and USERID are all -99, in a table and column the caller names. Reading swallows AppError and
 * falls back to "0". Writing updates the marker row and inserts it only when no row changed.
 * VersionNumber turns the text into a comparable integer.
 */
#include "db/VersionRecord.h"

#include "base/AppError.h"
#include "db/engine/SqliteConnection.h"

namespace db {

namespace {
QString recordFilter() {
    return QStringLiteral(" WHERE [ID_CLASS]=-99 AND [ID_ATTRIBUTE]=-99 AND [USERID]=-99");
}
} // namespace

QString GetDatabaseVersion(SqliteConnection& connection, const QString& table, const QString& column) {
    try {
        // Table and column names are placed in brackets in the text, not bound. Only the first row
        // counts, clipped to 255 characters, and a NULL value also gives "0".
        SqliteStatement statement =
            connection.prepare(QStringLiteral("SELECT [%1] FROM [%2]").arg(column, table) + recordFilter());
        if (statement.step() && !statement.isNull(0))
            return statement.textValue(0).left(255);
    } catch (const base::AppError&) {
    }
    return QStringLiteral("0");
}

void SetDatabaseVersion(SqliteConnection& connection, const QString& version, const QString& table,
                        const QString& column) {
    SqliteStatement update =
        connection.prepare(QStringLiteral("UPDATE [%1] SET [%2]=?").arg(table, column) + recordFilter());
    update.bind(1, version);
    // The INSERT runs only when the UPDATE changed no row, so repeated calls keep a single marker
    // row.
    if (update.run() > 0)
        return;
    SqliteStatement insert = connection.prepare(
        QStringLiteral(
            "INSERT INTO [%1] ([%2], [ID_CLASS], [ID_ATTRIBUTE], [USERID]) VALUES (?, -99, -99, -99)")
            .arg(table, column));
    insert.bind(1, version);
    insert.run();
}

int VersionNumber(const QString& version) {
    QString digits = version;
    const int point = digits.indexOf(QLatin1Char('.'));
    // Only the first point is removed: '1.34' gives 134, while '1.2.3' gives '12.3', which toInt
    // refuses, so the result is 0.
    if (point >= 0)
        digits.remove(point, 1);
    bool ok = false;
    const int number = digits.toInt(&ok);
    return ok ? number : 0;
}

} // namespace db
