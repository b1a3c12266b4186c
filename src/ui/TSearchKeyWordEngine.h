#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace models {
class KeywordResultModel;
}

namespace ui {

// The keyword screen: the keywords to look for in the contracts' keyword texts. OK runs the scan into the
// result table, then closes.
class TSearchKeyWordEngine : public QDialog {
    Q_OBJECT
  public:
    TSearchKeyWordEngine(models::KeywordResultModel& result, QWidget* parent = nullptr);

    QLabel* Title = nullptr;
    QLabel* Lab_Keyword = nullptr;
    QLineEdit* Ed_Keyword = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    void accept() override;

  private:
    models::KeywordResultModel& m_result;
};

// Fills the result table with the open dossier's contracts whose keyword text holds one of the keywords of
// text, under a progress box that keeps the windows painting. An empty keyword list empties the table.
// Throws AppError when the contracts cannot be read (the table is then empty).
void ScanKeywords(QWidget* parent, const QString& text, models::KeywordResultModel& result);

} // namespace ui
