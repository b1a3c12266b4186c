/*
 * Builds the list of fields the export offers: the 15 contract fields, the two party names, then
 * the 12 custom fields under the dossier's captions. Each entry carries the label, a select
 * expression ending in a comma and the column it is read back under. FindExportField resolves a
 * stored label against that list.
 */
#include "exchange/ExportCatalogue.h"

#include "contracts/CustomLabels.h"
#include "exchange/ContractFields.h"

namespace exchange {

QList<ExportField> ExportCatalogue(const QStringList& customLabels) {
    QList<ExportField> catalogue;
    // The column of a contract field is also its alias; the party names have their own.
    for (const ContractField& field : ContractFields())
        catalogue.append(
            {field.label, QStringLiteral("[Contract].[%1] as [%1],").arg(field.column), field.column});
    catalogue.append({QStringLiteral("Personnes physiques"),
                      QStringLiteral("[People].[Name] as [PeopleName],"), QStringLiteral("PeopleName")});
    catalogue.append({QStringLiteral("Personnes morales"),
                      QStringLiteral("[Company].[Title] as [CompanyName],"), QStringLiteral("CompanyName")});
    for (int n = 1; n <= CustomFieldCount; ++n) {
        const QString column = CustomFieldColumn(n);
        // A missing caption comes back from value() as an empty string. For n = 3 this gives the
        // label "Champ personnalisé n°3 ()", the expression "[Contract].[Misc03] as
        // [ContractMisc03]," and the column "ContractMisc03".
        catalogue.append({CustomFieldLabel(n, customLabels.value(n - 1)),
                          QStringLiteral("[Contract].[%1] as [Contract%1],").arg(column),
                          QStringLiteral("Contract") + column});
    }
    return catalogue;
}

QList<ExportField> ExportCatalogue(db::SqliteConnection& connection, int dossierId) {
    return ExportCatalogue(contracts::LoadCustomLabels(connection, dossierId));
}

const ExportField* FindExportField(const QList<ExportField>& catalogue, const QString& label) {
    // An exact label wins first, before the looser custom-field match is tried. The pointer
    // returned points into catalogue and lives only as long as catalogue does.
    for (const ExportField& field : catalogue)
        if (field.label == label)
            return &field;
    // Only custom-field labels can match here. "Champ personnalisé n°2 (Ancien)" finds field 2,
    // whatever its caption is now.
    for (const ExportField& field : catalogue)
        if (SameCustomField(label, field.label))
            return &field;
    return nullptr;
}

QStringList LabelsOf(const QList<ExportField>& catalogue) {
    QStringList labels;
    for (const ExportField& field : catalogue)
        labels << field.label;
    return labels;
}

} // namespace exchange
