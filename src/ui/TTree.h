#pragma once

#include "contracts/TreeTable.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace models {
class TreeEditModel;
}

namespace ui {

class TreeEditView;

// The category tree editor of the open dossier ("Organisation des catégories"). Every add, rename, delete
// and move is written at once, with the contracts' paths kept in step; the positions are numbered again
// when the editor closes.
class TTree : public QDialog {
    Q_OBJECT
  public:
    explicit TTree(QWidget* parent = nullptr);
    ~TTree() override;

    // A node was added: the navigation tree must be built again rather than recaptioned.
    bool structureChanged() const { return m_structureChanged; }
    // The stored path of the selected node; empty when none.
    QString selectedPath() const;

    // The commands, as the buttons and the popup run them. childOfSelection: "Ajouter une sous-catégorie".
    void addNode(bool childOfSelection);
    void renameNode();
    void deleteNode();
    void moveNode(const QModelIndex& node, const QModelIndex& target);
    // Selects the node of that full path (top title included) and opens its branch.
    void selectPath(const QString& fullPath);

    QLabel* Title = nullptr;
    TreeEditView* Tree = nullptr;
    models::TreeEditModel* model = nullptr;
    QPushButton* Btn_Add = nullptr;
    QPushButton* Btn_Edit = nullptr;
    QPushButton* Btn_Delete = nullptr;
    QPushButton* Btn_Close = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* Popup_Add_Base = nullptr;  // a sibling of the selection (a top node without one)
    QAction* Popup_Add_Child = nullptr; // a child of the selection
    QAction* Popup_Edit = nullptr;
    QAction* Popup_Delete = nullptr;

  public slots:
    void done(int result) override;

  protected:
    TTree(contracts::TreeKind kind, QWidget* parent);

  private:
    void buildWindow();
    void load();
    void updateCommands();
    void popupAt(const QPoint& position, bool addItemsOnly);
    QModelIndex selected() const;
    bool isLocation() const { return m_table.kind() == contracts::TreeKind::Location; }
    // For the locations, the top node "Localisations" takes no rename nor deletion.
    bool editable(const QModelIndex& node) const;
    bool askNode(QString& title, QByteArray& icon);
    QByteArray storedIcon(qint64 id) const;

    contracts::TreeTable m_table;
    bool m_structureChanged = false;
    bool m_closing = false;
};

} // namespace ui
