/*
 * Presents a tree of NavigationNode objects owned through m_root as a one-column item model. Each
 * index's internal pointer is its node, and an invalid index stands for the root.
 * BuildNavigationTree has NavigationTreeBuilder make a whole new tree and swaps it in with one
 * reset. LoadContracts appends contract nodes under a grouping node on demand, and the remove,
 * insert and recaption methods keep those nodes in step later, each change announced with row
 * insert or remove signals or dataChanged. m_images starts as the fixed images and is replaced by
 * the builder's extended list, so node image indexes point into the list that came with their
 * tree.
 */
#include "models/NavigationTreeModel.h"

#include "models/NavigationTreeBuilder.h"
#include "models/NavigationTreeLoader.h"

namespace models {

namespace {

std::unique_ptr<NavigationNode> emptyRoot() {
    // The root has no caption, kind None, Id -1 and image -1, so it shows nothing even if asked.
    return std::make_unique<NavigationNode>(QString(), NodeKind::None, -1, -1);
}

} // namespace

NavigationTreeModel::NavigationTreeModel(db::TDataModule1& module, QList<QIcon> fixedImages, QObject* parent)
    : QAbstractItemModel(parent), m_module(module), m_fixedImages(std::move(fixedImages)),
      m_root(emptyRoot()) {
    // Image indexes are fixed: a short list is padded, so that the location icons come after index 24.
    m_fixedImages.resize(FixedImageCount);
    m_images = m_fixedImages;
    // The category icon pairs the closed image for Normal with the open one for Selected; when the
    // closed image is missing it stays null and icon() falls back to the node's image.
    const QIcon closed = m_fixedImages[CategoryImage];
    const QIcon open = m_fixedImages[CategorySelectedImage];
    if (!closed.isNull()) {
        m_categoryIcon.addPixmap(closed.pixmap(16, 16), QIcon::Normal);
        if (!open.isNull())
            m_categoryIcon.addPixmap(open.pixmap(16, 16), QIcon::Selected);
    }
}

NavigationTreeModel::~NavigationTreeModel() = default;

// ---------------------------------------------------------------- the item model

NavigationNode* NavigationTreeModel::nodeAt(const QModelIndex& index) const {
    return index.isValid() ? static_cast<NavigationNode*>(index.internalPointer()) : m_root.get();
}

QModelIndex NavigationTreeModel::indexOf(const NavigationNode* node) const {
    if (!node || node == m_root.get())
        return QModelIndex();
    // The row comes from the node's place among its parent's children.
    return createIndex(node->row(), 0, const_cast<NavigationNode*>(node));
}

QModelIndex NavigationTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const NavigationNode* holder = nodeAt(parent);
    // Only column 0 and rows within the holder's children give a valid index.
    if (column != 0 || row < 0 || row >= holder->childCount())
        return QModelIndex();
    return createIndex(row, 0, holder->child(row));
}

QModelIndex NavigationTreeModel::parent(const QModelIndex& child) const {
    return child.isValid() ? indexOf(nodeAt(child)->parent()) : QModelIndex();
}

int NavigationTreeModel::rowCount(const QModelIndex& parent) const {
    // A parent in a column other than 0 has no rows, as a tree model's convention requires.
    return parent.column() > 0 ? 0 : nodeAt(parent)->childCount();
}

int NavigationTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

Qt::ItemFlags NavigationTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Lets the view skip contract nodes when it looks for expanded ones: there may be a great many.
    if (nodeAt(index)->kind() == NodeKind::Contract)
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

QVariant NavigationTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    const NavigationNode& node = *nodeAt(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: // a caption wider than the tree shows whole
        return node.caption();
    case Qt::DecorationRole:
        return icon(node);
    case IdRole:
        return node.id();
    case KindRole:
        return KindWord(node.kind());
    case PathRole:
        return pathOf(&node);
    case ImageRole:
        return node.image();
    default:
        return QVariant();
    }
}

QIcon NavigationTreeModel::icon(const NavigationNode& node) const {
    if (node.kind() == NodeKind::Category && !m_categoryIcon.isNull())
        return m_categoryIcon;
    // value() gives a null icon for an index out of range, such as the root's -1.
    return m_images.value(node.image());
}

