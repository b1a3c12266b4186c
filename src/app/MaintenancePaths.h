#pragma once

#include "maintenance/MaintenancePaths.h"

namespace app {

// Where backup, restore and compaction work for this program: the database of db.ini, the data folder and
// the backup folder (db.ini's Backup/Path, or the default one).
maintenance::MaintenancePaths ProgramMaintenancePaths();

} // namespace app
