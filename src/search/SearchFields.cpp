/*
 * Describes the fields a search can test. A fixed catalogue is built once, and ten custom fields
 * are recognised by a label prefix and mapped to CONTRACT columns Misc01 to Misc10.
 * FindSearchField tries the catalogue by exact label first and then the custom prefix, so the
 * criterion checks, the pick lists and the SQL builders all resolve a label the same way.
 * CustomFieldLabel builds labels that customFieldNumber reads back whatever caption follows the
 * number.
 */
#include "search/SearchFields.h"

namespace search {

namespace {

const QString CustomPrefix = QStringLiteral("Champ paramètrable n°");

SearchField contractField(const QString& label, const QString& column, ValueKind kind = ValueKind::Text) {
    // Every field built here reads a CONTRACT column, and its pick list stays within the open
    // dossier.
    return SearchField{label, QStringLiteral("CONTRACT"), column, kind, false};
}

// The number of the custom field a label names, 0 when it names none.
int customFieldNumber(const QString& label) {
    // 23 is the prefix's 21 characters plus the two read after it: "Champ paramètrable n°3
    // (Loyer)" gives the tail "3 " and so 3, "…n°10 (x)" gives "10", and "…n°11 (x)" gives 0.
    if (label.size() < 23 || !label.startsWith(CustomPrefix))
        return 0;
    const QString tail = label.mid(CustomPrefix.size(), 2);
    // Only "10" is accepted with two digits; a single digit must be followed by a blank so that
    // "1" is never read from "11".
    if (tail == QLatin1String("10"))
        return 10;
    if (tail.size() == 2 && tail[0] >= QLatin1Char('1') && tail[0] <= QLatin1Char('9') &&
        tail[1] == QLatin1Char(' '))
        return tail[0].digitValue();
    return 0;
}

} // namespace

QString QuoteMarker(ValueKind kind) {
    switch (kind) {
    case ValueKind::Text:
        return QStringLiteral("'");
    case ValueKind::Date:
        return QStringLiteral("#");
    case ValueKind::Number:
        return QString();
    case ValueKind::YesNo:
        return QStringLiteral("*");
    }
    // Reached only with a kind outside the four enumerators.
    return QString();
}

const QList<SearchField>& FixedSearchFields() {
    // Built on first call and shared afterwards. Of these fields, only the people and company
    // names set wholeBase, and they read the PEOPLE and COMPANY tables instead of CONTRACT.
    static const QList<SearchField> fields{
        contractField(QStringLiteral("Statut"), QStringLiteral("State")),
        contractField(QStringLiteral("Désignation"), QStringLiteral("Title")),
        contractField(QStringLiteral("Référence"), QStringLiteral("Reference")),
        contractField(QStringLiteral("Code"), QStringLiteral("Code")),
        contractField(QStringLiteral("N° du contrat"), QStringLiteral("NoContract")),
        contractField(QStringLiteral("Date (signature)"), QStringLiteral("Date_Sign"), ValueKind::Date),
        contractField(QStringLiteral("Date (effet)"), QStringLiteral("Date_Start"), ValueKind::Date),
        contractField(QStringLiteral("Date (échéance)"), QStringLiteral("Date_Term"), ValueKind::Date),
        contractField(QStringLiteral("Durée (mois)"), QStringLiteral("Length"), ValueKind::Number),
        contractField(QStringLiteral("Alerte (mois)"), QStringLiteral("Alarm"), ValueKind::Number),
        contractField(QStringLiteral("Montant annuel"), QStringLiteral("AnnualCost"), ValueKind::Number),
        contractField(QStringLiteral("Tacite reconduction"), QStringLiteral("TacitRenewal"),
                      ValueKind::YesNo),
        contractField(QStringLiteral("Support"), QStringLiteral("Support")),
        contractField(QStringLiteral("Catégorie"), QStringLiteral("Category")),
        contractField(QStringLiteral("Localisation"), QStringLiteral("Location")),
        SearchField{QStringLiteral("Personnes physiques"), QStringLiteral("PEOPLE"), QStringLiteral("Name"),
                    ValueKind::Text, true},
        SearchField{QStringLiteral("Personnes morales"), QStringLiteral("COMPANY"), QStringLiteral("Title"),
                    ValueKind::Text, true},
    };
    return fields;
}

QString CustomFieldLabel(int number, const QString& caption) {
    return CustomPrefix + QString::number(number) + QStringLiteral(" (") + caption + QLatin1Char(')');
}

std::optional<SearchField> FindSearchField(const QString& label) {
    // Fixed labels are tried first, so a fixed label that happened to start with the custom prefix
    // would still resolve to its own column.
    for (const SearchField& field : FixedSearchFields())
        if (field.label == label)
            return field;
    const int number = customFieldNumber(label);
    if (number == 0)
        return std::nullopt;
    // Field n maps to a column padded to two digits: field 3 tests [CONTRACT].[Misc03] and field
    // 10 tests [CONTRACT].[Misc10]. The full label, caption included, is kept as the field's
    // label.
    return contractField(label, QStringLiteral("Misc%1").arg(number, 2, 10, QLatin1Char('0')));
}

} // namespace search
