#pragma once

#include <QList>
#include <QString>

namespace exchange {

// A contract field as export and import both name it: the label the user sees (and scripts and files
// store) and its CONTRACT column. Export and import must agree on these, or a file exported could not be
// bound back on import.
struct ContractField {
    QString label;
    QString column;
};

// The 15 contract fields in the order the windows list them.
const QList<ContractField>& ContractFields();

constexpr int CustomFieldCount = 12;

// "Champ personnalisé n°" + n + " (" + caption + ")": the caption is the dossier's own, so it changes.
QString CustomFieldLabel(int n, const QString& caption);
// The CONTRACT column of custom field n ("Misc01" ...).
QString CustomFieldColumn(int n);
// Whether both labels name the same custom field: equal in their first 23 characters, before the caption,
// so that a label saved under an older caption still finds its field.
bool SameCustomField(const QString& label, const QString& other);

} // namespace exchange
