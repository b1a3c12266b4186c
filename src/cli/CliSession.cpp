/*
 * Starts the program as the tool needs it. start() installs the console dialogs, runs start-up on
 * the session's data folder without the single-instance lock, and builds the main data module on
 * the connection it opens. The destructor undoes these steps in reverse order.
 */
#include "cli/CliSession.h"

#include "app/DatabaseConfig.h"
#include "base/AppError.h"
#include "cli/Console.h"
#include "contracts/ContractRules.h"
#include "db/TDataModule1.h"

namespace cli {

CliSession::CliSession(const QString& dataDir) : m_dataDir(dataDir) {}

CliSession::~CliSession() {
    // The data module goes first: its datasets still use the connection that start-up opened.
    m_dataModule.reset();
    m_startup.reset();
    base::setDialogs(nullptr);
}

bool CliSession::start() {
    base::setDialogs(&m_dialogs);
    app::StartupOptions options;
    options.dataDirOverride = m_dataDir;
    options.singleInstance = false;
    m_startup = std::make_unique<app::Startup>(options, m_observer);
    const bool started = m_startup->run([this](db::SqliteConnection& connection) {
        m_dataModule = contracts::CreateMainDataModule(connection, app::databaseConfig().databaseDir);
    });
    // Warnings are printed whether or not start-up succeeded.
    for (const QString& warning : m_startup->warnings())
        printError(warning);
    // Success needs both a successful start-up and a data module built by the callback.
    return started && m_dataModule != nullptr;
}

} // namespace cli
