#pragma once

#include "ui/CommandStatesView.h"

#include <QMainWindow>
#include <functional>

class QLabel;
class QSplitter;
class QToolButton;
class QModelIndex;

namespace ui {

class ContractEditor;
class DossierActions;
class MaintenanceActions;
class MainMenus;
class NavigationTree;
class HtmlMenu;
class ReportMenu;
class SearchMenu;
class StatMenu;
class TreeActions;

// The main window: the navigation tree with the record buttons under it on the left, the contract
// record on the right, the menus and the side bar. Creation loads the settings, runs the large-fonts
// check and opens the first dossier; the first show puts the window where it was left; closing
// finishes a pending edit and saves the placement with the settings.
class TMainForm : public QMainWindow {
    Q_OBJECT
  public:
    struct Options {
        // false when nobody watches the screen: notices go through the dialogs, no browser opens.
        bool interactive = true;
    };

    explicit TMainForm(Options options, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Closes as the user would, but never stays open: what can be recorded is, a value a field refuses
    // and an edit that cannot be posted are given up (and reported on stderr), since the session is going
    // away.
    void closeForTermination();

    void setVisible(bool visible) override;

    // Loads a dossier: its contracts in the sort file's order, the title, the tree, the custom labels.
    // A contract edit still pending is posted first (its error stops the opening).
    void OpenDossierContracts(int dossierId, const QString& dossierName);
    // The window once the open dossier's data is closed: title, first pages, empty tree, default labels.
    void ShowClosedDossier();
    // Heading and fields of the current contract.
    void ShowCurrentContract();
    // Enables each command by the rules of the window's state.
    void RefreshCommandStates();
    // Makes the contract of the selected tree node the current one.
    void SelectTreeContract();
    // Writes what was typed into a field and not yet written; false when the value was refused.
    bool commitEdits();
    // Runs a command of the window through the command boundary: typing written first, an error shown in
    // French (a contract that another copy deleted meanwhile given up), the open dossier closed when
    // another copy deleted it, the command states refreshed afterwards.
    void RunRecordCommand(const std::function<void()>& command);
    // After a command of a part of the window failed: the dossier or the contract that another copy
    // deleted meanwhile is given up.
    void RecoverFromFailure();
    // When another copy of the program deleted the open dossier, closes it here too and says so. True when
    // that happened.
    bool CloseVanishedDossier();
    // After a failed recording: when another copy of the program deleted the contract being edited, the
    // edit is given up (there is nothing left to record it into) and the contracts are read again.
    // True when that happened.
    bool DropVanishedContract();

    QWidget* TitleBar = nullptr;
    QLabel* Title = nullptr;
    MainMenus* menus = nullptr;
    NavigationTree* Tree_Global = nullptr;
    ContractEditor* editor = nullptr;
    DossierActions* dossiers = nullptr;
    MaintenanceActions* maintenance = nullptr;
    TreeActions* trees = nullptr;
    SearchMenu* searchMenu = nullptr;
    ReportMenu* reportMenu = nullptr;
    HtmlMenu* htmlMenu = nullptr;
    StatMenu* statMenu = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildFrame();
    QWidget* buildTreePanel();
    void connectCommands();
    void connectDataModule();
    void runCreationSteps();
    void openFirstDossier();
    void setTitle(const QString& dossierName);
    void treeClicked(const QModelIndex& node);
    void sortContracts();
    void listAllContracts();
    void listAlarms();
    // At the opening of a dossier, when the settings ask for it.
    void showAlarmsOnOpening();
    void placeOnFirstShow();
    // The tree panel as wide as the user left it; the record takes the rest of the window.
    void restoreTreeWidth();
    bool finishPendingEdit();
    void closeDatasets();
    void rememberPlacement();

    // Between the tree panel and the record; the user's position is kept in the settings.
    QSplitter* m_splitter = nullptr;
    Options m_options;
    // The open dossier's name, as the title shows it.
    QString m_dossierName;
    bool m_placed = false;
    bool m_terminating = false;
    bool m_closed = false;
    // Set while a dossier is being loaded: the record is shown once, at the end.
    bool m_loading = false;
    CommandStatesView m_states;
};

// Opens the maker's web site (catalogue entry Common/WebSite) with the desktop's browser.
void OpenWebSite();

} // namespace ui
