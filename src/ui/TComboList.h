#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {

// The pick-list editor: the values of one list, one per line, sorted and each shown once; OK stores the
// text as typed.
class TComboList : public QDialog {
    Q_OBJECT
  public:
    // title: what the list fills ("Désignations", a custom label's caption ...).
    TComboList(const QString& title, QWidget* parent = nullptr);

    QLabel* Title = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

// Edits the list of a COMBOITEMS column modally; true when it was stored.
bool EditPickList(QWidget* parent, const QString& title, const QString& column);

} // namespace ui
