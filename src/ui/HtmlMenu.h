#pragma once

#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QToolButton;

namespace publish {
struct HtmlJob;
}

namespace ui {

class MainMenus;
class TMainForm;

// The main window's menu "  &Html  ", also opened from the side button "Html": the current contract's
// sheet, the list of the dossier's contracts (all, or those of the search selection), the lists of people
// and companies, each written with the busy cursor and shown in the viewer.
class HtmlMenu : public QObject {
    Q_OBJECT
  public:
    HtmlMenu(TMainForm& form, MainMenus& menus);

    void Sheet();
    void FullList();
    void PartialList();
    void People();
    void Companies();

    QMenu* Popup_Html = nullptr;
    QAction* Popup_Html_Fich = nullptr;
    QMenu* Popup_Html_List = nullptr;
    QAction* Popup_Html_List_Full = nullptr;
    QAction* Popup_Html_List_Partial = nullptr;
    QAction* Popup_Html_People = nullptr;
    QAction* Popup_Html_Company = nullptr;
    QToolButton* Btn_Html = nullptr;

  private:
    void build(MainMenus& menus);
    // Writes the pages (the window disabled, the busy cursor, a progress box once the work is long), then
    // opens the viewer with that caption.
    void publish(const QString& caption, const std::function<void(publish::HtmlJob&)>& write);

    TMainForm& m_form;
};

} // namespace ui
