/*
 * Names the destinations that an import can bind a file column to, and maps a chosen label back to
 * its target: a CONTRACT column, or the name or capacity of person or company 1 to 5.
 * ImportTargetOf walks the labels in the same order as ImportDestinationLabels, and both build the
 * party labels through partyLabel. Links travel as "label = column" text, and AutoBind pairs
 * header names with labels before the remaining ones are bound by hand.
 */
#include "exchange/ImportCatalogue.h"

#include "exchange/ContractFields.h"

namespace exchange {

namespace {

constexpr int PartyCount = 5;
const QString LinkSeparator = QStringLiteral(" = ");

// For a person, party 2, capacity: Personnes physiques n°2 (Qualité).
QString partyLabel(bool person, int n, bool capacity) {
    return QStringLiteral("%1 n°%2 (%3)")
        .arg(person ? QStringLiteral("Personnes physiques") : QStringLiteral("Personnes morales"))
        .arg(n)
        .arg(capacity ? QStringLiteral("Qualité") : QStringLiteral("Nom"));
}

} // namespace

QStringList ImportDestinationLabels(const QStringList& customLabels) {
    QStringList labels;
    for (const ContractField& field : ContractFields())
        labels << field.label;
    for (const bool person : {true, false})
        for (int n = 1; n <= PartyCount; ++n)
            labels << partyLabel(person, n, false) << partyLabel(person, n, true);
    // customLabels.value gives an empty caption to a custom field past the end of the list.
    for (int n = 1; n <= CustomFieldCount; ++n)
        labels << CustomFieldLabel(n, customLabels.value(n - 1));
    return labels;
}

ImportTarget ImportTargetOf(const QString& label) {
    for (const ContractField& field : ContractFields())
        if (label == field.label)
            return {ImportTarget::Kind::Contract, field.column, 0};
    for (const bool person : {true, false})
        for (int n = 1; n <= PartyCount; ++n) {
            if (label == partyLabel(person, n, false))
                return {person ? ImportTarget::Kind::PersonName : ImportTarget::Kind::CompanyName, {}, n};
            if (label == partyLabel(person, n, true))
                return {
                    person ? ImportTarget::Kind::PersonCapacity : ImportTarget::Kind::CompanyCapacity, {}, n};
        }
    for (int n = 1; n <= CustomFieldCount; ++n)
        if (SameCustomField(label, CustomFieldLabel(n, QString())))
            return {ImportTarget::Kind::Contract, CustomFieldColumn(n), 0};
    // A label that matches nothing gives Kind::None, which Run::bind discards.
    return {};
}

QString LinkText(const ImportLink& link) {
    return link.label + LinkSeparator + link.column;
}

ImportLink LinkOfText(const QString& text) {
    const qsizetype at = text.indexOf(LinkSeparator);
    // Text without the separator is all label, with no column; otherwise it is split at the first
    // " = ", so "A = B = C" gives A and "B = C".
    if (at < 0)
        return {text, QString()};
    return {text.left(at), text.mid(at + LinkSeparator.size())};
}

QList<ImportLink> AutoBind(QStringList& headerFields, QStringList& destinationLabels) {
    QList<ImportLink> links;
    // Loops over a copy because matched fields are removed from headerFields inside the loop; each
    // field takes the first label equal to it ignoring case, and a label once removed cannot be
    // bound twice.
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
