/*
 * Turns FieldsTree.def lines into a flat node vector whose parent and children links are indices.
 * Each line's depth is its count of leading tabs, and findParent places it relative to the node
 * added just before it. Placeholders are replaced before the depth is counted. A line that throws
 * AppError is dropped silently. SumFieldsOf scans the same kind of lines separately for number
 * fields.
 */
#include "builders/FieldTree.h"

#include "base/AppError.h"
#include "builders/DefinitionFile.h"
#include "builders/FieldLine.h"
#include "builders/LabelPlaceholders.h"

namespace builders {

namespace {

int leadingTabs(const QString& line) {
    int tabs = 0;
    while (tabs < line.size() && line[tabs] == QLatin1Char('\t'))
        ++tabs;
    return tabs;
}

// Where a node of that depth goes after the previous node: the parent it gets, or false when no earlier
// node has that depth.
bool findParent(const FieldTree& tree, int previous, int depth, int& parent) {
    // The first node kept becomes a root.
    if (previous < 0) {
        parent = -1;
        return true;
    }
    const FieldTreeNode& last = tree.nodes[std::size_t(previous)];
    if (depth == last.depth) {
        // A sibling of the previous node shares its parent.
        parent = last.parent;
        return true;
    }
    if (depth > last.depth) {
        // Any deeper line, even several tabs deeper, becomes a child of the previous node.
        parent = previous;
        return true;
    }
    // A shallower line looks back for the latest node of the same depth: for depths 0, 1, 2 then
    // 1, the new node takes the first depth-1 node's parent.
    for (int i = previous; i >= 0; --i) {
        if (tree.nodes[std::size_t(i)].depth == depth) {
            parent = tree.nodes[std::size_t(i)].parent;
            return true;
        }
    }
    // For depths 0, 2 then 1, no earlier node has depth 1, so the line is skipped.
    return false;
}

} // namespace

FieldTree BuildFieldTree(const QStringList& lines, const QString& section, db::SqliteConnection& connection,
                         int dossierId) {
    FieldTree tree;
    bool started = false;
    int previous = -1;
    for (const QString& original : lines) {
        try {
            QString line = ReplaceStringPlaceholder(original, section);
            line = ReplaceSelectPlaceholder(line, connection, dossierId);
            const int depth = leadingTabs(line);
            if (depth == 0)
                started = true;
            // Lines before the first depth-0 line are dropped, so the first kept node is always at
            // depth 0.
            if (!started)
                continue;
            int parent = -1;
            // A skipped line leaves previous unchanged, so the next line is placed against the
            // last kept node.
            if (!findParent(tree, previous, depth, parent))
                continue;
            FieldTreeNode node;
            const QString body = line.mid(depth);
            // A line holding "[" is a field; the tree shows its label, and fieldLine keeps the
            // whole body.
            const bool isField = body.contains(QLatin1Char('['));
            node.text = isField ? FieldLine(body).label() : body;
            node.depth = depth;
            node.fieldLine = isField ? body : QString();
            node.parent = parent;
            // The index is taken before push_back and the parent is reached by index, so a
            // reallocation of nodes cannot leave a stale reference.
            const int index = int(tree.nodes.size());
            tree.nodes.push_back(node);
            if (parent < 0)
                tree.roots.push_back(index);
            else
                tree.nodes[std::size_t(parent)].children.push_back(index);
            previous = index;
        } catch (const base::AppError&) {
            // A line that cannot be read leaves the rest of the catalogue usable.
        }
    }
    return tree;
}

FieldTree LoadFieldTree(const QString& path, const QString& section, db::SqliteConnection& connection,
                        int dossierId) {
    return BuildFieldTree(ReadDefinitionLines(path), section, connection, dossierId);
}

std::vector<SumField> SumFieldsOf(const QStringList& lines, const QString& section) {
    std::vector<SumField> fields;
    for (const QString& original : lines) {
        // The "-NUM" test is made on the line before placeholders are replaced.
        if (!original.contains(QLatin1String("-NUM")))
            continue;
        const QString body = ReplaceStringPlaceholder(original, section).mid(leadingTabs(original));
        fields.push_back({FieldLine(body).label(), body});
    }
    return fields;
}

} // namespace builders
