#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeView;

namespace models {
class DossierListModel;
}

namespace ui {

// The list of dossiers, to choose the one to open.
class TFileList : public QDialog {
    Q_OBJECT
  public:
    explicit TFileList(QWidget* parent = nullptr);

    // Shows the list modally; on confirmation gives the chosen dossier's Id and name.
    static bool choose(QWidget* parent, int& id, QString& name);

    QLabel* Title = nullptr;
    QTreeView* Tree_Global = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    // The Id and name of the selected dossier; false when none is selected.
    bool selected(int& id, QString& name) const;

  private:
    void fill();
    void updateButtons();

    models::DossierListModel* m_dossiers = nullptr;
};

} // namespace ui
