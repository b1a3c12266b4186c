#pragma once

#include "models/TreeNode.h"

#include <QAbstractItemModel>

namespace models {

// A one-column tree model over nodes it owns, the index of a node pointing at the node itself. Node is a
// TreeNode<Node> with shown(): how many of its children the view is given.
template <class Node> class NodeTreeModel : public QAbstractItemModel {
  public:
    using QAbstractItemModel::QAbstractItemModel;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
        const Node* node = nodeOf(parent);
        if (column != 0 || row < 0 || row >= node->shown())
            return {};
        return createIndex(row, 0, node->children[std::size_t(row)].get());
    }

    QModelIndex parent(const QModelIndex& child) const override {
        if (!child.isValid())
            return {};
        return indexOf(nodeOf(child)->parent);
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.column() > 0)
            return 0;
        return nodeOf(parent)->shown();
    }

    int columnCount(const QModelIndex& = {}) const override { return 1; }

  protected:
    // The root for an invalid index.
    Node* nodeOf(const QModelIndex& index) const {
        return index.isValid() ? static_cast<Node*>(index.internalPointer()) : m_root.get();
    }

    QModelIndex indexOf(const Node* node) const {
        if (!node || node == m_root.get())
            return {};
        return createIndex(node->row(), 0, const_cast<Node*>(node));
    }

    std::unique_ptr<Node> m_root = std::make_unique<Node>();
};

} // namespace models
