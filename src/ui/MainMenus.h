#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QIcon;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace ui {

class SideCalendar;

// Adds an item to a menu under that objectName.
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption);

// Posts the contract being edited, before a command that reads the database.
void PostPendingEdit();

// The main window's menu bar and the side bar beside the navigation tree: the dossier commands, the
// contract lists and the sort order. Only the commands the program carries today are offered.
class MainMenus : public QObject {
    Q_OBJECT
  public:
    explicit MainMenus(QMainWindow& window);

    // The side bar with its buttons (Pan_LeftBar), for the window to place.
    QWidget* sideBar() const { return m_sideBar; }
    // Opens the list menu under the side button "Liste".
    void popupList();
    // A button of the side bar, made as "Liste" is, placed after the widget after (first without it).
    QToolButton* addSideButton(const char* name, const QString& text, const QString& toolTip,
                               const QIcon& icon, const QWidget* after);

    QMenu* Popup_File = nullptr;
    QAction* Popup_File_Open = nullptr;
    QAction* Popup_File_Close = nullptr;
    QAction* Popup_File_Add = nullptr;
    QAction* Popup_File_Edit = nullptr;
    QAction* Popup_File_Delete = nullptr;
    QAction* Popup_File_Properties = nullptr;
    QAction* Popup_File_Exit = nullptr;
    QMenu* Popup_Parameters = nullptr;
    QAction* Popup_Parameters_Category = nullptr;
    QAction* Popup_Parameters_Location = nullptr;
    QAction* Popup_Parameters_People = nullptr;
    QAction* Popup_Parameters_Company = nullptr;
    QMenu* Popup_List = nullptr;
    QAction* Popup_List_All = nullptr;
    QAction* Popup_List_Alarm = nullptr;
    QMenu* Popup_Tools = nullptr;
    QAction* Popup_Tools_Sort = nullptr;
    QAction* Popup_Tools_Copy = nullptr;
    QAction* Popup_Tools_Import = nullptr;
    QAction* Popup_Tools_Export = nullptr;
    QMenu* Popup_Tools_DataBase = nullptr;
    QAction* Popup_Tools_DataBase_Backup = nullptr;
    QAction* Popup_Tools_DataBase_restore = nullptr;
    QAction* Popup_Tools_DataBase_History = nullptr;
    QAction* Popup_Tools_DataBase_Compact = nullptr;
    QMenu* Popup_Help = nullptr;
    QAction* Popup_Help_Content = nullptr;
    QAction* Popup_Help_About = nullptr;
    QToolButton* Btn_List = nullptr;
    // The calendar leaf and the clock at the top of the side bar.
    SideCalendar* calendar = nullptr;

  private:
    QToolButton* newSideButton(const char* name, const QString& text, const QString& toolTip,
                               const QIcon& icon);

    QWidget* m_sideBar = nullptr;
    QVBoxLayout* m_sideLayout = nullptr;
};

} // namespace ui
