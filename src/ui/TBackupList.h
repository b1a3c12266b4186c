#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace models {
class BackupHistoryModel;
}

namespace ui {

// The history of backups, restores and compactions, which the user may purge.
class TBackupList : public QDialog {
    Q_OBJECT
  public:
    explicit TBackupList(QWidget* parent = nullptr);
    ~TBackupList() override;

    // Shows the history modally.
    static void show(QWidget* parent);

    QLabel* Title = nullptr;
    QTableView* Grid_Backup = nullptr;
    QPushButton* Btn_Delete = nullptr;
    QPushButton* Btn_Close = nullptr;

  private:
    void purge();
    void updateButtons();

    models::BackupHistoryModel* m_history = nullptr;
};

} // namespace ui
