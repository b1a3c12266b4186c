#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace search {

// One row of the fast search: a field label, a value and a comparison operator.
struct FastSearchRow {
    QString field;
    QString data;
    QString op;

    bool operator==(const FastSearchRow&) const = default;
};

// The last confirmed fast search: fifteen rows numbered 1 to 15, all joined by AND. It outlives dossier
// changes; its conditions apply to whichever dossier is open when the clause is built. It has no file form.
class FastSearchCriteria {
  public:
    static constexpr int RowCount = 15;
    static constexpr int TextSlot = 255;

    // number: 1 to 15.
    const FastSearchRow& row(int number) const { return m_rows.at(std::size_t(number - 1)); }
    // Stores a row, each text cut to 255 characters; a number outside 1 to 15 changes nothing.
    void setRow(int number, const QString& field, const QString& data, const QString& op);
    void clear();

    bool operator==(const FastSearchCriteria&) const = default;

  private:
    std::array<FastSearchRow, RowCount> m_rows;
};

// The fast search of the running program.
FastSearchCriteria& fastSearchCriteria();

// The field each row of the fast search screen starts with: the fixed search fields but "Alerte (mois)"
// and "Support", in catalogue order.
QStringList DefaultFastSearchFields();

// "WHERE CONTRACT.Id_File=" + the dossier, then " AND " + the condition of each row whose value passes
// IsValidCriterion with its field, in row order. Every condition is joined by AND, so an outer pair of
// parentheses would change nothing. Without a valid row, the bare clause (BareSearchWhere).
QString BuildFastSearchWhere(const FastSearchCriteria& criteria, int dossierId);
// The same for the program's fast search and its open dossier.
QString BuildFastSearchWhere();

} // namespace search
