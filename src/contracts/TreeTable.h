#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace db {
class SqliteConnection;
}

namespace contracts {

// The category tree of a dossier (TREE) or the location tree shared by every dossier (TREE_LOCATION).
enum class TreeKind { Category, Location };

// A tree row as stored, in NodePos order.
struct TreeNodeRow {
    qint64 id = -1;
    QString title;
    int level = 0;
    int position = 0;
    QByteArray image; // NodeImg of a location; empty for a category
};

inline constexpr int TreeTitleMaxLength = 128;
inline constexpr int TreePathMaxLength = 255;

// The path of a tree row: its title prefixed by the titles of its ancestors, walking back through the rows
// in NodePos order by their levels, down to level 0 (includeTop) or 1. Empty when the row is not found.
QString GetTreePath(db::SqliteConnection& connection, const QString& table, qint64 rowId, bool includeTop,
                    int dossierId);

// The same walk over rows already read.
QString TreePathOf(const QList<TreeNodeRow>& rows, int index, bool includeTop);

// The location rows as the selection dialog places them: every row titled "Localisations" left out and the
// others one level higher, a row that would come above the top (a second top node) left out too.
QList<TreeNodeRow> LocationRowsBelowTop(const QList<TreeNodeRow>& rows);

// The edits of one tree, each written at once in a transaction of its own. The contracts store the paths of
// the nodes as text, so a rename rewrites them and a deletion clears them: in the open dossier for
// categories, in every dossier for locations (the location tree is shared, and a dossier left pointing at a
// node that no longer exists could never be found again through the tree). Refusals throw AppError with a
// French text and leave everything as it was.
class TreeTable {
  public:
    // dossierId is the open dossier; the location tree ignores it.
    TreeTable(db::SqliteConnection& connection, TreeKind kind, int dossierId);

    TreeKind kind() const { return m_kind; }
    QString table() const;
    // The column of CONTRACT that holds this tree's paths.
    QString contractColumn() const;

    // Rows in NodePos order (then Id, so that equal positions still read the same way each time).
    QList<TreeNodeRow> rows() const;
    // The path stored in the contracts for that row: top title included for categories, the top node
    // "Localisations" left out for locations. Empty when the row is gone.
    QString path(qint64 rowId) const;

    // Makes sure the location tree has its top node "Localisations" (with that icon when created).
    void ensureLocationTop(const QByteArray& topIcon);

    // Adds a node as the last child of parentId, or (parentId -1) as the last top node of the category tree
    // or the last child of "Localisations". Later rows move down one place. Returns the new row's Id.
    qint64 add(qint64 parentId, const QString& title, const QByteArray& image = {});
    // Retitles a node and rewrites the paths of the contracts filed under it. A location also takes the
    // new icon when one is given.
    void rename(qint64 rowId, const QString& title, const QByteArray& image = {});
    // Deletes a node and its descendants and empties the path of every contract filed in the branch.
    void removeBranch(qint64 rowId);
    // Moves a node with its descendants just before a sibling (same parent).
    void move(qint64 rowId, qint64 beforeId);
    // Numbers the rows 0, 1, 2 ... in their order; only rows whose NodePos differs are written. Returns how
    // many were.
    int rewritePositions();

    // True when a node may be dropped on another: the same parent and the same level.
    static bool canMoveBefore(const QList<TreeNodeRow>& rows, qint64 rowId, qint64 beforeId);
    // True for the row "Localisations" at the top of the location tree.
    bool isLocationTop(const TreeNodeRow& row) const;

  private:
    // Categories store their paths from the top node; locations leave "Localisations" out.
    bool pathsIncludeTop() const { return m_kind == TreeKind::Category; }
    // The row's place among all, refused when it is gone or is the location tree's top node (refusedVerb:
    // what cannot be done to it, "renommée" or "supprimée").
    int editableIndex(const QList<TreeNodeRow>& all, qint64 rowId, const QString& refusedVerb) const;
    QString checkedTitle(const QString& title) const;
    void checkSiblingTitles(const QList<TreeNodeRow>& rows, const QList<int>& siblings, const QString& title,
                            qint64 except) const;
    // Rewrites the contracts whose path is oldPath or lies below it; refuses before writing when a
    // rewritten path would pass 255 characters.
    void rewriteContractPaths(const QString& oldPath, const QString& newPath, const QString& branchTitle);
    void clearContractPaths(const QString& path);
    QString contractScope() const;
    void writePositions(const QList<TreeNodeRow>& ordered);

    db::SqliteConnection& m_connection;
    TreeKind m_kind;
    int m_dossierId;
};

} // namespace contracts
