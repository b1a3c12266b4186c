#pragma once

#include "contracts/Parties.h"
#include "ui/FieldBinding.h"

#include <QPoint>
#include <QWidget>

class QListView;
class QMenu;
class QToolButton;

namespace models {
class PartyListModel;
}

namespace ui {

// The people or the companies linked to the current contract: the owner-drawn grid with the commands
// that add, change and delete links and write to the selected party.
class PartyPanel : public QWidget {
    Q_OBJECT
  public:
    PartyPanel(contracts::PartyKind kind, CommandRunner run, QWidget* parent = nullptr);

    // Rebuilds the grid from the current contract and selects the link's row (row 0 for -1 or a link that
    // is gone). A rebuild asked for while one runs is ignored.
    void load(qint64 linkId = -1);
    // contractShown: a dossier is open and has a current contract.
    void refreshStates(bool contractShown);
    qint64 selectedLinkId() const;

    QListView* Grid = nullptr;
    QToolButton* Btn_Add = nullptr;
    QToolButton* Btn_Edit = nullptr;
    QToolButton* Btn_Delete = nullptr;
    QToolButton* Btn_Email = nullptr;
    QMenu* Popup = nullptr;

  signals:
    // Links changed: the navigation tree's party nodes are captioned again.
    void linksChanged(contracts::PartyKind kind);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void addLink();
    void editLink();
    void deleteLink();
    void sendEmail();
    void gridDoubleClicked();
    QString selectedEmail() const;

    contracts::PartyKind m_kind;
    CommandRunner m_run;
    models::PartyListModel* m_model = nullptr;
    bool m_loading = false;
    QPoint m_pointer; // the last position the grid's mouse-move saw
};

} // namespace ui
