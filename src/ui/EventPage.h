#pragma once

#include "ui/FieldBinding.h"

#include <QWidget>

class QTableView;
class QToolButton;

namespace ui {

// The page "Evénements" of the record: the dated events of the current contract in a grid, with the
// commands that add, change and delete them.
class EventPage : public QWidget {
    Q_OBJECT
  public:
    EventPage(CommandRunner run, QWidget* parent = nullptr);

    // Shows the events of the current contract (none when the dossier has no contract).
    void loadEvents();
    // contractShown: a dossier is open and has a current contract.
    void refreshStates(bool contractShown);

    QTableView* Grid_Event = nullptr;
    QToolButton* Btn_Event_Add = nullptr;
    QToolButton* Btn_Event_Edit = nullptr;
    QToolButton* Btn_Event_Delete = nullptr;

  private:
    void addEvent();
    void editEvent();
    void deleteEvent();
    // Makes the grid's selected row the event dataset's current one; false when there is none.
    bool selectCurrent();

    CommandRunner m_run;
};

} // namespace ui
