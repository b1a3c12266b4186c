#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableView;
class QTextBrowser;
class QTreeView;
class QWidget;

namespace db {
class SqliteConnection;
}

namespace models {
class QueryResultModel;
class SavedTreeModel;
} // namespace models

namespace ui {

class TQueryBuilder;

// The saved queries in a tree of folders, the selected one run on the open dossier and shown as a page
// and as a grid, exported as text or as a page, printed. The tree is written back when the window closes;
// scripts are written as soon as a query is added or changed.
class TQueryMainForm : public QDialog {
    Q_OBJECT
  public:
    TQueryMainForm(db::SqliteConnection& connection, int dossierId, QWidget* parent = nullptr);
    ~TQueryMainForm() override;

    models::SavedTreeModel& tree() const { return *m_tree; }
    models::QueryResultModel& result() const { return *m_result; }
    // The text form and the page of the last query run.
    const QStringList& textResult() const { return m_textResult; }
    QString pagePath() const { return m_pagePath; }

    QLabel* Title = nullptr;
    QTreeView* tree_Query = nullptr;
    QLabel* Panel_Result_Title = nullptr;
    QTabBar* TabNoteBook = nullptr;
    QStackedWidget* AANotebook1 = nullptr;
    QTableView* grid_Result = nullptr;
    QTextBrowser* WebBrowser_Result = nullptr;
    QPushButton* Btn_Add = nullptr;
    QPushButton* Btn_Delete = nullptr;
    QPushButton* Btn_Export = nullptr;
    QPushButton* Btn_Print = nullptr;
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

    // The commands, on the selected node.
    void AddFolder();
    void AddSubFolder();
    void AddRequest();
    void CopyRequest();
    void EditNode();
    void DeleteNode();
    void RunSelected();
    void ExportText();
    void ExportHtml();
    void Print();
    // Sets the menu's items for the node under the mouse (invalid: empty space); right: a right click.
    void preparePopup(const QModelIndex& node, bool right);
    void select(const QModelIndex& node);

  protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* makeButtons();
    void makeMenus();
    QModelIndex selected() const;
    void updateButtons();
    void runQuery(const QModelIndex& node);
    // Opens the builder; true on OK, with the title and the script.
    bool editInBuilder(QString& title, QString& script);
    // Stores a new query under parent and runs it.
    void storeNewQuery(const QModelIndex& parent, const QString& title, const QString& script);
    void saveTree();

    db::SqliteConnection& m_connection;
    int m_dossierId;
    models::SavedTreeModel* m_tree = nullptr;
    models::QueryResultModel* m_result = nullptr;
    QStringList m_textResult;
    QString m_pagePath;
    bool m_saved = false;
};

} // namespace ui
