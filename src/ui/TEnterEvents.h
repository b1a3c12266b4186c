#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace db {
class Dataset;
}

namespace ui {

class FieldBinding;

// The event dialog over the current row of the event dataset, already appended or in edit state: OK
// posts the row, any other way out gives it up.
class TEnterEvents : public QDialog {
    Q_OBJECT
  public:
    explicit TEnterEvents(db::Dataset& events, QWidget* parent = nullptr);

    // True when the row was posted.
    static bool edit(QWidget* parent, db::Dataset& events);

    void accept() override;
    void reject() override;

    QLabel* Title = nullptr;
    QLineEdit* Ed_Event_Date = nullptr;
    QToolButton* Btn_Event_Date = nullptr;
    QPlainTextEdit* Memo_Description = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  private:
    db::Dataset& m_events;
    FieldBinding* m_binding = nullptr;
};

} // namespace ui
