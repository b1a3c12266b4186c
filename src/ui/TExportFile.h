#pragma once

#include "ui/ExchangeDialog.h"

#include <QStringList>

class QCheckBox;
class QListView;
class QPushButton;
class QStringListModel;

namespace ui {

// The export to a delimited text file: the fields to export picked from the catalogue and put in order,
// the separator, the search's selection taken or not, scripts of fields opened and saved.
class TExportFile : public ExchangeDialog {
    Q_OBJECT
  public:
    explicit TExportFile(QWidget* parent = nullptr);

    QStringList exportLabels() const;

    QListView* ListBox_DBFields = nullptr;
    QListView* ListBox_ExportFields = nullptr;
    QPushButton* Btn_Add_ExportField = nullptr;
    QPushButton* Btn_Del_ExportField = nullptr;
    QPushButton* Btn_TopField = nullptr;
    QPushButton* Btn_BottomField = nullptr;
    QCheckBox* Check_Partial = nullptr;
    QPushButton* Btn_Open = nullptr;
    QPushButton* Btn_Save = nullptr;

  private:
    void buildControls();
    void layOut();
    void addField();
    void removeField();
    void moveField(int offset);
    void openScript();
    void saveScript();
    void exportFile();
    void updateButtons();
    void setLists(const QStringList& available, const QStringList& exported);

    QStringListModel* m_available = nullptr;
    QStringListModel* m_exported = nullptr;
};

// The command "&Exportation (format texte)": the dialog, modal.
void ExportTextFile(QWidget* parent);

} // namespace ui
