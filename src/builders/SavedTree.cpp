/*
 * Loads and saves a tree of saved folders and entries, stored as flat rows with a position and a
 * level, and one script per entry in a second table. Loading reads the rows ordered by NodePos
 * then Id and rebuilds parents and display depths with PlaceSavedNodes. Saving rewrites every
 * node's position, type, title and level in one transaction; it inserts rows for nodes without one
 * and deletes any row, with its scripts, that the vector no longer holds. Only rows with
 * Id_File=-1 are read or changed.
 */
#include "builders/SavedTree.h"

#include "base/AppError.h"
#include "db/engine/SqliteConnection.h"

#include <set>

namespace builders {

void PlaceSavedNodes(std::vector<SavedNode>& nodes) {
    // The rule reads the levels as stored; the nodes then get the depth they are shown at.
    std::vector<int> stored;
    for (const SavedNode& node : nodes)
        stored.push_back(node.level);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SavedNode& node = nodes[i];
        node.parent = -1;
        node.level = 0;
        if (i == 0 || stored[i] <= 0)
            continue;
        // A deeper level, even by several steps, makes the node a child of the one before it, one
        // depth lower. With stored levels 1, 2, 3, 2, 5, 1 the depths become 0, 1, 2, 1, 2, 0, and
        // the fourth node is the second node's sibling under the first.
        if (stored[i] > stored[i - 1]) {
            node.parent = int(i - 1);
            node.level = nodes[i - 1].level + 1;
            continue;
        }
        // A sibling of the nearest earlier node of its level; the top level when there is none.
        for (std::size_t j = i; j-- > 0;) {
            if (stored[j] == stored[i]) {
                node.parent = nodes[j].parent;
                node.level = nodes[j].level;
                break;
            }
        }
    }
}

std::vector<SavedNode> LoadSavedTree(db::SqliteConnection& connection, const SavedTables& tables) {
    db::SqliteStatement statement =
        connection.prepare(QStringLiteral("SELECT Id, NodeType, NodeTitle, NodeLevel FROM ") + tables.tree +
                           QStringLiteral(" WHERE Id_File=-1 ORDER BY NodePos, Id"));
    std::vector<SavedNode> nodes;
    while (statement.step()) {
        SavedNode node;
        node.id = statement.intValue(0);
        // Only type 1 is a folder; any other value, such as the 2 that AddSavedEntry writes, is an
        // entry.
        node.type = statement.intValue(1) == 1 ? SavedNodeType::Folder : SavedNodeType::Entry;
        node.title = statement.textValue(2);
        node.level = int(statement.intValue(3));
        nodes.push_back(node);
    }
    PlaceSavedNodes(nodes);
    return nodes;
}