QString NavigationTreeModel::pathOf(const NavigationNode* node) {
    QStringList captions;
    // Stops below the root, which has no parent, so the top node's caption comes first: child
    // "Nord" of top node "Clients" gives "Clients/Nord".
    for (; node && node->parent(); node = node->parent())
        captions.prepend(node->caption());
    return captions.join(QLatin1Char('/'));
}

QString NavigationTreeModel::nodePath(const QModelIndex& index) const {
    return index.isValid() ? pathOf(nodeAt(index)) : QString();
}

void NavigationTreeModel::forEachNode(const std::function<void(NavigationNode&)>& visit) const {
    std::vector<NavigationNode*> pending;
    // An explicit stack with children pushed last-row-first pops them in row order, giving a
    // depth-first walk with parents before children and no recursion.
    for (int row = m_root->childCount() - 1; row >= 0; --row)
        pending.push_back(m_root->child(row));
    while (!pending.empty()) {
        NavigationNode* node = pending.back();
        pending.pop_back();
        visit(*node);
        for (int row = node->childCount() - 1; row >= 0; --row)
            pending.push_back(node->child(row));
    }
}

// ---------------------------------------------------------------- building and loading

QStringList NavigationTreeModel::BuildNavigationTree(int dossierId) {
    // The builder adds the location icons to this copy, so the model is untouched until the new
    // tree is complete.
    QList<QIcon> images = m_fixedImages;
    std::unique_ptr<NavigationNode> root;
    NavigationTreeLoader loader(m_module);
    try {
        root = NavigationTreeBuilder(loader, images).build(dossierId);
    } catch (...) {
        // A failed build empties the tree before the exception goes on to the caller.
        clear();
        throw;
    }
    // Tree, images and dossier change together inside one reset, so the view never sees a tree
    // with the wrong image list.
    beginResetModel();
    m_root = std::move(root);
    m_images = std::move(images);
    m_dossierId = dossierId;
    endResetModel();
    // The loader is local, so these texts are those of this build only.
    return loader.unreadableRows();
}

void NavigationTreeModel::clear() {
    beginResetModel();
    m_root = emptyRoot();
    m_images = m_fixedImages;
    m_dossierId = -1;
    endResetModel();
}

bool NavigationTreeModel::LoadContracts(const QModelIndex& index) {
    NavigationNode* node = index.isValid() ? nodeAt(index) : nullptr;
    // Contract nodes and invalid indexes hold no contracts.
    if (!node || node->kind() == NodeKind::Contract)
        return false;
    const NavigationNode* top = node;
    // Climbs to the node just below the root, the grouping node's top node.
    while (top->parent() != m_root.get())
        top = top->parent();
    // Example: path "Clients/Nord/Lille" with top "Clients" (7 characters) gives mid(8),
    // "Nord/Lille"; the top node itself gets an empty path.
    const QString below = node == top ? QString() : pathOf(node).mid(top->caption().size() + 1);
    QSet<qint64> present;
    // Ids already listed under the node, so that a second load adds only what is new.
    for (int row = 0; row < node->childCount(); ++row)
        if (node->child(row)->kind() == NodeKind::Contract)
            present.insert(node->child(row)->id());
    NavigationTreeLoader loader(m_module);
    std::optional<NodeList> added =
        loader.contractNodes(KindWord(node->kind()), top->caption(), below, node->id(), m_dossierId, present);
    if (!added)
        return false;
    // An empty list still returns true but signals nothing, since an insert of zero rows would
    // give an inverted range.
    if (!added->empty()) {
        const int first = node->childCount();
        // New nodes are appended after the existing children.
        beginInsertRows(index, first, first + static_cast<int>(added->size()) - 1);
        node->append(std::move(*added));
        endInsertRows();
    }
    return true;
}

// ---------------------------------------------------------------- keeping the contract nodes in step

void NavigationTreeModel::removeNodes(const std::function<bool(const NavigationNode&)>& doomed) {
    removeNodesBelow(*m_root, doomed);
}

