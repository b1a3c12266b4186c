#pragma once

#include <QString>
#include <array>

namespace search {

// One criterion: a field label, a value, an operator and the link word ("ET" or "OU") to the row before.
struct SearchRow {
    QString field;
    QString data;
    QString op;
    QString link;
    bool numeric = false; // the value passed the number check when stored; saved, never used for SQL

    bool inUse() const { return !data.isEmpty(); }
    bool operator==(const SearchRow&) const = default;
};

// The current selection of the multi-criteria search: up to 31 rows, those in use contiguous from the
// first. It outlives dossier changes; its conditions apply to whichever dossier is open.
class TSearchCriteria {
  public:
    static constexpr int RowCount = 31;
    static constexpr int TextSlot = 40; // field and value, in Windows-1252 characters
    static constexpr int WordSlot = 5;  // operator and link

    const SearchRow& row(int index) const { return m_rows.at(std::size_t(index)); }
    int rowsInUse() const;
    bool isFull() const { return rowsInUse() == RowCount; }

    // Stores a row after the last one in use, its texts cut to their slots and its number flag set from
    // the value. False, and nothing stored, when all 31 rows are in use.
    bool appendRow(const QString& field, const QString& data, const QString& op, const QString& link);
    // Stores a row as it is (texts already within their slots); for readers of saved selections.
    void setRow(int index, const SearchRow& row) { m_rows.at(std::size_t(index)) = row; }
    // Removes a row; the later rows move up one place. An index outside the rows changes nothing.
    void removeRow(int index);
    void clear();

    bool operator==(const TSearchCriteria&) const = default;

  private:
    std::array<SearchRow, RowCount> m_rows;
};

// The selection of the running program.
TSearchCriteria& searchCriteria();

// "WHERE CONTRACT.Id_File=" + the dossier, then " AND (" + the conditions of the valid rows in row order
// + ")". The first row's link is not written (the user never sees it); rows that fail IsValidCriterion
// are left out. Without a valid row, the bare "WHERE CONTRACT.Id_File=" + id: callers compare against it
// to know that nothing is selected. The parentheses keep an OU from reaching other dossiers.
QString BuildSearchWhere(const TSearchCriteria& criteria, int dossierId);
// The same for the program's selection and its open dossier.
QString BuildSearchWhere();
// The clause without any criterion.
QString BareSearchWhere(int dossierId);

} // namespace search
