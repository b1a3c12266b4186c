/*
 * Names the contract fields that export and import share. A function-local static list built on
 * the first call pairs each visible label with its CONTRACT column. The three helpers build the
 * label and the column of a custom field and match labels on the part before the caption.
 */
#include "exchange/ContractFields.h"

namespace exchange {

namespace {

const QString CustomStart = QStringLiteral("Champ personnalisé n°");
// CustomStart is 21 characters, so 23 also takes in the two characters that follow it: "1 " for
// field 1 and "12" for field 12, which keeps those two fields apart.
constexpr int CustomPrefixLength = 23;

} // namespace

const QList<ContractField>& ContractFields() {
    // Built once on the first call and kept for the program's life, so the returned reference
    // stays valid.
    static const QList<ContractField> fields = {
        {QStringLiteral("Désignation"), QStringLiteral("Title")},
        {QStringLiteral("Référence"), QStringLiteral("Reference")},
        {QStringLiteral("Code"), QStringLiteral("Code")},
        {QStringLiteral("N° du contrat"), QStringLiteral("NoContract")},
        {QStringLiteral("Date (signature)"), QStringLiteral("Date_Sign")},
        {QStringLiteral("Date (effet)"), QStringLiteral("Date_Start")},
        {QStringLiteral("Date (échéance)"), QStringLiteral("Date_Term")},
        {QStringLiteral("Durée (mois)"), QStringLiteral("Length")},
        {QStringLiteral("Alerte (mois)"), QStringLiteral("Alarm")},
        {QStringLiteral("Montant annuel"), QStringLiteral("AnnualCost")},
        {QStringLiteral("Tacite reconduction"), QStringLiteral("TacitRenewal")},
        {QStringLiteral("Support"), QStringLiteral("Support")},
        {QStringLiteral("Détails"), QStringLiteral("Detail")},
        {QStringLiteral("Catégorie"), QStringLiteral("Category")},
        {QStringLiteral("Localisation"), QStringLiteral("Location")},
    };
    return fields;
}

QString CustomFieldLabel(int n, const QString& caption) {
    return QStringLiteral("%1%2 (%3)").arg(CustomStart).arg(n).arg(caption);
}

QString CustomFieldColumn(int n) {
    // The number is padded with zeros to two digits: 7 gives "Misc07" and 12 gives "Misc12".
    return QStringLiteral("Misc%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool SameCustomField(const QString& label, const QString& other) {
    // Only label is checked for length: when other is shorter, its left() is shorter as well and
    // can never be equal.
    return label.startsWith(CustomStart) && other.startsWith(CustomStart) &&
           label.size() >= CustomPrefixLength &&
           label.left(CustomPrefixLength) == other.left(CustomPrefixLength);
}

} // namespace exchange
