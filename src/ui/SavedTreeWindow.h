#pragma once

#include <QDialog>
#include <QModelIndex>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTextBrowser;
class QTreeView;

namespace db {
class SqliteConnection;
}

namespace models {
class SavedTreeModel;
}

namespace ui {

// What the query and statistics viewers share: the saved entries in a tree of folders with its menus,
// the folder commands, and the file dialog of the exports. Each viewer makes its own result pages and
// buttons (their looks differ) and runs its own entries.
class SavedTreeWindow : public QDialog {
  public:
    ~SavedTreeWindow() override;

    QTreeView* tree_Query = nullptr;
    QLabel* Panel_Result_Title = nullptr;
    QTabBar* TabNoteBook = nullptr;
    QStackedWidget* AANotebook1 = nullptr;
    QTextBrowser* WebBrowser_Result = nullptr;
    QPushButton* Btn_Add = nullptr;
    QPushButton* Btn_Delete = nullptr;
    QPushButton* Btn_Export = nullptr;
    QPushButton* Btn_Close = nullptr;
    QMenu* Popup_Tree = nullptr;
    QAction* Popup_Tree_AddFolder = nullptr;
    QAction* Popup_Tree_AddSubFolder = nullptr;
    QAction* Popup_Tree_AddRequest = nullptr;
    QAction* Popup_Tree_Copy = nullptr;
    QAction* Popup_Tree_Edit = nullptr;
    QAction* Popup_Tree_Delete = nullptr;
    QMenu* Popup_Export = nullptr;
    QAction* Popup_Export_Text = nullptr;
    QAction* Popup_Export_Html = nullptr;

    // Makes node the current one and brings the commands in step.
    virtual void selectNode(const QModelIndex& node) = 0;

    // The folder commands, on the selected node.
    void addFolder();
    void addSubFolder();
    // Asks for the confirmation, then removes the selected node and what it holds.
    void deleteNode();

  protected:
    // section: the catalogue section of the window's texts.
    SavedTreeWindow(db::SqliteConnection& connection, int dossierId, const QString& section, QWidget* parent);

    // tree_Query over the saved tree. The model moves a dropped node itself; a copy drop keeps the view
    // from removing the dragged row.
    void makeTreeView(models::SavedTreeModel* tree);
    // Popup_Tree and Popup_Export with their items, which the window connects; addEntry: the caption of
    // the item that adds an entry.
    void makeMenus(const QString& addEntry);
    // True when node is a folder: it was offered for renaming.
    bool editFolder(const QModelIndex& node);
    // The path chosen in the save dialog named name; empty when cancelled. filter: "Fichier text|*.txt;".
    QString askSavePath(const QString& name, const QString& title, const QString& filter,
                        const QString& suffix);
    // The commands' states once the tree changed.
    virtual void updateStates() = 0;

    QString text(const char* key, const char* french) const;

    db::SqliteConnection& m_connection;
    int m_dossierId;
    models::SavedTreeModel* m_tree = nullptr;

  private:
    QString m_section;
};

} // namespace ui
