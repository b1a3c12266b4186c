#pragma once

#include "contracts/SortListFile.h"
#include "contracts/SortOrder.h"

#include <QDialog>

class QLabel;
class QListView;
class QPushButton;

namespace models {
class SortLinesModel;
}

namespace ui {

// The sort dialog: one tickable line per line of the sort file, at most ten ticked.
class TSortList : public QDialog {
    Q_OBJECT
  public:
    TSortList(const QString& path, QWidget* parent = nullptr);

    QLabel* Title = nullptr;
    QListView* List_Sort = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    void accept() override;

    models::SortLinesModel* lines() const { return m_lines; }

  private:
    contracts::SortListFile m_file;
    models::SortLinesModel* m_lines = nullptr;
};

// The menu's "Trier la base sur ...": true when the new order was saved in the sort file.
bool ChooseSortOrder(QWidget* parent);

} // namespace ui
