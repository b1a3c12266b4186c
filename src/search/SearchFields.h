#pragma once

#include <QList>
#include <QString>
#include <optional>

// The fields a search can test: their labels, columns, kinds of value and pick-list sources.
namespace search {

enum class ValueKind { Text, Date, Number, YesNo };

// The one-character mark of a kind of value: "'" (text), "#" (date), "" (number), "*" (yes/no).
QString QuoteMarker(ValueKind kind);

struct SearchField {
    QString label;
    QString table;  // "CONTRACT", "PEOPLE" or "COMPANY"
    QString column; // the table's column, without brackets
    ValueKind kind = ValueKind::Text;
    bool wholeBase = false; // the pick list draws on every dossier, not only the open one

    // "[CONTRACT].[Title]"
    QString sqlColumn() const { return QStringLiteral("[%1].[%2]").arg(table, column); }
};

inline constexpr int CustomFieldCount = 10;

// The fields of fixed label, in the order of the label list.
const QList<SearchField>& FixedSearchFields();

// "Champ paramètrable n°" + number + " (" + caption + ")", number 1 to 10.
QString CustomFieldLabel(int number, const QString& caption);

// The field a label stands for: a fixed label exactly, a custom field by its first 23 characters
// ("Champ paramètrable n°1 " to "Champ paramètrable n°9 ", "Champ paramètrable n°10"), whatever caption
// follows. None for anything else.
std::optional<SearchField> FindSearchField(const QString& label);

} // namespace search