void SaveSavedTree(db::SqliteConnection& connection, const SavedTables& tables,
                   std::vector<SavedNode>& nodes) {
    db::Transaction transaction(connection);
    std::set<qint64> kept;
    db::SqliteStatement update = connection.prepare(
        QStringLiteral("UPDATE ") + tables.tree +
        QStringLiteral(" SET Id_File=-1, NodePos=?, NodeType=?, NodeTitle=?, NodeLevel=? WHERE Id=?"));
    db::SqliteStatement insert = connection.prepare(
        QStringLiteral("INSERT INTO ") + tables.tree +
        QStringLiteral(" (Id_File, NodePos, NodeType, NodeTitle, NodeLevel) VALUES (-1, ?, ?, ?, ?)"));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SavedNode& node = nodes[i];
        // Each statement is reset before its parameters are bound, because both are reused across
        // the loop. NodePos is the index in the vector, so the vector's order becomes the stored
        // order.
        const auto bindRow = [&](db::SqliteStatement& statement) {
            statement.reset();
            statement.bindInt(1, qint64(i));
            statement.bindInt(2, int(node.type));
            statement.bind(3, node.title.left(SavedTitleMaxLength));
            statement.bindInt(4, node.level);
        };
        bool written = false;
        if (node.id > 0) {
            bindRow(update);
            update.bindInt(5, node.id);
            // A node counts as written only when the update reports a changed row.
            written = update.run() > 0;
        }
        // A new folder, or a row deleted meanwhile by another copy of the program: it gets a row.
        if (!written) {
            bindRow(insert);
            insert.run();
            // The new id goes back into the caller's vector, which is why nodes is not const.
            node.id = connection.lastInsertId();
        }
        kept.insert(node.id);
    }
    // The ids to delete are gathered first and deleted only after the SELECT has been read to its
    // end.
    std::vector<qint64> gone;
    db::SqliteStatement all = connection.prepare(QStringLiteral("SELECT Id FROM ") + tables.tree +
                                                 QStringLiteral(" WHERE Id_File=-1"));
    while (all.step()) {
        if (!kept.count(all.intValue(0)))
            gone.push_back(all.intValue(0));
    }
    for (const qint64 id : gone) {
        // The scripts of a removed node are deleted before its tree row.
        connection.execute(QStringLiteral("DELETE FROM ") + tables.scripts +
                           QStringLiteral(" WHERE Id_Tree=") + QString::number(id));
        connection.execute(QStringLiteral("DELETE FROM ") + tables.tree + QStringLiteral(" WHERE Id=") +
                           QString::number(id));
    }
    transaction.commit();
}

qint64 AddSavedEntry(db::SqliteConnection& connection, const SavedTables& tables, const QString& title,
                     int level, const QString& script) {
    db::Transaction transaction(connection);
    // The new entry gets position 0 and type 2; the next SaveSavedTree rewrites its position from
    // the vector order.
    db::SqliteStatement insert = connection.prepare(
        QStringLiteral("INSERT INTO ") + tables.tree +
        QStringLiteral(" (Id_File, NodePos, NodeType, NodeTitle, NodeLevel) VALUES (-1, 0, 2, ?, ?)"));
    insert.bind(1, title.left(SavedTitleMaxLength));
    insert.bindInt(2, level);
    insert.run();
    const qint64 id = connection.lastInsertId();
    // The script is written inside the same transaction, so the entry row and its script are
    // committed together.
    WriteSavedScript(connection, tables, id, script);
    transaction.commit();
    return id;
}

QString ReadSavedScript(db::SqliteConnection& connection, const SavedTables& tables, qint64 treeId) {
    // When a tree id has several script rows, the one with the lowest Id is read.
    db::SqliteStatement statement = connection.prepare(QStringLiteral("SELECT Query FROM ") + tables.scripts +
                                                       QStringLiteral(" WHERE Id_Tree=? ORDER BY Id"));
    statement.bindInt(1, treeId);
    if (!statement.step())
        throw base::AppError(QStringLiteral("Aucun script n'est enregistré pour cet élément."));
    return statement.textValue(0);
}

void WriteSavedScript(db::SqliteConnection& connection, const SavedTables& tables, qint64 treeId,
                      const QString& script) {
    // The script row with the lowest Id for the tree id is updated, matching the one
    // ReadSavedScript reads; a new row is inserted only when none exists.
    db::SqliteStatement find = connection.prepare(QStringLiteral("SELECT Id FROM ") + tables.scripts +
                                                  QStringLiteral(" WHERE Id_Tree=? ORDER BY Id"));
    find.bindInt(1, treeId);
    if (find.step()) {
        db::SqliteStatement update = connection.prepare(QStringLiteral("UPDATE ") + tables.scripts +
                                                        QStringLiteral(" SET Query=? WHERE Id=?"));
        update.bind(1, script);
        update.bindInt(2, find.intValue(0));
        update.run();
        return;
    }
    db::SqliteStatement insert = connection.prepare(QStringLiteral("INSERT INTO ") + tables.scripts +
                                                    QStringLiteral(" (Id_Tree, Query) VALUES (?, ?)"));
    insert.bindInt(1, treeId);
    insert.bind(2, script);
    insert.run();
}

} // namespace builders
