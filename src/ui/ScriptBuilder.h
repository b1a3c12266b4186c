#pragma once

#include "builders/QueryBuilderLists.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QTreeView;

namespace db {
class SqliteConnection;
}

namespace models {
class FieldTreeModel;
class TextListModel;
} // namespace models

namespace ui {

// What the query and statistics builders share: a named script of fields picked in the field catalogue,
// their sorts, and a chain of filters joined by ET/OU. Each builder makes its own widgets (their looks
// differ) and its own tree of fields; the lists and the commands on them live here.
class ScriptBuilder : public QDialog {
  public:
    ~ScriptBuilder() override;

    virtual void setScript(const QString& script) = 0;
    virtual QString script() const = 0;
    const builders::QueryBuilderLists& lists() const { return m_lists; }
    models::FieldTreeModel& fieldTree() const { return *m_fieldTree; }

    // Shows the builder on the title and script given (both may be empty); true on OK, with the new ones.
    bool editScript(QString& title, QString& script);

    QLabel* Title = nullptr;
    QLabel* Lab_Title = nullptr;
    QLineEdit* Ed_Title = nullptr;
    QTreeView* tree_Fields = nullptr;
    QListView* lst_Fields = nullptr;
    QListView* lst_Filters = nullptr;
    QPushButton* Btn_AddField = nullptr;
    QPushButton* Btn_DeleteField = nullptr;
    QPushButton* Btn_SortField = nullptr;
    QPushButton* Btn_TopField = nullptr;
    QPushButton* Btn_BottomField = nullptr;
    QPushButton* Btn_AddFilter = nullptr;
    QPushButton* Btn_DeleteFilter = nullptr;
    QPushButton* Btn_AndOr = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QMenu* Popup_SortField = nullptr;
    QAction* Popup_SortField_Ascending = nullptr;
    QAction* Popup_SortField_Descending = nullptr;
    QAction* Popup_SortField_None = nullptr;

    // The commands on the lists, as the buttons run them.
    void deleteField();
    void sortField(builders::SortChoice choice);
    void moveField(int by);
    void deleteFilter();
    void toggleLink();

  protected:
    ScriptBuilder(db::SqliteConnection& connection, int dossierId, builders::QueryBuilderLists lists,
                  QWidget* parent);

    // tree_Fields over the catalogue, which learns the branches the user opens.
    void makeFieldTree(models::FieldTreeModel* fields);
    // lst_Fields and lst_Filters over the lists' texts.
    void makeLists();
    // The menu of Btn_SortField, which Btn_SortField opens under itself.
    void makeSortMenu(const QString& ascending, const QString& descending);

    int fieldRow() const;
    int filterRow() const;
    // Shows the lists again and selects a row of each (-1 or out of the list: none).
    void showLists(int fieldRow, int filterRow);
    // The states of the buttons of the tree and of the lists; updateButtons adds the window's own.
    void updateListButtons();
    virtual void updateButtons() = 0;

    db::SqliteConnection& m_connection;
    int m_dossierId;
    builders::QueryBuilderLists m_lists;
    models::FieldTreeModel* m_fieldTree = nullptr;
    models::TextListModel* m_fieldTexts = nullptr;
    models::TextListModel* m_filterTexts = nullptr;
};

} // namespace ui
