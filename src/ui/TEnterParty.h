#pragma once

#include "contracts/CustomLabels.h"
#include "contracts/Parties.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db {
class Dataset;
}

namespace ui {

class FieldBinding;
class PartyPhotoBox;

// What the person and company dialogs share: the fields of the directory's current row (appended and
// posted already for a new party, in edit state), their pick lists, the custom fields under the labels
// of the open dossier, and the photo or logo. OK writes the row and the photo (only then); Cancel gives
// the edits up and a new party with them.
class TEnterParty : public QDialog {
    Q_OBJECT
  public:
    TEnterParty(contracts::PartyKind kind, db::Dataset& directory, bool isNew, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

    // Renames custom label number (1 to 7) for the open dossier, as a double-click on it does.
    void renameLabel(int number);

    QLabel* Title = nullptr;
    QTabWidget* Tab = nullptr;
    // The field OK needs: Ed_Name for a person, Ed_Title for a company.
    QLineEdit* requiredEdit = nullptr;
    QList<QLabel*> labels; // Lab_People_Misc01 ... (or Lab_Company_Misc01 ...), seven
    PartyPhotoBox* photo = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  private:
    QWidget* buildGeneralPage();
    QWidget* buildCustomPage();
    // A line edit bound to the field, with its button when it has one: the pick list of the list, or the
    // date picker for a button without a list.
    QLineEdit* pickListEdit(QWidget* page, const char* name, const QString& field, const char* button,
                            const QString& list, QLabel* label, QWidget*& row);

    contracts::PartyKind m_kind;
    contracts::LabelSet m_labels;
    db::Dataset& m_directory;
    bool m_new;
    FieldBinding* m_binding = nullptr;
};

// Runs the entry dialog of the kind on the directory's current row; true when it was confirmed. A new
// party that is not confirmed is deleted again.
bool EditParty(QWidget* parent, contracts::PartyKind kind, db::Dataset& directory, bool isNew);

} // namespace ui
