#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;

namespace models {
class SearchCriteriaListModel;
}

namespace ui {

// The multi-criteria search screen: criteria rows (field, operator, value, link) built one at a time,
// opened from and saved to criteria files. OK makes its rows the program's selection.
class TSearchEngine : public QDialog {
    Q_OBJECT
  public:
    // The result of OK on an empty list.
    static constexpr int Ignored = 2;

    explicit TSearchEngine(QWidget* parent = nullptr);

    // The screen's rows.
    models::SearchCriteriaListModel* criteria() const { return m_criteria; }

    QLabel* Title = nullptr;
    QLineEdit* Ed_Field = nullptr;
    QToolButton* Btn_Field = nullptr;
    QLineEdit* Ed_Operator = nullptr;
    QToolButton* Btn_Operator = nullptr;
    QLineEdit* Ed_Link = nullptr;
    QToolButton* Btn_Link = nullptr;
    QLineEdit* Ed_Data = nullptr;
    QToolButton* Btn_Data = nullptr;
    QLabel* Lab_Like = nullptr;
    QListView* Selec = nullptr;
    QPushButton* Btn_Add = nullptr;
    QPushButton* Btn_Delete = nullptr;
    QPushButton* Btn_DeleteAll = nullptr;
    QPushButton* Btn_Open = nullptr;
    QPushButton* Btn_Save = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  private:
    void buildControls();
    void layOut(QWidget* titleBar);
    void connectCommands();
    void load();
    void add();
    void deleteRow();
    void deleteAll();
    void open();
    void save();
    void confirm();
    void updateButtons();
    QString askFile(bool save);

    models::SearchCriteriaListModel* m_criteria = nullptr;
    // Set while a value is typed or picked: the operator list then offers the comparisons.
    bool m_comparison = false;
};

// Shows the search screen. OK: the result is shown when asked for, and true is returned. Otherwise false;
// when the result was not to be shown and OK was pressed on an empty list with no criterion set,
// "Pas de critères sélectionnés." is said.
bool EditSelection(QWidget* parent, bool showResult);

} // namespace ui
