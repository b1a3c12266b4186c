#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// "search where --dossier ID [--criteria FILE.req]" prints the WHERE clause of the saved selection (none
// when no file is given) for that dossier, on one line. "search run --dossier ID --criteria FILE.req"
// prints the contracts it selects (Id, Title, NoContract, separated by tabulations) in the order of the
// sort file of the data folder.
int searchCommand(const QString& dataDir, const QStringList& args);

} // namespace cli
