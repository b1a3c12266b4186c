#pragma once

#include "builders/QueryBuilderLists.h"
#include "builders/StatScript.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QStringListModel;
class QTreeView;

namespace builders {
struct SumField;
}
namespace db {
class SqliteConnection;
}
namespace models {
class FieldTreeModel;
}

namespace ui {

// Composes a statistic: its name, the reference field whose values it counts or
// sums, what it counts or sums, the fields its list shows and the filters it
// keeps to.
class TStatBuilder : public QDialog {
    Q_OBJECT
  public:
    TStatBuilder(db::SqliteConnection& connection, int dossierId, QWidget* parent = nullptr);
    ~TStatBuilder() override;

    // Shows the builder on the title and script given (both may be empty); true
    // on OK with the new ones.
    static bool edit(QWidget* parent, db::SqliteConnection& connection, int dossierId, QString& title,
                     QString& script);

    void setScript(const QString& script);
    // "[STATFIELD]", the reference field and its value column, "[FIELDS]", the fields, "[FILTERS]", the
    // filters.
    QString script() const;
    // The texts of the type pick list: "Compteur (Id)", then "Somme (label)" per
    // number field.
    QStringList typeTexts() const;

    QLabel* Title = nullptr;
    QLabel* Lab_Title = nullptr;
    QLineEdit* Ed_Title = nullptr;
    QTreeView* tree_Fields = nullptr;
    QPushButton* Btn_StatField = nullptr;
    QLineEdit* Ed_StatField = nullptr;
    QLineEdit* Ed_TypeStat = nullptr;
    QPushButton* Btn_TypeStat = nullptr;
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

    models::FieldTreeModel* fields() const { return m_tree; }

    // The commands, as the buttons run them.
    void takeReferenceField();
    void addField();
    void deleteField();
    void sortField(builders::SortChoice sort);
    void moveField(int step);
    void addFilter();
    void deleteFilter();
    void toggleLink();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString selectedTreeField() const;
    int fieldRow() const;
    int filterRow() const;
    void showLists(int fieldRow, int filterRow);
    void typeChanged(const QString& text);
    void updateButtons();
    void pickType();

    db::SqliteConnection& m_connection;
    int m_dossierId;
    builders::QueryBuilderLists m_lists;
    QString m_reference;   // the reference field's label and reference
    QString m_valueColumn; // what is counted or summed
    models::FieldTreeModel* m_tree = nullptr;
    QStringListModel* m_fieldTexts = nullptr;
    QStringListModel* m_filterTexts = nullptr;
    std::vector<builders::SumField> m_sums;
    QString m_countColumn;
};

} // namespace ui
