#include "exchange/ExportCatalogue.h"

#include "contracts/CustomLabels.h"

namespace exchange {

namespace {

struct FixedField {
    const char* label;
    const char* column;
};

// The column of a contract field is also its alias; the party names have their own.
constexpr FixedField FixedFields[] = {
    {"Désignation", "Title"},
    {"Référence", "Reference"},
    {"Code", "Code"},
    {"N° du contrat", "NoContract"},
    {"Date (signature)", "Date_Sign"},
    {"Date (effet)", "Date_Start"},
    {"Date (échéance)", "Date_Term"},
    {"Durée (mois)", "Length"},
    {"Alerte (mois)", "Alarm"},
    {"Montant annuel", "AnnualCost"},
    {"Tacite reconduction", "TacitRenewal"},
    {"Support", "Support"},
    {"Détails", "Detail"},
    {"Catégorie", "Category"},
    {"Localisation", "Location"},
};

// A custom field is known by the start of its label, before the dossier's own caption.
constexpr int CustomPrefixLength = 23;

bool isCustomLabel(const QString& label) {
    return label.startsWith(QStringLiteral("Champ personnalisé n°"));
}

} // namespace

QList<ExportField> ExportCatalogue(const QStringList& customLabels) {
    QList<ExportField> catalogue;
    for (const FixedField& field : FixedFields) {
        const QString column = QString::fromUtf8(field.column);
        catalogue.append(
            {QString::fromUtf8(field.label), QStringLiteral("[Contract].[%1] as [%1],").arg(column), column});
    }
    catalogue.append({QStringLiteral("Personnes physiques"),
                      QStringLiteral("[People].[Name] as [PeopleName],"), QStringLiteral("PeopleName")});
    catalogue.append({QStringLiteral("Personnes morales"),
                      QStringLiteral("[Company].[Title] as [CompanyName],"), QStringLiteral("CompanyName")});
    for (int n = 1; n <= 12; ++n) {
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        catalogue.append(
            {QStringLiteral("Champ personnalisé n°%1 (%2)").arg(n).arg(customLabels.value(n - 1)),
             QStringLiteral("[Contract].[Misc%1] as [ContractMisc%1],").arg(number),
             QStringLiteral("ContractMisc") + number});
    }
    return catalogue;
}

QList<ExportField> ExportCatalogue(db::SqliteConnection& connection, int dossierId) {
    return ExportCatalogue(contracts::LoadCustomLabels(connection, dossierId));
}

const ExportField* FindExportField(const QList<ExportField>& catalogue, const QString& label) {
    for (const ExportField& field : catalogue)
        if (field.label == label)
            return &field;
    if (!isCustomLabel(label) || label.size() < CustomPrefixLength)
        return nullptr;
    const QString prefix = label.left(CustomPrefixLength);
    for (const ExportField& field : catalogue)
        if (isCustomLabel(field.label) && field.label.left(CustomPrefixLength) == prefix)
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
