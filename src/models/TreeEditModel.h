#pragma once

#include "contracts/TreeTable.h"
#include "models/NodeTreeModel.h"

#include <QIcon>
#include <memory>
#include <vector>

namespace models {

struct TreeEditNode : TreeNode<TreeEditNode> {
    qint64 id = -1;
    QString title;
    QIcon icon;
    // Children are handed to the view when it first asks for them.
    bool handedOver = false;

    int shown() const { return handedOver ? int(children.size()) : 0; }
};

// The category or location tree of the tree editors and the selection dialogs, built from the table's rows
// by the level rule. A node's children are handed to the view when it is expanded. The editors keep the
// model in step with what they wrote; the model itself never writes.
class TreeEditModel : public NodeTreeModel<TreeEditNode> {
    Q_OBJECT
  public:
    enum Role { IdRole = Qt::UserRole + 1, PathRole };

    // nodeIcon: what a node without an icon of its own shows (selected and not).
    explicit TreeEditModel(const QIcon& nodeIcon, QObject* parent = nullptr);
    ~TreeEditModel() override;

    // Replaces the tree; rowImages: each node shows its row's image when it has a readable one.
    void load(const QList<contracts::TreeNodeRow>& rows, bool rowImages);

    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static qint64 idOf(const QModelIndex& index);
    // The titles from the top node down, joined with "/".
    QString path(const QModelIndex& index) const;
    // The first node whose path is the given one (its ancestors handed to the view on the way); invalid
    // when there is none.
    QModelIndex find(const QString& path);
    QModelIndex findId(qint64 id);

    // The edits the editors made in the table, made here too. The new node is the last child of parent
    // (invalid: a top node).
    QModelIndex append(const QModelIndex& parent, qint64 id, const QString& title, const QByteArray& image);
    void retitle(const QModelIndex& index, const QString& title, const QByteArray& image);
    void remove(const QModelIndex& index);
    // Moves a node just before a sibling.
    void moveBefore(const QModelIndex& index, const QModelIndex& sibling);
    // The last node in display order (through the nodes not yet handed over); invalid for an empty tree.
    QModelIndex lastNode();

  private:
    using Node = TreeEditNode;
    void handOver(Node* node);
    QIcon iconFrom(const QByteArray& image) const;

    QIcon m_nodeIcon;
    bool m_rowImages = false;
    int m_changes = 0;
};

} // namespace models
