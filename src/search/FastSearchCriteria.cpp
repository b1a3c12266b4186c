/*
 * Holds the program-wide fast search and turns it into a WHERE clause. setRow cuts each text to
 * the slot size. BuildFastSearchWhere starts from the dossier's bare clause, skips each row whose
 * value fails IsValidCriterion, and appends the other rows through AppendCondition in row order.
 */
#include "search/FastSearchCriteria.h"

#include "base/Globals.h"
#include "search/CriterionChecks.h"
#include "search/SearchCondition.h"
#include "search/SearchFields.h"
#include "search/TSearchCriteria.h"

namespace search {

void FastSearchCriteria::setRow(int number, const QString& field, const QString& data, const QString& op) {
    if (number < 1 || number > RowCount)
        return;
    // number was range-checked above, so at() cannot throw here.
    FastSearchRow& row = m_rows.at(std::size_t(number - 1));
    row.field = LeftCharacters(field, TextSlot);
    row.data = LeftCharacters(data, TextSlot);
    row.op = LeftCharacters(op, TextSlot);
}

void FastSearchCriteria::clear() {
    m_rows.fill(FastSearchRow());
}

FastSearchCriteria& fastSearchCriteria() {
    // Created on first call and kept for the program's life, so every caller reads and changes the
    // same rows.
    static FastSearchCriteria criteria;
    return criteria;
}

QStringList DefaultFastSearchFields() {
    QStringList labels;
    for (const SearchField& field : FixedSearchFields())
        if (field.label != QLatin1String("Alerte (mois)") && field.label != QLatin1String("Support"))
            labels << field.label;
    return labels;
}

QString BuildFastSearchWhere(const FastSearchCriteria& criteria, int dossierId) {
    QString clause = BareSearchWhere(dossierId);
    for (int number = 1; number <= FastSearchCriteria::RowCount; ++number) {
        const FastSearchRow& row = criteria.row(number);
        if (!IsValidCriterion(row.field, row.data))
            continue;
        // The dereference holds because IsValidCriterion returns false for any label
        // FindSearchField does not know.
        const SearchField field = *FindSearchField(row.field);
        // An empty link is not "OU", so the condition is joined with AND. An operator outside the
        // five still throws AppError from AppendCondition.
        AppendCondition(clause, field.sqlColumn(), row.op, QString(), field.kind, row.data);
    }
    return clause;
}

QString BuildFastSearchWhere() {
    return BuildFastSearchWhere(fastSearchCriteria(), base::globals().currentDossierId);
}

} // namespace search
