/*
 * Checks Ids from the command line through app::mainConnection(), so they can only run once a
 * CliSession has started. Each returns true on success, or prints a French message and returns
 * false.
 */
#include "cli/DossierChecks.h"

#include "app/Startup.h"
#include "cli/Console.h"
#include "contracts/Dossiers.h"
#include "db/engine/SqliteConnection.h"

namespace cli {

bool DossierFound(int dossierId) {
    if (contracts::DossierExists(app::mainConnection(), dossierId))
        return true;
    printError(QStringLiteral("Le dossier n° %1 n'existe pas.").arg(dossierId));
    return false;
}

bool ContractInDossier(qint64 contractId, int dossierId) {
    db::SqliteStatement row = app::mainConnection().prepare(
        QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id=? AND Id_File=?"));
    row.bindInt(1, contractId);
    row.bindInt(2, dossierId);
    // COUNT(*) always yields one row. Id and Id_File must both match, so a contract of another
    // dossier fails as well.
    if (row.step() && row.intValue(0) > 0)
        return true;
    printError(
        QStringLiteral("Le contrat n° %1 n'est pas dans le dossier n° %2.").arg(contractId).arg(dossierId));
    return false;
}

} // namespace cli
