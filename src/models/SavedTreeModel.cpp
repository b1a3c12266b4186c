/*
 * Keeps a viewer's tree of folders and entries as owned nodes under an invisible root, and moves
 * nodes by drag and drop inside the same model. load() builds the tree from a flat list where each
 * node names its parent by position in that list; nodes() writes it back depth-first, parents
 * before children. takeIds() copies ids given during saving onto nodes in that same order, so the
 * tree must not change between nodes() and takeIds(). Drag data carries only a node's address,
 * which dropMimeData looks for in the tree before drop() detaches the node with take() and places
 * it again with insert().
 */
#include "models/SavedTreeModel.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <functional>

namespace models {

namespace {

const QString NodeMimeType = QStringLiteral("application/x-contrats-saved-node");

} // namespace

int SavedTreeNode::level() const {
    // Starts at -1 so the root's children are at 0: a node under a top-level folder has the folder
    // and the root above it and gets 1.
    int depth = -1;
    for (const SavedTreeNode* up = parent; up; up = up->parent)
        ++depth;
    return depth;
}

bool SavedTreeNode::isUnder(const SavedTreeNode* other) const {
    // The walk starts at this node, so a node counts as under itself; drop() relies on that to
    // refuse a drop onto the dragged node.
    for (const SavedTreeNode* up = this; up; up = up->parent) {
        if (up == other)
            return true;
    }
    return false;
}

SavedTreeModel::SavedTreeModel(Icons icons, QObject* parent)
    : NodeTreeModel(parent), m_icons(std::move(icons)) {}

SavedTreeModel::~SavedTreeModel() = default;

void SavedTreeModel::load(const std::vector<builders::SavedNode>& nodes) {
    beginResetModel();
    // A new root frees every old node, so indexes taken before load() mean nothing afterwards.
    m_root = std::make_unique<Node>();
    std::vector<Node*> made;
    for (const builders::SavedNode& saved : nodes) {
        auto node = std::make_unique<Node>();
        node->id = saved.id;
        node->type = saved.type;
        node->title = saved.title;
        // Only earlier entries are in made, so a parent must come before its children; a negative
        // or unseen parent puts the node at the top. Example: A (-1), B (0), C (5) puts B under A
        // and C at the top.
        Node* parent = saved.parent >= 0 && std::size_t(saved.parent) < made.size()
                           ? made[std::size_t(saved.parent)]
                           : m_root.get();
        // made keeps each adopted node at the position of its saved entry, so later entries can
        // name it by that index.
        made.push_back(parent->adopt(std::move(node)));
    }
    endResetModel();
}

std::vector<builders::SavedNode> SavedTreeModel::nodes() const {
    std::vector<builders::SavedNode> result;
    std::function<void(const Node*, int)> walk = [&](const Node* node, int parentIndex) {
        for (const auto& child : node->children) {
            builders::SavedNode saved;
            saved.id = child->id;
            saved.type = child->type;
            saved.title = child->title;
            saved.level = child->level();
            // The parent is the position in result of the parent's own entry, -1 at the top, which
            // is what load() reads back.
            saved.parent = parentIndex;
            result.push_back(saved);
            // Recursing right after the push gives pre-order: a folder precedes everything under
            // it.
            walk(child.get(), int(result.size() - 1));
        }
    };
    walk(m_root.get(), -1);
    return result;
}

void SavedTreeModel::takeIds(const std::vector<builders::SavedNode>& saved) {
    std::size_t i = 0;
    std::function<void(Node*)> walk = [&](Node* node) {
        for (const auto& child : node->children) {
            // Ids go by position in the same pre-order walk as nodes(); nodes past the end of
            // saved keep their ids.
            if (i < saved.size())
                child->id = saved[i++].id;
            walk(child.get());
        }
    };
    walk(m_root.get());
}

QVariant SavedTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Node* node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->title;
    case Qt::DecorationRole:
        if (node->type == builders::SavedNodeType::Entry)
            return m_icons.entry;
        // A folder's icon follows the expanded flag kept by setExpanded.
        return node->expanded ? m_icons.openFolder : m_icons.closedFolder;
    case IdRole:
        return node->id;
    case TypeRole:
        return int(node->type);
    default:
        return {};
    }
}

Qt::ItemFlags SavedTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

// Moves are made by the model itself on the drop; the view is told it was a copy, so that it removes
// nothing of its own.
Qt::DropActions SavedTreeModel::supportedDragActions() const {
    return Qt::CopyAction;
}

Qt::DropActions SavedTreeModel::supportedDropActions() const {
    return Qt::CopyAction;
}

QStringList SavedTreeModel::mimeTypes() const {
    return {NodeMimeType};
}

QMimeData* SavedTreeModel::mimeData(const QModelIndexList& indexes) const {
    // Only the first index is carried; any others selected are ignored.
    if (indexes.isEmpty() || !indexes.first().isValid())
        return nullptr;
    auto* data = new QMimeData;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The node's address travels as an integer, meaningful only inside this process, which is why
    // dropMimeData checks it against the tree.
    out << quintptr(indexes.first().internalPointer());
    data->setData(NodeMimeType, bytes);
    return data;
}

