#include "exchange/ImportCatalogue.h"

namespace exchange {

namespace {

struct ContractField {
    const char* label;
    const char* column;
};

constexpr ContractField ContractFields[] = {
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

constexpr int PartyCount = 5;
constexpr int CustomPrefixLength = 23;
const QString CustomStart = QStringLiteral("Champ personnalisé n°");
const QString LinkSeparator = QStringLiteral(" = ");

QString partyLabel(bool person, int n, bool capacity) {
    return QStringLiteral("%1 n°%2 (%3)")
        .arg(person ? QStringLiteral("Personnes physiques") : QStringLiteral("Personnes morales"))
        .arg(n)
        .arg(capacity ? QStringLiteral("Qualité") : QStringLiteral("Nom"));
}

} // namespace

QStringList ImportDestinationLabels(const QStringList& customLabels) {
    QStringList labels;
    for (const ContractField& field : ContractFields)
        labels << QString::fromUtf8(field.label);
    for (const bool person : {true, false})
        for (int n = 1; n <= PartyCount; ++n)
            labels << partyLabel(person, n, false) << partyLabel(person, n, true);
    for (int n = 1; n <= 12; ++n)
        labels << QStringLiteral("%1%2 (%3)").arg(CustomStart).arg(n).arg(customLabels.value(n - 1));
    return labels;
}

ImportTarget ImportTargetOf(const QString& label) {
    for (const ContractField& field : ContractFields)
        if (label == QString::fromUtf8(field.label))
            return {ImportTarget::Kind::Contract, QString::fromUtf8(field.column), 0};
    for (const bool person : {true, false})
        for (int n = 1; n <= PartyCount; ++n) {
            if (label == partyLabel(person, n, false))
                return {person ? ImportTarget::Kind::PersonName : ImportTarget::Kind::CompanyName, {}, n};
            if (label == partyLabel(person, n, true))
                return {
                    person ? ImportTarget::Kind::PersonCapacity : ImportTarget::Kind::CompanyCapacity, {}, n};
        }
    if (label.startsWith(CustomStart) && label.size() >= CustomPrefixLength) {
        const QString prefix = label.left(CustomPrefixLength);
        for (int n = 1; n <= 12; ++n) {
            const QString own = QStringLiteral("%1%2 ").arg(CustomStart).arg(n).left(CustomPrefixLength);
            if (prefix == own)
                return {ImportTarget::Kind::Contract,
                        QStringLiteral("Misc%1").arg(n, 2, 10, QLatin1Char('0')), 0};
        }
    }
    return {};
}

QString LinkText(const ImportLink& link) {
    return link.label + LinkSeparator + link.column;
}

ImportLink LinkOfText(const QString& text) {
    const qsizetype at = text.indexOf(LinkSeparator);
    if (at < 0)
        return {text, QString()};
    return {text.left(at), text.mid(at + LinkSeparator.size())};
}

QList<ImportLink> AutoBind(QStringList& headerFields, QStringList& destinationLabels) {
    QList<ImportLink> links;
    for (const QString& field : QStringList(headerFields)) {
        for (qsizetype i = 0; i < destinationLabels.size(); ++i) {
            if (destinationLabels[i].compare(field, Qt::CaseInsensitive) != 0)
                continue;
            links.append({destinationLabels[i], field});
            destinationLabels.removeAt(i);
            headerFields.removeOne(field);
            break;
        }
    }
    return links;
}

} // namespace exchange
