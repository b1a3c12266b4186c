#pragma once

#include "contracts/TreeTable.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeView;

namespace models {
class TreeEditModel;
}

namespace ui {

// Chooses the category of a contract in the dossier's category tree.
class TSelectTree : public QDialog {
    Q_OBJECT
  public:
    explicit TSelectTree(QWidget* parent = nullptr);
    ~TSelectTree() override;

    // Shows the tree under the title with the given path selected; true on OK with the chosen path (the
    // given one when no node was clicked).
    static bool choose(QWidget* parent, const QString& title, QString& path);

    // Selects the first node of that path and opens its branch.
    void selectPath(const QString& path);
    // The path of a click; the given path until then.
    const QString& chosenPath() const { return m_chosen; }

    QLabel* Title = nullptr;
    QLabel* Lab_Title = nullptr;
    QTreeView* Tree = nullptr;
    models::TreeEditModel* model = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  protected:
    TSelectTree(contracts::TreeKind kind, QWidget* parent);
    bool run(const QString& title, QString& path);

  private:
    void clicked(const QModelIndex& node);

    QString m_chosen;
};

} // namespace ui
