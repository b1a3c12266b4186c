/*
 * Shows a builders::FieldTree as a one-column tree. Each index carries its node's position in
 * m_tree.nodes as its internal id. childrenOf turns a parent index into its list of child node
 * numbers, giving the roots for an invalid parent. index, parent and findField turn node numbers
 * back into rows by searching those lists. A per-node flag, set by the view through setExpanded,
 * picks the open or closed folder image.
 */
#include "models/FieldTreeModel.h"

#include "builders/FieldLine.h"

#include <algorithm>

namespace models {

// m_expanded gets one closed flag per node, so it must be built from m_tree after the move; this
// relies on m_tree being declared before m_expanded.
FieldTreeModel::FieldTreeModel(builders::FieldTree tree, Icons icons, QObject* parent)
    : QAbstractItemModel(parent), m_tree(std::move(tree)), m_icons(std::move(icons)),
      m_expanded(m_tree.nodes.size(), false) {}

const std::vector<int>& FieldTreeModel::childrenOf(const QModelIndex& parent) const {
    return parent.isValid() ? m_tree.nodes[std::size_t(parent.internalId())].children : m_tree.roots;
}

QModelIndex FieldTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    const std::vector<int>& children = childrenOf(parent);
    if (std::size_t(row) >= children.size())
        return {};
    return createIndex(row, 0, quintptr(children[std::size_t(row)]));
}

// The parent's row is its place among its own siblings: a linear search of the grandparent's
// children, or of the roots when the parent is top-level.
QModelIndex FieldTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    const int parent = m_tree.nodes[std::size_t(child.internalId())].parent;
    if (parent < 0)
        return {};
    const int grandParent = m_tree.nodes[std::size_t(parent)].parent;
    const std::vector<int>& siblings =
        grandParent < 0 ? m_tree.roots : m_tree.nodes[std::size_t(grandParent)].children;
    const auto place = std::find(siblings.begin(), siblings.end(), parent);
    return createIndex(int(place - siblings.begin()), 0, quintptr(parent));
}

// Only column 0 has children; any other column reports none.
int FieldTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    return int(childrenOf(parent).size());
}

int FieldTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant FieldTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const std::size_t id = std::size_t(index.internalId());
    const builders::FieldTreeNode& node = m_tree.nodes[id];
    switch (role) {
    case Qt::DisplayRole:
        return node.text;
    case Qt::DecorationRole:
        if (!node.isFolder())
            return m_icons.field;
        return m_expanded[id] ? m_icons.openFolder : m_icons.closedFolder;
    case FieldLineRole:
        return node.fieldLine;
    default:
        return {};
    }
}

QString FieldTreeModel::fieldLine(const QModelIndex& index) const {
    return index.isValid() ? m_tree.nodes[std::size_t(index.internalId())].fieldLine : QString();
}

// Scans the nodes in storage order, not display order, and skips folders. The first field whose
// line head equals head wins, and its row is found among its siblings as in parent.
QModelIndex FieldTreeModel::findField(const QString& head) const {
    for (std::size_t i = 0; i < m_tree.nodes.size(); ++i) {
        const builders::FieldTreeNode& node = m_tree.nodes[i];
        if (node.isFolder() || builders::FieldLine(node.fieldLine).head() != head)
            continue;
        const std::vector<int>& siblings =
            node.parent < 0 ? m_tree.roots : m_tree.nodes[std::size_t(node.parent)].children;
        const auto place = std::find(siblings.begin(), siblings.end(), int(i));
        return createIndex(int(place - siblings.begin()), 0, quintptr(i));
    }
    return {};
}

void FieldTreeModel::setExpanded(const QModelIndex& index, bool expanded) {
    if (!index.isValid())
        return;
    m_expanded[std::size_t(index.internalId())] = expanded;
    emit dataChanged(index, index, {Qt::DecorationRole});
}

} // namespace models
