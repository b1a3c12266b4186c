/*
 * Keeps a tree of nodes with an id, a title and an icon, built from level-ordered rows. Each
 * node's children reach the view lazily: shown() counts them only once handedOver is set, either
 * through fetchMore or through handOver when the lookup and edit methods call it. handOver deals
 * with every ancestor first, so the rows above a node are already shown when its own are inserted.
 * m_changes counts nested changes through ChangeUnderWay, and canFetchMore answers false while it
 * is above zero.
 */
#include "models/TreeEditModel.h"

#include "contracts/NavigationRules.h"

#include <QPixmap>
#include <functional>

namespace models {

TreeEditModel::TreeEditModel(const QIcon& nodeIcon, QObject* parent)
    : NodeTreeModel(parent), m_nodeIcon(nodeIcon) {
    // The root is marked handed over so the top nodes are shown without a fetch.
    m_root->handedOver = true;
}

TreeEditModel::~TreeEditModel() = default;

namespace {

// Counts the changes under way (they nest: handing over a node first hands over its ancestors).
class ChangeUnderWay {
  public:
    // Raises the count for the scope of one change and lowers it on every exit, early returns and
    // exceptions included.
    explicit ChangeUnderWay(int& count) : m_count(count) { ++m_count; }
    ~ChangeUnderWay() { --m_count; }
    ChangeUnderWay(const ChangeUnderWay&) = delete;
    ChangeUnderWay& operator=(const ChangeUnderWay&) = delete;

  private:
    int& m_count;
};

} // namespace

// Gives a null icon when row images are off or the data is empty or unreadable; data() then falls
// back to m_nodeIcon.
QIcon TreeEditModel::iconFrom(const QByteArray& image) const {
    QPixmap picture;
    if (!m_rowImages || image.isEmpty() || !picture.loadFromData(image))
        return {};
    return QIcon(picture);
}

// Rebuilds the whole tree inside a model reset. m_rowImages is set before any node is built so
// that iconFrom sees the new setting. New nodes start with handedOver false, so their children
// wait for a fetch.
void TreeEditModel::load(const QList<contracts::TreeNodeRow>& rows, bool rowImages) {
    const ChangeUnderWay change(m_changes);
    beginResetModel();
    m_rowImages = rowImages;
    m_root = std::make_unique<Node>();
    m_root->handedOver = true;
    QList<int> levels;
    for (const contracts::TreeNodeRow& row : rows)
        levels << row.level;
    // Each entry names an earlier row as parent, or is negative for a top node; nodes keeps the
    // nodes already built, indexed by row, so nodes[parents[i]] must name a row before i.
    const QList<int> parents = contracts::ParentsByLevelRule(levels);
    std::vector<Node*> nodes;
    for (int i = 0; i < rows.size(); ++i) {
        Node* parent = parents[i] < 0 ? m_root.get() : nodes[size_t(parents[i])];
        auto node = std::make_unique<Node>();
        node->id = rows[i].id;
        node->title = rows[i].title;
        node->icon = iconFrom(rows[i].image);
        nodes.push_back(parent->adopt(std::move(node)));
    }
    endResetModel();
}

bool TreeEditModel::hasChildren(const QModelIndex& parent) const {
    // Checks all children, handed over or not, so the view can draw an expander before the rows
    // are fetched; only column 0 has children.
    if (parent.column() > 0)
        return false;
    return !nodeOf(parent)->children.empty();
}

bool TreeEditModel::canFetchMore(const QModelIndex& parent) const {
    // Nothing is handed over while a change is under way: the rows would change under its listeners.
    if (m_changes > 0)
        return false;
    const Node* node = nodeOf(parent);
    // A childless node has nothing to fetch, and one already handed over has nothing left.
    return !node->handedOver && !node->children.empty();
}

void TreeEditModel::fetchMore(const QModelIndex& parent) {
    handOver(nodeOf(parent));
}

// Rows can only be inserted under a parent the view already shows, hence the ancestors go first. A
// childless node is only marked. Otherwise all children, rows 0 to size-1, are announced together,
// and the flag is set between begin and end so that shown() grows exactly then.
void TreeEditModel::handOver(Node* node) {
    const ChangeUnderWay change(m_changes);
    if (node->handedOver)
        return;
    if (node->parent)
        handOver(node->parent);
    if (node->children.empty()) {
        node->handedOver = true;
        return;
    }
    beginInsertRows(indexOf(node), 0, int(node->children.size()) - 1);
    node->handedOver = true;
    endInsertRows();
}

QVariant TreeEditModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Node* node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->title;
    case Qt::DecorationRole:
        // Nodes with no icon of their own show the shared icon.
        return node->icon.isNull() ? m_nodeIcon : node->icon;
    case IdRole:
        return node->id;
    case PathRole:
        return path(index);
    default:
        return {};
    }
}

Qt::ItemFlags TreeEditModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

