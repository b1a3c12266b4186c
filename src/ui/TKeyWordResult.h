#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTableView;

namespace models {
class KeywordResultModel;
}

namespace ui {

class TMainForm;

// The contracts found by the keyword search, in a window that stays open beside the main window: OK or a
// double click makes the chosen contract the main window's current one. Closing it empties the result
// table; it then frees itself.
class TKeyWordResult : public QDialog {
    Q_OBJECT
  public:
    TKeyWordResult(TMainForm& form, models::KeywordResultModel& result);
    // The contract on the selected row; -1 when none.
    qint64 chosenId() const;

    QLabel* Title = nullptr;
    QTableView* Grid_KeyWord = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* Btn_Sort = nullptr;

  signals:
    // The window was closed: it frees itself as soon as the events of the moment have run.
    void closed();

  protected:
    void changeEvent(QEvent* event) override;
    // Every way of closing ends here: its buttons, Escape and the frame's close button.
    void done(int result) override;

  private:
    void updateOk();
    void locateChosen();
    void sort();

    TMainForm& m_form;
    // Owned by the search menu, which the main window may free first when the program ends.
    QPointer<models::KeywordResultModel> m_result;
};

} // namespace ui
