#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// report fich|list|people|companies --dossier ID [--contract ID] [--criteria FICHIER.req] --pdf SORTIE
int reportCommand(const QString& dataDir, const QStringList& args);

} // namespace cli
