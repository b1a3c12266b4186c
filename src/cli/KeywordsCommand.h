#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// "keywords --dossier ID TEXT" prints the contracts of the dossier whose keyword text holds one of the
// keywords of TEXT (Id, Title, NoContract, separated by tabulations), in the order they were read.
int keywordsCommand(const QString& dataDir, const QStringList& args);

} // namespace cli
