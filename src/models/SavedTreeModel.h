#pragma once

#include "builders/SavedTree.h"
#include "models/NodeTreeModel.h"

#include <QIcon>
#include <memory>
#include <vector>

namespace models {

struct SavedTreeNode : TreeNode<SavedTreeNode> {
    qint64 id = 0;
    builders::SavedNodeType type = builders::SavedNodeType::Folder;
    QString title;
    bool expanded = false;

    int shown() const { return int(children.size()); }
    int level() const;
    bool isUnder(const SavedTreeNode* other) const;
};

// The folders and entries (queries or statistics) of a viewer's tree. The viewer edits the tree here and
// writes it back when it closes; dragging a node onto another moves it (an entry dropped on a folder
// becomes its last child, anything else goes before the node it is dropped on, at its level).
class SavedTreeModel : public NodeTreeModel<SavedTreeNode> {
    Q_OBJECT
  public:
    enum Role { IdRole = Qt::UserRole + 1, TypeRole };

    struct Icons {
        QIcon closedFolder;
        QIcon openFolder;
        QIcon entry;
    };

    explicit SavedTreeModel(Icons icons, QObject* parent = nullptr);
    ~SavedTreeModel() override;

    void load(const std::vector<builders::SavedNode>& nodes);
    // The nodes in display order with their levels and parents, ready to be saved.
    std::vector<builders::SavedNode> nodes() const;
    // Takes the ids given to new rows when the tree was saved (nodes() order).
    void takeIds(const std::vector<builders::SavedNode>& saved);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    bool isFolder(const QModelIndex& index) const;
    qint64 idOf(const QModelIndex& index) const;
    QString titleOf(const QModelIndex& index) const;
    // The depth of a node, 0 at the top.
    int levelOf(const QModelIndex& index) const;

    // Appends a node as the last child of parent (invalid: at the top level); returns its index.
    QModelIndex append(const QModelIndex& parent, builders::SavedNodeType type, qint64 id,
                       const QString& title);
    void rename(const QModelIndex& index, const QString& title);
    // Removes a node and everything under it.
    void remove(const QModelIndex& index);
    // The drop rule: true when the node moved. Refused for no target, the node itself or a node under it.
    bool drop(const QModelIndex& dragged, const QModelIndex& target);
    void setExpanded(const QModelIndex& index, bool expanded);

  private:
    using Node = SavedTreeNode;
    std::unique_ptr<Node> take(Node* node);
    void insert(Node* parent, int row, std::unique_ptr<Node> node);

    Icons m_icons;
};

} // namespace models
