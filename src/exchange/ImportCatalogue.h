#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace exchange {

// What a file column can be bound to.
struct ImportTarget {
    enum class Kind { None, Contract, PersonName, PersonCapacity, CompanyName, CompanyCapacity };
    Kind kind = Kind::None;
    QString column; // the CONTRACT column, for Contract
    int party = 0;  // 1 to 5, for the party kinds
};

// The destination labels in the wizard's order: the contract fields, the person pairs (Nom, Qualité), the
// company pairs, then the 12 custom fields under the given labels.
QStringList ImportDestinationLabels(const QStringList& customLabels);

// The target of a label; a custom field is known by its first 23 characters.
ImportTarget ImportTargetOf(const QString& label);

// A binding of a destination label to a file column (by its header name).
struct ImportLink {
    QString label;
    QString column;
    bool operator==(const ImportLink&) const = default;
};

// "label = column", as the link list shows it, and back (split at the first " = ").
QString LinkText(const ImportLink& link);
ImportLink LinkOfText(const QString& text);

// Binds every header field, in file order, to the destination label equal to it ignoring case; the bound
// labels and fields are removed from the lists given.
QList<ImportLink> AutoBind(QStringList& headerFields, QStringList& destinationLabels);

} // namespace exchange
