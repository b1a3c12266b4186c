#pragma once

#include "contracts/Parties.h"

#include <QDialog>

class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace db {
class Dataset;
}

namespace models {
class PartyDirectoryModel;
}

namespace ui {

// What the two directory windows share: every person (or company) of the directory in a grid sorted on
// the column whose title was clicked last, with the commands that add, change and delete them. Deleting a
// party takes its links in every dossier along.
class TListParty : public QDialog {
    Q_OBJECT
  public:
    TListParty(contracts::PartyKind kind, QWidget* parent = nullptr);
    ~TListParty() override;

    // Sorts the list on the column (as a click on its title does), keeping the selected party.
    void sortBy(int column);
    // The party on the selected row; -1 when none.
    qint64 selectedId() const;
    models::PartyDirectoryModel* model() const { return m_model; }

    QLabel* Title = nullptr;
    QTableView* Grid_List = nullptr;
    QPushButton* Btn_Add = nullptr;
    QPushButton* Btn_Edit = nullptr;
    QPushButton* Btn_Delete = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Close = nullptr;
    QMenu* Popup_List = nullptr;

  private:
    void addParty();
    void editParty();
    void deleteParty();
    // Reads the list again in its order and selects the party (the first row when it is gone).
    void reload(qint64 partyId);
    void updateButtons();
    void selectRow(int row);

    contracts::PartyKind m_kind;
    db::Dataset& m_list;
    models::PartyDirectoryModel* m_model = nullptr;
    QString m_order;
};

// Shows the directory of the kind, modally.
void ShowPartyDirectory(QWidget* parent, contracts::PartyKind kind);

} // namespace ui
