#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;
class QToolButton;

namespace ui {

class SeparatorBox;

// The export to a delimited text file: the fields to export picked from the catalogue and put in order,
// the separator, the search's selection taken or not, scripts of fields opened and saved.
class TExportFile : public QDialog {
    Q_OBJECT
  public:
    explicit TExportFile(QWidget* parent = nullptr);

    QStringList exportLabels() const;
    QString separator() const;

    QLabel* Title = nullptr;
    QListView* ListBox_DBFields = nullptr;
    QListView* ListBox_ExportFields = nullptr;
    QPushButton* Btn_Add_ExportField = nullptr;
    QPushButton* Btn_Del_ExportField = nullptr;
    QPushButton* Btn_TopField = nullptr;
    QPushButton* Btn_BottomField = nullptr;
    QLineEdit* Ed_Separator = nullptr;
    QToolButton* SeparateurBtn = nullptr;
    QLineEdit* Edit1 = nullptr;
    QCheckBox* Check_Partial = nullptr;
    QPushButton* Btn_Open = nullptr;
    QPushButton* Btn_Save = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  private:
    void buildControls();
    void layOut(QWidget* titleBar);
    void addField();
    void removeField();
    void moveField(int offset);
    void openScript();
    void saveScript();
    void exportFile();
    void updateButtons();
    int selectedRow(QListView* list) const;
    void select(QListView* list, int row);
    void setLists(const QStringList& available, const QStringList& exported);

    QStringListModel* m_available = nullptr;
    QStringListModel* m_exported = nullptr;
    SeparatorBox* m_separator = nullptr;
};

// The command "&Exportation (format texte)": the dialog, modal.
void ExportTextFile(QWidget* parent);

} // namespace ui
