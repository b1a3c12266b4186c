#pragma once

#include "contracts/Duplication.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QToolButton;

namespace models {
class CheckListModel;
}

namespace ui {

// The duplication dialog: how many copies, whether each gets a new code (prefix, first number, suffix),
// and what goes with the contract (images, files, people, companies, events).
class TEnterDuplicate : public QDialog {
    Q_OBJECT
  public:
    // The lines of the check list, in their order.
    enum Line { Images, Files, People, Companies, Events };

    explicit TEnterDuplicate(QWidget* parent = nullptr);

    // What the dialog holds, the count as OK leaves it.
    contracts::DuplicationRequest request() const;
    models::CheckListModel* lines() const { return m_lines; }

    void accept() override;

    QLabel* Title = nullptr;
    QLineEdit* Ed_MainFile = nullptr;
    QToolButton* Btn_MainFile = nullptr;
    QLineEdit* Ed_Nb = nullptr;
    QToolButton* DebutBtnH = nullptr;
    QToolButton* DebutBtnB = nullptr;
    QCheckBox* Check_Inc = nullptr;
    QLineEdit* Ed_Prefix = nullptr;
    QLineEdit* Ed_Code = nullptr;
    QLineEdit* Ed_Sufix = nullptr;
    QListView* CheckList_Copy = nullptr;
    QMenu* Popup_Check = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  private:
    QWidget* buildCountBox();
    QWidget* buildCodeBox();
    void buildCheckList();
    void changeCount(int delta);
    void normaliseCount();

    models::CheckListModel* m_lines = nullptr;
};

// The command "&Dupliquer": the current contract of the open dossier, its pending edit posted first, copied
// as the dialog asks, under a progress box; the source stays current and the copies are in the dossier.
void DuplicateCurrentContract(QWidget* parent);

} // namespace ui
