#pragma once

#include <QList>
#include <QTreeView>

class QMenu;

namespace models {
class NavigationTreeModel;
}

namespace ui {

// The navigation tree Tree_Global: a view over the dossier's navigation model (contracts by category,
// person, company, location and state, and all of them). A click on a grouping node lists its contracts
// and opens it; a contract node makes its contract current (the main window does that part).
class NavigationTree : public QTreeView {
    Q_OBJECT
  public:
    explicit NavigationTree(QWidget* parent = nullptr);

    // Null until the main data module exists.
    models::NavigationTreeModel* navigationModel() const { return m_model; }

    // Rebuilds the tree of the open dossier (globals().currentDossierId).
    void BuildNavigationTree();
    // No node at all (no dossier open).
    void clear();
    // Lists the contracts of a grouping node below it (never twice the same), then opens it.
    void LoadGroupingNode(const QModelIndex& node);
    // Deletes every contract-level node of that kind and id (or ids); with a parent kind, only those under
    // a node of that kind.
    void RemoveContractNodes(const QString& kind, const QString& parentKind, qint64 id);
    void RemoveContractNodes(const QString& kind, const QString& parentKind, const QList<qint64>& ids);
    // Adds a contract node under the first open node of that kind whose path is the given one, and selects
    // it; nothing when there is no such node.
    void InsertContractNode(const QString& kind, const QString& path, qint64 id, const QString& caption);
    void RecaptionContractNodes(const QString& caption, qint64 id);
    // Re-reads the caption of every node of a kind ("company", "people", "category", "location"); a node
    // whose row is gone is deleted.
    void RecaptionNodes(const QString& kind);

    // The Id of the selected node when it is a contract node, else -1.
    qint64 selectedContract() const;

    static qint64 nodeId(const QModelIndex& node);
    static QString nodeKind(const QModelIndex& node);
    // Captions from the top node down to the node, joined with "/".
    static QString nodePath(const QModelIndex& node);

    QMenu* Popup_Tree = nullptr;
    QAction* Popup_Tree_Collapse = nullptr;
    QAction* Popup_Tree_Reset = nullptr;

  signals:
    // Arrow keys moved the selection (contracts are made current, nothing is loaded).
    void keyboardMoved();

  protected:
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    // The model over the main data module, made anew when that module is not the one it reads.
    models::NavigationTreeModel* ensureModel();

    models::NavigationTreeModel* m_model = nullptr;
};

} // namespace ui
