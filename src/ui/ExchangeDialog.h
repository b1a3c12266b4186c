#pragma once

#include <QDialog>
#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace ui {

class SeparatorBox;

// What the export and import windows have in common: the title bar, the separator choice, and the bottom
// row where OK runs the window's own command instead of closing it.
class ExchangeDialog : public QDialog {
  public:
    QString separator() const;

    QLabel* Title = nullptr;
    QLineEdit* Ed_Separator = nullptr;
    QToolButton* SeparateurBtn = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  protected:
    ExchangeDialog(QWidget* parent, const QString& name, const QString& caption);

    // section: the catalogue section of the separator captions.
    void makeSeparator(QWidget* page, const QString& section);
    // first and second at the left, then OK, which runs okCommand at the command boundary, and Cancel.
    QHBoxLayout* makeBottomRow(QPushButton* first, QPushButton* second, std::function<void()> okCommand);
    // The body under the title bar, with the margins of both windows.
    void layOutBody(QVBoxLayout* body);

    SeparatorBox* m_separator = nullptr;

  private:
    QWidget* m_titleBar = nullptr;
};

} // namespace ui
