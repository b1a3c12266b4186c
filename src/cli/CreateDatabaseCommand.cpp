/*
 * Creates a database file from a schema script read as Windows-1252 text. It refuses a file that
 * already exists and removes every file of a failed attempt.
 */
#include "cli/CreateDatabaseCommand.h"

#include "base/AppError.h"
#include "base/Win1252.h"
#include "cli/Console.h"
#include "db/engine/SqliteConnection.h"

#include <QFile>

namespace cli {

int createDatabaseCommand(const QStringList& args) {
    if (args.size() != 2) {
        printError(QStringLiteral("La commande create-database attend un script et un fichier."));
        return 2;
    }
    const QString schema = base::win1252::readTextFile(args[0]);
    if (QFile::exists(args[1]))
        throw base::AppError(QStringLiteral("Le fichier « %1 » existe déjà.").arg(args[1]));
    db::SqliteConnection connection;
    try {
        connection.open(args[1], true);
        connection.executeNative(QStringLiteral("PRAGMA journal_mode=DELETE"));
        connection.executeScript(schema);
        // VACUUM rebuilds the file once the script has run.
        connection.executeNative(QStringLiteral("VACUUM"));
        connection.close();
    } catch (const base::AppError&) {
        // A half-made database would pass for the empty one and stand in the way of the next attempt.
        connection.close();
        // The database file and each side file SQLite may leave next to it, whatever the journal
        // mode.
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(args[1] + QLatin1String(suffix));
        // Rethrown, so run prints the message and returns 1.
        throw;
    }
    return 0;
}

} // namespace cli