bool SavedTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                     const QModelIndex& parent) const {
    // A drop with no parent item is refused, since drop() needs a target node.
    return data && data->hasFormat(NodeMimeType) && parent.isValid();
}

bool SavedTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                  const QModelIndex& parent) {
    if (!data || !data->hasFormat(NodeMimeType))
        return false;
    QByteArray bytes = data->data(NodeMimeType);
    QDataStream in(&bytes, QIODevice::ReadOnly);
    quintptr pointer = 0;
    in >> pointer;
    // Only a node of this tree can be dropped: the pointer is looked for among the nodes.
    const Node* dragged =
        FindNode(m_root.get(), [pointer](const Node* node) { return quintptr(node) == pointer; });
    if (!dragged)
        return false;
    // Dropped between rows: the target is the row below the drop.
    const QModelIndex target = row >= 0 ? index(row, 0, parent) : parent;
    return drop(indexOf(dragged), target);
}

bool SavedTreeModel::isFolder(const QModelIndex& index) const {
    return index.isValid() && nodeOf(index)->type == builders::SavedNodeType::Folder;
}

qint64 SavedTreeModel::idOf(const QModelIndex& index) const {
    // 0 for an invalid index.
    return index.isValid() ? nodeOf(index)->id : 0;
}

QString SavedTreeModel::titleOf(const QModelIndex& index) const {
    return index.isValid() ? nodeOf(index)->title : QString();
}

int SavedTreeModel::levelOf(const QModelIndex& index) const {
    // -1 for an invalid index, the same as level() gives for the root.
    return index.isValid() ? nodeOf(index)->level() : -1;
}

QModelIndex SavedTreeModel::append(const QModelIndex& parent, builders::SavedNodeType type, qint64 id,
                                   const QString& title) {
    Node* owner = nodeOf(parent);
    auto node = std::make_unique<Node>();
    node->id = id;
    node->type = type;
    // Titles are cut to SavedTitleMaxLength characters, as rename() does.
    node->title = title.left(builders::SavedTitleMaxLength);
    Node* made = node.get();
    // The new row is the old child count, after the last child.
    insert(owner, int(owner->children.size()), std::move(node));
    return indexOf(made);
}

void SavedTreeModel::rename(const QModelIndex& index, const QString& title) {
    if (!index.isValid())
        return;
    nodeOf(index)->title = title.left(builders::SavedTitleMaxLength);
    emit dataChanged(index, index, {Qt::DisplayRole});
}

std::unique_ptr<SavedTreeModel::Node> SavedTreeModel::take(Node* node) {
    Node* owner = node->parent;
    const int row = node->row();
    // The removal is announced while the node is still in place, and its parent pointer is cleared
    // so the detached node is under nothing.
    beginRemoveRows(indexOf(owner), row, row);
    std::unique_ptr<Node> taken = std::move(owner->children[std::size_t(row)]);
    owner->children.erase(owner->children.begin() + row);
    taken->parent = nullptr;
    endRemoveRows();
    return taken;
}

void SavedTreeModel::insert(Node* parent, int row, std::unique_ptr<Node> node) {
    // The row must lie within 0 to the child count; append and drop pass either that count or the
    // target's row.
    beginInsertRows(indexOf(parent), row, row);
    node->parent = parent;
    parent->children.insert(parent->children.begin() + row, std::move(node));
    endInsertRows();
}

void SavedTreeModel::remove(const QModelIndex& index) {
    if (index.isValid())
        take(nodeOf(index));
}

bool SavedTreeModel::drop(const QModelIndex& draggedIndex, const QModelIndex& targetIndex) {
    if (!draggedIndex.isValid() || !targetIndex.isValid())
        return false;
    Node* dragged = nodeOf(draggedIndex);
    Node* target = nodeOf(targetIndex);
    // Checked before anything is detached, so a refused drop leaves the tree unchanged.
    if (target->isUnder(dragged))
        return false;
    // take() runs before target->row() is read, since removing a sibling shifts the target's row.
    // Example: A, B, C under one folder, A dropped on C: after the take C is row 1, so A lands at
    // row 1, giving B, A, C.
    std::unique_ptr<Node> moving = take(dragged);
    if (moving->type == builders::SavedNodeType::Entry && target->type == builders::SavedNodeType::Folder) {
        insert(target, int(target->children.size()), std::move(moving));
    } else {
        // The target is a real node, so its parent is at least the root.
        insert(target->parent, target->row(), std::move(moving));
    }
    return true;
}

void SavedTreeModel::setExpanded(const QModelIndex& index, bool expanded) {
    if (!index.isValid())
        return;
    nodeOf(index)->expanded = expanded;
    // Only the icon changes, so only the decoration role is signalled.
    emit dataChanged(index, index, {Qt::DecorationRole});
}

} // namespace models
