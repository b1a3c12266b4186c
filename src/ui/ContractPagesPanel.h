#pragma once

#include "ui/FieldBinding.h"

#include <QWidget>

class QAction;
class QListView;
class QMenu;
class QToolButton;

namespace models {
class PageListModel;
}

namespace ui {

// The tab "Images" of the contract: the pages as a list of thumbnails with their commands (buttons,
// popup menu, Delete key, double click).
class ContractPagesPanel : public QWidget {
    Q_OBJECT
  public:
    ContractPagesPanel(CommandRunner run, QWidget* parent = nullptr);

    // Lists the pages of the contract (-1: none). Throws AppError.
    void loadContract(qint64 contractId);
    int pageCount() const;
    // -1 when no page is selected.
    qint64 selectedPageId() const;

    QListView* ListView_Document_Img = nullptr;
    QToolButton* Btn_Document_Img_Add = nullptr;
    QToolButton* Btn_Document_Img_Edit = nullptr;
    QToolButton* Btn_Document_Img_Delete = nullptr;
    QToolButton* Btn_Document_Img_Exe = nullptr;
    QToolButton* Btn_Document_Img_Save = nullptr;
    QToolButton* Btn_Document_Img_Email = nullptr;
    QMenu* Popup_Document_Img = nullptr;

  signals:
    // The selection changed: the commands follow it.
    void commandsChanged();

  private:
    void addPage();
    void editPage();
    void deletePage();
    void viewPage();
    void savePage();
    void emailPage();

    CommandRunner m_run;
    models::PageListModel* m_model = nullptr;
    qint64 m_contractId = -1;
};

} // namespace ui
