/*
 * Maps node kinds to and from their words through one table. Holds the navigation tree: each node
 * owns its children through unique_ptr, keeps a raw pointer to its parent, and caches its row,
 * which is checked on use.
 */
#include "models/NavigationNode.h"

#include <iterator>

namespace models {

namespace {

const struct {
    NodeKind kind;
    const char* word;
} KindWords[] = {
    {NodeKind::Category, "category"},   {NodeKind::Peoples, "peoples"}, {NodeKind::People, "people"},
    {NodeKind::Companies, "companies"}, {NodeKind::Company, "company"}, {NodeKind::Location, "location"},
    {NodeKind::State, "state"},         {NodeKind::All, "all"},         {NodeKind::Contract, "contract"}};

} // namespace

QString KindWord(NodeKind kind) {
    for (const auto& entry : KindWords)
        if (entry.kind == kind)
            return QString::fromLatin1(entry.word);
    return QString();
}

// Matching is exact and case-sensitive. Any other word gives None; likewise, KindWord of None
// gives an empty string, since None is not in the table.
NodeKind KindOfWord(const QString& word) {
    for (const auto& entry : KindWords)
        if (word == QLatin1String(entry.word))
            return entry.kind;
    return NodeKind::None;
}

NavigationNode::NavigationNode(const QString& caption, NodeKind kind, qint64 id, int image)
    : NavigationNode(caption.toUtf8(), kind, id, image) {}

NavigationNode::NavigationNode(QByteArray utf8Caption, NodeKind kind, qint64 id, int image)
    : m_caption(std::move(utf8Caption)), m_id(id), m_image(static_cast<qint16>(image)), m_kind(kind) {}

NavigationNode::~NavigationNode() = default;

NavigationNode::Children& NavigationNode::children() {
    if (!m_children)
        m_children = std::make_unique<Children>();
    return *m_children;
}

// The cached row is trusted only while the parent's child at that place is this node. Example:
// removing child 1 of four leaves the last child holding row 3, past the three remaining children.
// The check fails, all siblings are renumbered once, and that child then reads 2.
int NavigationNode::row() const {
    if (!m_parent)
        return 0;
    const Children& siblings = *m_parent->m_children;
    if (static_cast<size_t>(m_row) >= siblings.size() || siblings[static_cast<size_t>(m_row)].get() != this)
        m_parent->renumberChildren();
    return m_row;
}

void NavigationNode::renumberChildren() const {
    for (size_t i = 0; i < m_children->size(); ++i)
        (*m_children)[i]->m_row = static_cast<int>(i);
}

// The new child's row is the list size before the push, so appending keeps every row right without
// renumbering.
NavigationNode* NavigationNode::append(std::unique_ptr<NavigationNode> child) {
    Children& list = children();
    child->m_parent = this;
    child->m_row = static_cast<int>(list.size());
    list.push_back(std::move(child));
    return list.back().get();
}

void NavigationNode::append(std::vector<std::unique_ptr<NavigationNode>> added) {
    children().reserve(childCount() + added.size());
    for (auto& child : added)
        append(std::move(child));
}

void NavigationNode::removeChildren(int first, int count) {
    Children& list = children();
    const auto begin = std::next(list.begin(), first);
    list.erase(begin, std::next(begin, count));
}

} // namespace models
