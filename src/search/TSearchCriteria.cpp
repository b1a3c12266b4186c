/*
 * Keeps the program's search selection as a fixed array of 31 rows, with the rows in use packed
 * from the first, and turns it into a WHERE clause. appendRow fills the first free slot that
 * rowsInUse finds. removeRow shifts the later rows up so the packing holds. BuildSearchWhere walks
 * all 31 rows and keeps only those IsValidCriterion accepts.
 */
#include "search/TSearchCriteria.h"

#include "base/Globals.h"
#include "search/CriterionChecks.h"
#include "search/SearchCondition.h"
#include "search/SearchFields.h"

namespace search {

int TSearchCriteria::rowsInUse() const {
    int count = 0;
    // Counting stops at the first row with empty data. Because the rows in use are kept
    // contiguous, that count is also the index of the first free row.
    while (count < RowCount && m_rows.at(std::size_t(count)).inUse())
        ++count;
    return count;
}

bool TSearchCriteria::appendRow(const QString& field, const QString& data, const QString& op,
                                const QString& link) {
    const int index = rowsInUse();
    if (index == RowCount)
        return false;
    SearchRow& row = m_rows.at(std::size_t(index));
    row.field = LeftCharacters(field, TextSlot);
    row.data = LeftCharacters(data, TextSlot);
    row.op = LeftCharacters(op, WordSlot);
    row.link = LeftCharacters(link, WordSlot);
    // The flag is computed from the value after it is cut to its slot, not from the text as passed
    // in.
    row.numeric = IsNumberText(row.data);
    return true;
}

void TSearchCriteria::removeRow(int index) {
    if (index < 0 || index >= RowCount)
        return;
    // Removing row 2 copies 3 onto 2, 4 onto 3, up to 30 onto 29. The last slot is then reset, so
    // the rows in use stay contiguous.
    for (std::size_t i = std::size_t(index); i + 1 < m_rows.size(); ++i)
        m_rows.at(i) = m_rows.at(i + 1);
    m_rows.back() = SearchRow();
}

void TSearchCriteria::clear() {
    m_rows.fill(SearchRow());
}

TSearchCriteria& searchCriteria() {
    static TSearchCriteria criteria;
    return criteria;
}

QString BareSearchWhere(int dossierId) {
    return QStringLiteral("WHERE CONTRACT.Id_File=") + QString::number(dossierId);
}

QString BuildSearchWhere(const TSearchCriteria& criteria, int dossierId) {
    // Built after a bare "WHERE" so that the first condition carries no link word.
    QString conditions = QStringLiteral("WHERE");
    for (int i = 0; i < TSearchCriteria::RowCount; ++i) {
        const SearchRow& row = criteria.row(i);
        if (!IsValidCriterion(row.field, row.data))
            continue;
        // IsValidCriterion has already accepted the field label, so the lookup is dereferenced
        // without a check.
        const SearchField field = *FindSearchField(row.field);
        AppendCondition(conditions, field.sqlColumn(), row.op, row.link, field.kind, row.data);
    }
    QString bare = BareSearchWhere(dossierId);
    // No row added anything, so the bare clause is returned unchanged. Callers recognise an empty
    // selection by comparing against it.
    if (conditions == QLatin1String("WHERE"))
        return bare;
    // mid(6) drops the five letters of the leading "WHERE" and the character after them. For
    // dossier 7 the result starts "WHERE CONTRACT.Id_File=7 AND (" and ends with ")".
    return bare + QStringLiteral(" AND (") + conditions.mid(6) + QLatin1Char(')');
}

QString BuildSearchWhere() {
    return BuildSearchWhere(searchCriteria(), base::globals().currentDossierId);
}

} // namespace search
