#pragma once

#include "ui/TFreeReportPrintViewer.h"

#include <QObject>

class QAction;
class QMenu;
class QToolButton;

namespace ui {

class MainMenus;
class TMainForm;

// The side button "Imprimer" and its menu of printed reports: the contract's sheet, the contract list
// (complete or by a selection), the contract's pages, the people and the companies. Reports prepared
// while the main window lives are shown in the preview window.
class ReportMenu : public QObject {
    Q_OBJECT
  public:
    ReportMenu(TMainForm& form, MainMenus& menus);
    ~ReportMenu() override;

    // Opens the menu at the button's top edge, 50 pixels right of its left edge.
    void popup();
    // The current contract's Id, -1 when there is none.
    static qint64 CurrentContractId();

    void PrintSheet();
    void PrintFullList();
    void PrintSelectionList();
    void ShowContractImages();
    void PrintPeople();
    void PrintCompanies();

    QToolButton* Btn_Report = nullptr;
    QMenu* Popup_Report = nullptr;
    QAction* Popup_Report_Fich = nullptr;
    QMenu* Popup_Report_List = nullptr;
    QAction* Popup_Report_List_Full = nullptr;
    QAction* Popup_Report_List_Partial = nullptr;
    QAction* Popup_Report_Contract_Img = nullptr;
    QAction* Popup_Report_People = nullptr;
    QAction* Popup_Report_Company = nullptr;

  private:
    void build(MainMenus& menus);
    void updateImageItem();

    TMainForm& m_form;
    ReportPreviewOutput m_output;
};

} // namespace ui
