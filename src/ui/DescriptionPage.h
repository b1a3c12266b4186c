#pragma once

#include "contracts/Parties.h"
#include "ui/FieldBinding.h"

#include <QWidget>
#include <array>

class QGridLayout;
class QLineEdit;

namespace ui {

class NavigationTree;
class PartyPanel;

// The page "Description" of the contract record: designation, number, reference, code, support, the three
// dates, duration, alarm, amount, tacit renewal and category, with their pick lists, calendars and count
// buttons; under them the grids of the contract's people and companies.
class DescriptionPage : public QWidget {
    Q_OBJECT
  public:
    DescriptionPage(FieldBinding& binding, NavigationTree& tree, CommandRunner run,
                    QWidget* parent = nullptr);

    QLineEdit* Ed_Designation = nullptr;
    QLineEdit* Ed_Category = nullptr;
    PartyPanel* People = nullptr;
    PartyPanel* Companies = nullptr;

    // Rebuilds the two party grids from the current contract.
    void loadParties();
    // contractShown: a dossier is open and has a current contract.
    void refreshPartyStates(bool contractShown);
    // The directory of people or companies, then the grid and the tree's party nodes read again (names
    // and photos may have changed, parties may be gone).
    void openPartyDirectory(contracts::PartyKind kind);

  private:
    // An edit whose button (and Enter) opens the pick list of a COMBOITEMS column.
    QWidget* pickListRow(const QString& edit, const QString& button, const QString& field,
                         const QString& column, bool readOnly, QLineEdit** created = nullptr,
                         const QString& listTitle = QString());
    // The three date edits; the duration, the alarm and the amount.
    std::array<QLineEdit*, 3> addDates(QGridLayout* grid);
    std::array<QLineEdit*, 3> addCounts(QGridLayout* grid);
    void addCategory(QGridLayout* grid);
    void addParties(QGridLayout* grid);

    void pickDate(QLineEdit* edit, const QString& field);
    void stepCount(const QString& field, bool up);
    void selectCategory();
    void removeCategory();

    FieldBinding& m_binding;
    NavigationTree& m_tree;
    CommandRunner m_run;
};

// Opens the pick list of a COMBOITEMS column under a bound edit, when there is a row to write to.
void PickInto(FieldBinding& binding, QLineEdit* edit, const QString& field, const QString& comboColumn);

} // namespace ui
