#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class SqliteConnection;
}

namespace builders {

// One folder or field of a field tree.
struct FieldTreeNode {
    QString text;      // what the tree shows: the label, or the whole line of a folder
    int depth = 0;     // leading tabs of its line
    QString fieldLine; // the line without its leading tabs, placeholders replaced; empty for a folder
    int parent = -1;   // index of the parent node, -1 at the top level
    std::vector<int> children;

    bool isFolder() const { return fieldLine.isEmpty(); }
};

// The nodes of a FieldsTree.def in display order, each with its parent and children.
struct FieldTree {
    std::vector<FieldTreeNode> nodes;
    std::vector<int> roots;
};

// Builds the tree from the lines of a FieldsTree.def. "#String" placeholders take the texts of the section
// ("Query" or "Stat"); "SELECT " placeholders run on the connection for the open dossier. Lines before the
// first one at depth 0 are left out, and so is a line that fails (a failing query, a depth that matches
// no earlier node), without a word: the rest of the tree loads.
FieldTree BuildFieldTree(const QStringList& lines, const QString& section, db::SqliteConnection& connection,
                         int dossierId);
// The same from the file; throws AppError when the file cannot be read.
FieldTree LoadFieldTree(const QString& path, const QString& section, db::SqliteConnection& connection,
                        int dossierId);

// A number field that a statistic may add up.
struct SumField {
    QString label;     // the line's text before "[", without its leading tabs
    QString fieldLine; // the line without its leading tabs
};

// Every line that holds "-NUM", in file order, with its "#String" placeholder replaced.
std::vector<SumField> SumFieldsOf(const QStringList& lines, const QString& section);

} // namespace builders
