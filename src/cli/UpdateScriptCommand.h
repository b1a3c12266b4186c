#pragma once

#include <QStringList>

namespace cli {

// "maj FICHIER": runs the update script FICHIER on the database without questions and prints the lines
// it wrote to Maj.Log. The version record and the script file are left as they are. Fails (status 1)
// when an action failed or the script could not be run through.
int majCommand(const QString& dataDir, const QStringList& args);

} // namespace cli
