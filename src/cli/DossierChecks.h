#pragma once

#include <QtGlobal>

namespace cli {

// The checks of the Ids a command is given, on the program's connection once the session has started.
// Each says what is wrong on stderr, in French, when it fails.
bool DossierFound(int dossierId);
bool ContractInDossier(qint64 contractId, int dossierId);

} // namespace cli
