#pragma once

#include "builders/DefinitionFile.h"
#include "builders/QueryBuilderLists.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QAction;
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

// Composes a query: the fields to show, picked in the field catalogue, their sorts, and a chain of
// filters joined by ET/OU. The caller may fill the name and the script before showing it and reads
// both back on OK. Throws AppError when the catalogue cannot be read.
class TQueryBuilder : public QDialog {
    Q_OBJECT
  public:
    TQueryBuilder(db::SqliteConnection& connection, int dossierId, QWidget* parent = nullptr);
    ~TQueryBuilder() override;

    void setScript(const QString& script);
    QString script() const;
    const builders::QueryBuilderLists& lists() const { return m_lists; }
    models::FieldTreeModel& fieldTree() const { return *m_fieldTree; }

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

    void AddField();
    void DeleteField();
    void SortField(builders::SortChoice choice);
    void MoveField(int by);
    void AddFilter();
    void DeleteFilter();
    void AndOr();

  private:
    QWidget* makeFieldButtons();
    QWidget* makeFilterButtons();
    int fieldRow() const;
    int filterRow() const;
    // Shows the lists again and selects a row of each (-1: none).
    void showLists(int fieldRow, int filterRow);
    void updateButtons();

    db::SqliteConnection& m_connection;
    int m_dossierId;
    builders::DataBaseDefinition m_definition;
    builders::QueryBuilderLists m_lists;
    models::FieldTreeModel* m_fieldTree = nullptr;
    models::TextListModel* m_fieldTexts = nullptr;
    models::TextListModel* m_filterTexts = nullptr;
};

} // namespace ui
