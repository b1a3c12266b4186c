#pragma once

#include <QString>
#include <vector>

namespace db {
class SqliteConnection;
}

namespace builders {

// Where saved queries (SQL_TREE, SQL_QUERY) or saved statistics (STAT_TREE, STAT_QUERY) live. Both are
// shared by every dossier: their rows carry Id_File -1.
struct SavedTables {
    QString tree;
    QString scripts;

    static SavedTables queries() { return {QStringLiteral("SQL_TREE"), QStringLiteral("SQL_QUERY")}; }
    static SavedTables statistics() { return {QStringLiteral("STAT_TREE"), QStringLiteral("STAT_QUERY")}; }
};

enum class SavedNodeType { Folder = 1, Entry = 2 };

inline constexpr int SavedTitleMaxLength = 128;

// A folder or an entry of the tree, in display order. id is 0 for a folder not stored yet.
struct SavedNode {
    qint64 id = 0;
    SavedNodeType type = SavedNodeType::Folder;
    QString title;
    int level = 0;
    int parent = -1; // index of the parent node once placed, -1 at the top level
};

// The rows in NodePos order, each placed under the nearest earlier node one level up; a row that cannot be
// placed (a level with no node above it) goes to the top level, so that saving the tree again keeps it.
std::vector<SavedNode> LoadSavedTree(db::SqliteConnection& connection, const SavedTables& tables);
void PlaceSavedNodes(std::vector<SavedNode>& nodes);

// Writes the tree back in one transaction: each node in display order with its position, level, type and
// title (cut to 128 characters); a node without id gets a row. Every other row of the tree is deleted with
// its scripts. The ids of new rows are written into the nodes.
void SaveSavedTree(db::SqliteConnection& connection, const SavedTables& tables,
                   std::vector<SavedNode>& nodes);

// Appends the tree row of a new entry (NodePos 0 until the tree is saved) and its script; returns its id.
qint64 AddSavedEntry(db::SqliteConnection& connection, const SavedTables& tables, const QString& title,
                     int level, const QString& script);
// The script of an entry. Throws AppError when the entry has none.
QString ReadSavedScript(db::SqliteConnection& connection, const SavedTables& tables, qint64 treeId);
// Replaces the script of an entry, appending its row when it has none.
void WriteSavedScript(db::SqliteConnection& connection, const SavedTables& tables, qint64 treeId,
                      const QString& script);

} // namespace builders