qint64 TreeEditModel::idOf(const QModelIndex& index) {
    // An invalid index gives -1.
    return index.isValid() ? index.data(IdRole).toLongLong() : -1;
}

QString TreeEditModel::path(const QModelIndex& index) const {
    QStringList titles;
    // Climbs to the root without including it, prepending each title; a node B under A gives
    // "A/B", and an invalid index gives "".
    for (const Node* node = index.isValid() ? nodeOf(index) : nullptr; node && node != m_root.get();
         node = node->parent)
        titles.prepend(node->title);
    return titles.join(QLatin1Char('/'));
}

QModelIndex TreeEditModel::find(const QString& path) {
    if (path.isEmpty())
        return {};
    // Walks down the titles of the path; the first node met at each step, as a search in display order.
    const QStringList titles = path.split(QLatin1Char('/'));
    // Depth-first search: when a matching title leads nowhere deeper, the search goes on with the
    // next sibling of the same title.
    std::function<Node*(Node*, int)> walk = [&](Node* node, int depth) -> Node* {
        for (auto& child : node->children) {
            if (child->title != titles[depth])
                continue;
            if (depth + 1 == titles.size())
                return child.get();
            if (Node* below = walk(child.get(), depth + 1))
                return below;
        }
        return nullptr;
    };
    Node* found = walk(m_root.get(), 0);
    if (!found)
        return {};
    // The found node's ancestors are handed over so its row is visible before its index is made.
    handOver(found->parent);
    return indexOf(found);
}

QModelIndex TreeEditModel::findId(qint64 id) {
    // The root itself is never tested; if ids repeat, the first in display order wins.
    Node* found = FindNode(m_root.get(), [id](const Node* node) { return node->id == id; });
    if (!found)
        return {};
    handOver(found->parent);
    return indexOf(found);
}

QModelIndex TreeEditModel::append(const QModelIndex& parent, qint64 id, const QString& title,
                                  const QByteArray& image) {
    const ChangeUnderWay change(m_changes);
    Node* owner = nodeOf(parent);
    // The owner's existing children are shown first, so the new row number is counted against rows
    // the view knows; an owner with 3 children gets the new node at row 3.
    handOver(owner);
    auto node = std::make_unique<Node>();
    node->id = id;
    node->title = title;
    node->icon = iconFrom(image);
    // A new node has no children, so there is nothing to fetch.
    node->handedOver = true;
    const int row = int(owner->children.size());
    beginInsertRows(parent, row, row);
    owner->adopt(std::move(node));
    endInsertRows();
    return index(row, 0, parent);
}

// An empty image keeps the old icon. A non-empty one replaces it, and one that cannot be read
// clears it back to the shared icon.
void TreeEditModel::retitle(const QModelIndex& index, const QString& title, const QByteArray& image) {
    const ChangeUnderWay change(m_changes);
    if (!index.isValid())
        return;
    Node* node = nodeOf(index);
    node->title = title;
    if (!image.isEmpty())
        node->icon = iconFrom(image);
    emit dataChanged(index, index);
}

void TreeEditModel::remove(const QModelIndex& index) {
    const ChangeUnderWay change(m_changes);
    if (!index.isValid())
        return;
    Node* node = nodeOf(index);
    Node* owner = node->parent;
    const int row = node->row();
    beginRemoveRows(index.parent(), row, row);
    // Erasing the owning pointer destroys the node and its whole subtree.
    owner->children.erase(owner->children.begin() + row);
    endRemoveRows();
}

void TreeEditModel::moveBefore(const QModelIndex& index, const QModelIndex& sibling) {
    const ChangeUnderWay change(m_changes);
    if (!index.isValid() || !sibling.isValid() || index.parent() != sibling.parent() || index == sibling)
        return;
    const QModelIndex parent = index.parent();
    Node* owner = nodeOf(parent);
    const int from = index.row();
    const int to = sibling.row();
    // Same parent is required; moving to sibling's row minus one would be a no-op move.
    if (from == to - 1)
        return; // already just before it
    // Qt's destination row is the row the node goes before, counted before the move.
    beginMoveRows(parent, from, from, parent, to);
    std::unique_ptr<Node> moved = std::move(owner->children[size_t(from)]);
    owner->children.erase(owner->children.begin() + from);
    // Moving down, erasing from shifts the sibling up by one. With from 1 and to 4, the node is
    // erased at 1 and inserted at 3, just before the sibling now at 3; moving up, from 4 to 1
    // inserts at 1.
    owner->children.insert(owner->children.begin() + (from < to ? to - 1 : to), std::move(moved));
    endMoveRows();
}

QModelIndex TreeEditModel::lastNode() {
    Node* node = m_root.get();
    // Takes the last child at each level and hands over each node passed, so the final node's row
    // is shown.
    while (!node->children.empty()) {
        handOver(node);
        node = node->children.back().get();
    }
    return indexOf(node);
}

} // namespace models
