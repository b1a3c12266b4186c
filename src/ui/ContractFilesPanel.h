#pragma once

#include "ui/FieldBinding.h"

#include <QWidget>

class QMenu;
class QTableView;
class QToolButton;

namespace models {
class AttachedFilesModel;
}

namespace ui {

// The tab "Fichiers" of the contract: the attached files in a grid with their commands (buttons, popup
// menu, Delete key, double click).
class ContractFilesPanel : public QWidget {
    Q_OBJECT
  public:
    ContractFilesPanel(CommandRunner run, QWidget* parent = nullptr);

    // Shows the files of the contract (-1: none). Throws AppError.
    void loadContract(qint64 contractId);
    int fileCount() const;
    // The file of the grid's current row; -1 when the grid is empty.
    qint64 currentFileId() const;

    QTableView* Grid_Document_File = nullptr;
    QToolButton* Btn_Document_File_Add = nullptr;
    QToolButton* Btn_Document_File_Edit = nullptr;
    QToolButton* Btn_Document_File_Delete = nullptr;
    QToolButton* Btn_Document_File_Exe = nullptr;
    QToolButton* Btn_Document_File_Save = nullptr;
    QToolButton* Btn_Document_File_Email = nullptr;
    QMenu* Popup_Document_File = nullptr;

  private:
    void attachFile();
    void deleteFile();
    void openFile();
    void saveFile();
    void emailFile();
    void selectFirstRow();

    CommandRunner m_run;
    models::AttachedFilesModel* m_model = nullptr;
    qint64 m_contractId = -1;
};

} // namespace ui
