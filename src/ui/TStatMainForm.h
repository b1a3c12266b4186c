#pragma once

#include "builders/SavedTree.h"
#include "builders/StatResult.h"

#include <QDialog>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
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

class StatPieChart;

// The statistics viewer: the saved statistics in a tree of folders, the
// selected one run on the open dossier and shown as a pie, as the statistics
// page and as the list of its rows; the chart printed, either table exported.
// The tree is written back when the window closes; scripts at once.
class TStatMainForm : public QDialog {
    Q_OBJECT
  public:
    TStatMainForm(db::SqliteConnection& connection, int dossierId, QWidget* parent = nullptr);
    ~TStatMainForm() override;

    // Opens the viewer modally on the dossier.
    static void showViewer(db::SqliteConnection& connection, int dossierId, QWidget* parent);

    QTreeView* tree_Query = nullptr;
    QLabel* Panel_Result_Title = nullptr;
    QTabBar* TabNoteBook = nullptr;
    QStackedWidget* AANotebook1 = nullptr;
    StatPieChart* graphe = nullptr;
    QTextBrowser* WebBrowser_Stat = nullptr;
    QTextBrowser* WebBrowser_Result = nullptr;
    QPushButton* Btn_Add = nullptr;
    QPushButton* Btn_Delete = nullptr;
    QPushButton* Btn_Export = nullptr;
    QPushButton* Btn_Printer = nullptr;
    QPushButton* Btn_Rotation = nullptr;
    QPushButton* Btn_Mark = nullptr;
    QLineEdit* Ed_Mark = nullptr;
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

    models::SavedTreeModel* model() const { return m_model; }
    const std::optional<builders::StatResult>& result() const { return m_result; }
    // The pages of the last run.
    static QString statisticPagePath();
    static QString listPagePath();

    // The commands, as the buttons, menus and tree run them.
    void runSelected();
    void addFolder();
    void addSubFolder();
    void addStatistic();
    void duplicateStatistic();
    void editNode();
    void deleteNode();
    void exportText();
    void exportHtml();
    void toggleRotation();
    void chooseMarks();
    // Prints the title and the chart on the printer; throws AppError when the job
    // cannot be started.
    void printChart(QPrinter& printer);

  protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildWindow();
    void buildMenus();
    void applyStates();
    void showPage(int page);
    void runStatistic(const QModelIndex& node);
    void marksChanged(const QString& text);
    void selectNode(const QModelIndex& node);
    QModelIndex selectedNode() const;
    void openTreeMenu(const QPoint& at, bool withEditItems);
    QString askSaveFile(const QString& title, const QString& filter, const QString& suffix);
    void saveTree();

    db::SqliteConnection& m_connection;
    int m_dossierId;
    models::SavedTreeModel* m_model = nullptr;
    // 0 no node, 1 a folder, 2 a statistic.
    int typeOf(const QModelIndex& node) const;
    std::optional<builders::StatResult> m_result;
    bool m_saved = false;
};

} // namespace ui
