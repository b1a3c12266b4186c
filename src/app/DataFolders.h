#pragma once

#include <QString>
#include <QStringList>

namespace app {

class StartupObserver;

// The user's documents folder, below which the data root lives by default.
QString DocumentsFolder();

// Decides DataDir (base::globals().dataDir) and creates its folder tree and warning files. ProgramDir and
// InstallDir must be set. A non-empty dataDirOverride is the data folder itself; an empty documentsFolder
// means DocumentsFolder(). Never fails: a folder that cannot be created is simply missing.
void ResolveDataFolder(const QString& dataDirOverride = QString(),
                       const QString& documentsFolder = QString());

// On first run copies the database (the older installation's in ProgramDir + "Data/", else the shipped
// empty one) with its images and files into DatabaseDir, then fetches "SortList.def" and the settings
// file. Needs the database settings (LoadDatabaseSettings). False, after a warning, when no database
// can be found to copy. The observer, when given, shows the wait box of an announced transfer.
bool TransferInitialData(const QString& settingsFileName, StartupObserver* observer = nullptr);

} // namespace app
