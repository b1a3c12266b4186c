/*
 * Gathers the paths maintenance works on from the loaded database settings and the global data
 * folder; LoadDatabaseSettings must have run first.
 */
#include "app/MaintenancePaths.h"

#include "app/DatabaseConfig.h"
#include "base/Globals.h"

namespace app {

maintenance::MaintenancePaths ProgramMaintenancePaths() {
    const DatabaseConfig& config = databaseConfig();
    maintenance::MaintenancePaths paths;
    paths.databaseFile = config.databaseFile();
    paths.databaseDir = config.databaseDir;
    paths.dataDir = base::globals().dataDir;
    paths.backupFolder = maintenance::BackupFolder(config.backupPath, paths.dataDir);
    return paths;
}

} // namespace app
