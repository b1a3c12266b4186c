#pragma once

#include "ui/SavedTreeWindow.h"

#include <QStringList>

class QTableView;

namespace models {
class QueryResultModel;
}

namespace ui {

// The saved queries in a tree of folders, the selected one run on the open dossier and shown as a page
// and as a grid, exported as text or as a page, printed. The tree is written back when the window closes;
// scripts are written as soon as a query is added or changed.
class TQueryMainForm : public SavedTreeWindow {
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
    QTableView* grid_Result = nullptr;
    QPushButton* Btn_Print = nullptr;

    // The commands, on the selected node (with the folder commands).
    void addRequest();
    void copyRequest();
    void editNode();
    void runSelected();
    void exportText();
    void exportHtml();
    void print();
    // Sets the menu's items for the node under the mouse (invalid: empty space); right: a right click.
    void preparePopup(const QModelIndex& node, bool right);
    void selectNode(const QModelIndex& node) override;

  protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* makeButtons();
    void connectMenus();
    QModelIndex selected() const;
    void updateStates() override;
    void runQuery(const QModelIndex& node);
    // Opens the builder; true on OK, with the title and the script.
    bool editInBuilder(QString& title, QString& script);
    // Stores a new query under parent and runs it.
    void storeNewQuery(const QModelIndex& parent, const QString& title, const QString& script);
    void saveTree();

    models::QueryResultModel* m_result = nullptr;
    QStringList m_textResult;
    QString m_pagePath;
    bool m_saved = false;
};

} // namespace ui
