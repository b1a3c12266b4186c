/*
 * Starts the program on a given data folder with console dialogs and builds its main data module
 * inside the start-up's callback. It throws when start-up fails or no module was made, and the
 * destructor removes the module before unregistering the dialogs.
 */
#include "BenchSession.h"

#include "app/DatabaseConfig.h"
#include "contracts/ContractRules.h"

#include <stdexcept>

namespace bench {

BenchSession::BenchSession(const QString& dataDir, const std::function<void()>& beforeModule) {
    // Registered first, so messages shown during start-up reach the console.
    base::setDialogs(&m_dialogs);
    app::StartupOptions options;
    options.programDir = QStringLiteral(CONTRATS_PROGRAM_DIR "/");
    options.dataDirOverride = dataDir;
    options.singleInstance = false;
    m_startup = std::make_unique<app::Startup>(options, m_observer);
    if (!m_startup->run([&](db::SqliteConnection& connection) {
            if (beforeModule)
                beforeModule();
            m_module = contracts::CreateMainDataModule(connection, app::databaseConfig().databaseDir);
        }) ||
        !m_module)
        throw std::runtime_error("le programme n'a pas démarré sur ce dossier de données");
}

BenchSession::~BenchSession() {
    // Explicit, so the module is gone while the console dialogs are still registered.
    m_module.reset();
    base::setDialogs(nullptr);
}

} // namespace bench
