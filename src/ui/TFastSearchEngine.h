#pragma once

#include <QDialog>
#include <array>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {

// The fast search screen: fifteen ready-made rows (field, operator, value), all joined by AND. Each opening
// starts from the default fields, "=" and empty values; OK stores the rows as the program's fast search.
class TFastSearchEngine : public QDialog {
    Q_OBJECT
  public:
    static constexpr int RowCount = 15;

    explicit TFastSearchEngine(QWidget* parent = nullptr);

    void accept() override;

    // Row n (1 to 15) is at index n - 1; the controls are named Ed_Field01 ... Btn_Data15.
    std::array<QLineEdit*, RowCount> Ed_Field{};
    std::array<QToolButton*, RowCount> Btn_Field{};
    std::array<QLineEdit*, RowCount> Ed_Operator{};
    std::array<QToolButton*, RowCount> Btn_Operator{};
    std::array<QLineEdit*, RowCount> Ed_Data{};
    std::array<QToolButton*, RowCount> Btn_Data{};
    QLabel* Title = nullptr;
    QLabel* Lab_Field = nullptr;
    QLabel* Lab_Operator = nullptr;
    QLabel* Lab_Data = nullptr;
    QLabel* Lab_Like = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  private:
    void addRow(int index, QGridLayout* grid);
    void pickField(int index);
    void pickOperator(int index);
    void pickData(int index);
    void updateOk();
};

} // namespace ui
