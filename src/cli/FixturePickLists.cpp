/*
 * Collects, for each shared pick list, the distinct non-empty values that one dossier's rows hold,
 * and passes them to AddPickListValues. Each source is a SELECT that yields a column named v, with
 * ?1 bound to the dossier. valuesOf wraps that SELECT in a distinct, filtered and sorted query.
 * The lists are filled one after another, in the order of the sources.
 */
#include "cli/FixturePickLists.h"

#include "contracts/PickLists.h"
#include "db/engine/SqliteConnection.h"

#include <QStringList>

namespace cli {

namespace {

// People and companies are stored with Id_File -1, so they are tied to the dossier only through
// the links of its contracts.
const QString OfDossierPeople =
    QStringLiteral(" FROM PEOPLE WHERE Id IN (SELECT Id_People FROM L_PEOPLE WHERE Id_Ref IN "
                   "(SELECT Id FROM CONTRACT WHERE Id_File=?1))");
const QString OfDossierCompanies =
    QStringLiteral(" FROM COMPANY WHERE Id IN (SELECT Id_Company FROM L_COMPANY WHERE Id_Ref IN "
                   "(SELECT Id FROM CONTRACT WHERE Id_File=?1))");

// The source becomes a subquery. Because it uses the numbered ?1, a single bind serves every
// occurrence, including both halves of a UNION such as City.
QStringList valuesOf(db::SqliteConnection& connection, const QString& statement, int dossierId) {
    db::SqliteStatement query = connection.prepareNative(
        QStringLiteral("SELECT DISTINCT v FROM (%1) WHERE v IS NOT NULL AND v<>'' ORDER BY v")
            .arg(statement));
    query.bindInt(1, dossierId);
    QStringList values;
    while (query.step())
        values << query.textValue(0);
    return values;
}

} // namespace

void FillFixturePickLists(db::SqliteConnection& connection, int dossierId) {
    // contractColumn("Title") gives "SELECT Title AS v FROM CONTRACT WHERE Id_File=?1".
    const auto contractColumn = [](const char* column) {
        return QStringLiteral("SELECT %1 AS v FROM CONTRACT WHERE Id_File=?1").arg(QLatin1String(column));
    };
    // Each statement gives the values of a list among the dossier's rows (?1 is the dossier).
    const struct {
        const char* list;
        QString statement;
    } sources[] = {
        {"Contract_Title", contractColumn("Title")},
        {"Contract_Support", contractColumn("Support")},
        {"Contract_Renewal", contractColumn("Renewal")},
        {"Contract_Misc01", contractColumn("Misc01")},
        {"Contract_Misc02", contractColumn("Misc02")},
        {"Nationality", QStringLiteral("SELECT Nationality AS v") + OfDossierPeople},
        {"City", QStringLiteral("SELECT City AS v") + OfDossierPeople +
                     QStringLiteral(" UNION SELECT City AS v") + OfDossierCompanies},
        {"Country", QStringLiteral("SELECT Country AS v") + OfDossierCompanies},
        {"People_Category", QStringLiteral("SELECT L_PEOPLE.Category AS v FROM L_PEOPLE WHERE Id_Ref IN "
                                           "(SELECT Id FROM CONTRACT WHERE Id_File=?1)")},
        {"Company_Category", QStringLiteral("SELECT Category AS v") + OfDossierCompanies +
                                 QStringLiteral(" UNION SELECT L_COMPANY.Category AS v FROM L_COMPANY WHERE "
                                                "Id_Ref IN (SELECT Id FROM CONTRACT WHERE Id_File=?1)")},
    };
    // Each list receives its values in ascending order, without NULLs or empty texts.
    for (const auto& source : sources)
        contracts::AddPickListValues(connection, QLatin1String(source.list),
                                     valuesOf(connection, source.statement, dossierId));
}

} // namespace cli
