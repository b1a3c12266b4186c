/*
 * Implements the init command. It takes no arguments, opens a session on the data folder, and
 * prints the data folder, the database folder, the database file and the database version, each on
 * its own line.
 */
#include "cli/InitCommand.h"

#include "app/DatabaseConfig.h"
#include "app/Startup.h"
#include "base/Globals.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "db/VersionRecord.h"

namespace cli {

int initCommand(const QString& dataDir, const QStringList& args) {
    if (!args.isEmpty()) {
        printError(QStringLiteral("La commande init ne prend pas d'argument."));
        // Exit status 2 marks a usage error, kept apart from 1, which is returned when the session
        // cannot start.
        return 2;
    }
    CliSession session(dataDir);
    if (!session.start())
        return 1;
    const app::DatabaseConfig& config = app::databaseConfig();
    printLine(QStringLiteral("data folder: ") + base::globals().dataDir);
    printLine(QStringLiteral("database folder: ") + config.databaseDir);
    printLine(QStringLiteral("database file: ") + config.databaseFile());
    printLine(QStringLiteral("database version: ") + db::GetDatabaseVersion(app::mainConnection()));
    return 0;
}

} // namespace cli