void NavigationTreeModel::removeNodesBelow(NavigationNode& parent,
                                           const std::function<bool(const NavigationNode&)>& doomed) {
    // A run is a stretch of neighbouring doomed rows, removed with one signal pair.
    struct Run {
        int first, count;
    };
    std::vector<Run> runs;
    for (int row = 0; row < parent.childCount(); ++row) {
        NavigationNode& child = *parent.child(row);
        // Only kept children are searched further; a doomed child takes its descendants with it.
        if (!doomed(child)) {
            removeNodesBelow(child, doomed);
            continue;
        }
        // A doomed row right after the last run extends it, otherwise it starts a new run.
        if (!runs.empty() && runs.back().first + runs.back().count == row)
            ++runs.back().count;
        else
            runs.push_back({row, 1});
    }
    if (runs.empty())
        return;
    // From the last run back, so that the rows of the runs still to go stay where they were.
    const QModelIndex index = indexOf(&parent);
    for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
        beginRemoveRows(index, run->first, run->first + run->count - 1);
        parent.removeChildren(run->first, run->count);
        endRemoveRows();
    }
}

void NavigationTreeModel::RemoveContractNodes(const QString& kind, const QString& parentKind,
                                              const QSet<qint64>& ids) {
    const NodeKind removed = KindOfWord(kind);
    // An empty parent kind matches any parent, and holder is then not used.
    const bool anyParent = parentKind.isEmpty();
    const NodeKind holder = KindOfWord(parentKind);
    if (removed == NodeKind::None || ids.isEmpty())
        return;
    removeNodes([&](const NavigationNode& node) {
        // Top-level nodes are never removed, whatever their kind or Id.
        return node.kind() == removed && node.parent() != m_root.get() &&
               (anyParent || node.parent()->kind() == holder) && ids.contains(node.id());
    });
}

QModelIndex NavigationTreeModel::InsertContractNode(const QString& kind, const QString& path, qint64 id,
                                                    const QString& caption,
                                                    const std::function<bool(const QModelIndex&)>& isOpen) {
    const NodeKind holderKind = KindOfWord(kind);
    NavigationNode* holder = nullptr;
    forEachNode([&](NavigationNode& node) {
        // The walk does not stop early; the holder check keeps the first match in
        // parent-before-child order.
        if (!holder && node.kind() == holderKind && pathOf(&node) == path && isOpen(indexOf(&node)))
            holder = &node;
    });
    if (!holder)
        return QModelIndex();
    // The new node goes last, not in title order.
    const int row = holder->childCount();
    beginInsertRows(indexOf(holder), row, row);
    NavigationNode* added =
        holder->append(std::make_unique<NavigationNode>(caption, NodeKind::Contract, id, ContractImage));
    endInsertRows();
    return indexOf(added);
}

void NavigationTreeModel::RecaptionContractNodes(const QString& caption, qint64 id) {
    forEachNode([&](NavigationNode& node) {
        // Every contract node with that Id is renamed, under whichever grouping nodes hold it, and
        // an unchanged caption emits nothing.
        if (node.kind() != NodeKind::Contract || node.id() != id || node.caption() == caption)
            return;
        node.setCaption(caption);
        const QModelIndex index = indexOf(&node);
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::ToolTipRole});
    });
}

void NavigationTreeModel::RecaptionNodes(const QString& kind) {
    const NodeKind recaptioned = KindOfWord(kind);
    NavigationTreeLoader loader(m_module);
    const std::optional<QHash<qint64, QString>> captions = loader.captions(kind);
    if (!captions)
        return;
    // Vanished nodes are only collected during the walk and removed after it, since removing them
    // inside forEachNode would free nodes its stack still points at.
    QSet<const NavigationNode*> gone;
    forEachNode([&](NavigationNode& node) {
        if (node.kind() != recaptioned)
            return;
        const auto found = captions->constFind(node.id());
        if (found == captions->cend()) {
            gone.insert(&node);
        } else if (node.caption() != *found) {
            node.setCaption(*found);
            const QModelIndex index = indexOf(&node);
            emit dataChanged(index, index, {Qt::DisplayRole, Qt::ToolTipRole});
        }
    });
    if (!gone.isEmpty())
        removeNodes([&](const NavigationNode& node) { return gone.contains(&node); });
}

} // namespace models
