#pragma once

#include <QObject>

class QAction;
class QToolButton;

namespace ui {

class MainMenus;
class TMainForm;

// The main window's entry to the statistics: the menu bar item "&Statistiques"
// after "&Liste" and the side button "Stat.", both opening the statistics
// viewer on the open dossier.
class StatMenu : public QObject {
    Q_OBJECT
  public:
    StatMenu(TMainForm& form, MainMenus& menus);

    void ShowStatistics();

    QAction* Menu_Stat = nullptr;
    QToolButton* Btn_Stat = nullptr;

  private:
    TMainForm& m_form;
};

} // namespace ui
