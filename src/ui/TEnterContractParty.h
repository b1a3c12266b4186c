#pragma once

#include "contracts/Parties.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace db {
class Dataset;
}

namespace ui {

class FieldBinding;

// What the two link dialogs share: the party chosen from the directory, its capacity from the pick list,
// a note. The dialog works on the current row of the link dataset, appended or in edit state: OK posts
// it (and is enabled only once a party is named), any other way out gives it up.
class TEnterContractParty : public QDialog {
    Q_OBJECT
  public:
    TEnterContractParty(contracts::PartyKind kind, db::Dataset& links, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

    // Opens the directory's names under Ed_Name; the chosen line's position names the party.
    void pickParty();
    // Opens the directory (a double-click on Ed_Name); the name shown follows what was done there.
    void openDirectory();

    QLabel* Title = nullptr;
    QLineEdit* Ed_Name = nullptr;
    QToolButton* Btn_Name = nullptr;
    QLineEdit* Ed_Category = nullptr;
    QToolButton* Btn_Category = nullptr;
    QPlainTextEdit* Memo_Remark = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  private:
    contracts::PartyKind m_kind;
    db::Dataset& m_links;
    FieldBinding* m_binding = nullptr;
    qint64 m_chosen = -1;
};

// Runs the link dialog of the kind on the link row; true when the link was posted.
bool EditPartyLink(QWidget* parent, contracts::PartyKind kind, db::Dataset& links);

} // namespace ui
