#pragma once

#include "builders/SavedTree.h"
#include "builders/StatResult.h"

#include "ui/SavedTreeWindow.h"

#include <optional>

class QLineEdit;
class QPrinter;

namespace ui {

class StatPieChart;

// The statistics viewer: the saved statistics in a tree of folders, the
// selected one run on the open dossier and shown as a pie, as the statistics
// page and as the list of its rows; the chart printed, either table exported.
// The tree is written back when the window closes; scripts at once.
class TStatMainForm : public SavedTreeWindow {
    Q_OBJECT
  public:
    TStatMainForm(db::SqliteConnection& connection, int dossierId, QWidget* parent = nullptr);
    ~TStatMainForm() override;

    // Opens the viewer modally on the dossier.
    static void showViewer(db::SqliteConnection& connection, int dossierId, QWidget* parent);

    StatPieChart* graphe = nullptr;
    QTextBrowser* WebBrowser_Stat = nullptr;
    QPushButton* Btn_Printer = nullptr;
    QPushButton* Btn_Rotation = nullptr;
    QPushButton* Btn_Mark = nullptr;
    QLineEdit* Ed_Mark = nullptr;

    models::SavedTreeModel* model() const { return m_tree; }
    const std::optional<builders::StatResult>& result() const { return m_result; }
    // The pages of the last run.
    static QString statisticPagePath();
    static QString listPagePath();

    // The commands, as the buttons, menus and tree run them (with the folder commands).
    void runSelected();
    void addStatistic();
    void duplicateStatistic();
    void editNode();
    void selectNode(const QModelIndex& node) override;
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
    void updateStates() override;
    void showPage(int page);
    void runStatistic(const QModelIndex& node);
    void marksChanged(const QString& text);
    QModelIndex selectedNode() const;
    void openTreeMenu(const QPoint& at, bool withEditItems);
    void saveTree();

    // 0 no node, 1 a folder, 2 a statistic.
    int typeOf(const QModelIndex& node) const;
    std::optional<builders::StatResult> m_result;
    bool m_saved = false;
};

} // namespace ui
