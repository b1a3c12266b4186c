/*
 * Reads and edits the category tree (TREE) and the location tree shared by all dossiers
 * (TREE_LOCATION). Both are stored as flat rows in NodePos order, each row carrying its depth as
 * NodeLevel. Each of add, rename, removeBranch, move and rewritePositions reads every row inside
 * one transaction, rebuilds parent links from the levels and changes the in-memory list. It then
 * writes its SQL, and the edits that change the order renumber NodePos. A path is built by walking
 * back to earlier rows of lower level, and renames and deletions rewrite or clear the matching
 * path text in CONTRACT.
 */
#include "contracts/TreeTable.h"

#include "base/AppError.h"
#include "contracts/NavigationRules.h"
#include "db/engine/SqliteConnection.h"

namespace contracts {

namespace {

// The table name is placed in the statement text, not bound, so it must come from
// TreeTable::table() or pass the check in GetTreePath. NodeImg is read only when withImage is set.
QList<TreeNodeRow> readRows(db::SqliteConnection& connection, const QString& table, int dossierId,
                            bool withImage) {
    db::SqliteStatement statement = connection.prepareNative(
        QStringLiteral(
            "SELECT Id, NodeTitle, NodeLevel, NodePos%1 FROM %2 WHERE Id_File=? ORDER BY NodePos, Id")
            .arg(withImage ? QStringLiteral(", NodeImg") : QString(), table));
    statement.bindInt(1, dossierId);
    QList<TreeNodeRow> rows;
    while (statement.step()) {
        TreeNodeRow row;
        row.id = statement.intValue(0);
        row.title = statement.textValue(1);
        row.level = int(statement.intValue(2));
        row.position = int(statement.intValue(3));
        if (withImage)
            row.image = statement.value(4).toByteArray();
        rows << row;
    }
    return rows;
}

// A linear search by Id that gives -1 when the row is gone; callers turn that into goneError or an
// empty path.
int indexOf(const QList<TreeNodeRow>& rows, qint64 id) {
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].id == id)
            return i;
    return -1;
}

// Only the levels go to ParentsByLevelRule. The loops below read its result as each row's parent
// index, with a negative value for a top row.
QList<int> parentsOf(const QList<TreeNodeRow>& rows) {
    QList<int> levels;
    levels.reserve(rows.size());
    for (const TreeNodeRow& row : rows)
        levels << row.level;
    return ParentsByLevelRule(levels);
}

// Counts ancestors by following parent links, so the depth comes from the structure, not from the
// stored NodeLevel: a row whose parent is row 2, itself under top row 0, gets depth 2.
int depthOf(const QList<int>& parents, int index) {
    int depth = 0;
    for (int p = parents[index]; p >= 0; p = parents[p])
        ++depth;
    return depth;
}

// One past the last descendant of a row: rows are in display order, so a branch is contiguous.
int branchEnd(const QList<int>& parents, int index) {
    // With parents [-1, 0, 1, -1], branchEnd(0) accepts rows 1 and 2, whose chains reach row 0,
    // and stops at row 3, returning 3. A row without children returns index + 1.
    int end = index + 1;
    while (end < parents.size()) {
        int p = parents[end];
        while (p >= 0 && p != index)
            p = parents[p];
        if (p != index)
            break;
        ++end;
    }
    return end;
}

// Parent -1 yields the top rows, which is how sibling titles are checked at the top of the
// category tree.
QList<int> childrenOf(const QList<int>& parents, int parent) {
    QList<int> children;
    for (int i = 0; i < parents.size(); ++i)
        if (parents[i] == parent)
            children << i;
    return children;
}

// Raised when an Id given by the caller is not among the rows read inside the current transaction.
base::AppError goneError() {
    return base::AppError(QStringLiteral("Cette branche n'existe plus : elle a peut-être été supprimée "
                                         "depuis un autre poste."));
}

} // namespace

QString TreePathOf(const QList<TreeNodeRow>& rows, int index, bool includeTop) {
    // An index of -1, as indexOf gives for a missing Id, yields an empty path.
    if (index < 0 || index >= rows.size())
        return QString();
    QString path = rows[index].title;
    int level = rows[index].level;
    const int stop = includeTop ? 0 : 1;
    // Each earlier row whose level is below the last ancestor found is the next ancestor up. With
    // rows A0, B1, C2, D1, E2, index 4 gives A/D/E with includeTop and D/E without, because the
    // walk stops on reaching level 1. A level-0 row is just its own title either way.
    for (int j = index - 1; j >= 0 && level > stop; --j) {
        if (rows[j].level < level) {
            path = rows[j].title + QLatin1Char('/') + path;
            level = rows[j].level;
        }
    }
    return path;
}

QString GetTreePath(db::SqliteConnection& connection, const QString& table, qint64 rowId, bool includeTop,
                    int dossierId) {
    // The name is upper-cased and must be one of the two tree tables before it goes into the
    // statement text; anything else throws.
    const QString name = table.toUpper();
    if (name != QLatin1String("TREE") && name != QLatin1String("TREE_LOCATION"))
        throw base::AppError(QStringLiteral("Arborescence inconnue : « %1 ».").arg(table));
    const QList<TreeNodeRow> rows = readRows(connection, name, dossierId, false);
    return TreePathOf(rows, indexOf(rows, rowId), includeTop);
}

QList<TreeNodeRow> LocationRowsBelowTop(const QList<TreeNodeRow>& rows) {
    QList<TreeNodeRow> below;
    // Each row is taken by value, so lowering its level leaves the caller's list unchanged. A row
    // with the top caption is skipped at any level.
    for (TreeNodeRow row : rows) {
        if (row.title == LocationsTopCaption || row.level < 1)
            continue;
        --row.level;
        below << row;
    }
    return below;
}

// A location table is read with Id_File -1, whatever dossierId is passed.
TreeTable::TreeTable(db::SqliteConnection& connection, TreeKind kind, int dossierId)
    : m_connection(connection), m_kind(kind), m_dossierId(kind == TreeKind::Location ? -1 : dossierId) {}

QString TreeTable::table() const {
    return m_kind == TreeKind::Category ? QStringLiteral("TREE") : QStringLiteral("TREE_LOCATION");
}

QString TreeTable::contractColumn() const {
    return m_kind == TreeKind::Category ? QStringLiteral("Category") : QStringLiteral("Location");
}

QList<TreeNodeRow> TreeTable::rows() const {
    return readRows(m_connection, table(), m_dossierId, m_kind == TreeKind::Location);
}

QString TreeTable::path(qint64 rowId) const {
    const QList<TreeNodeRow> all = rows();
    return TreePathOf(all, indexOf(all, rowId), pathsIncludeTop());
}

bool TreeTable::isLocationTop(const TreeNodeRow& row) const {
    return m_kind == TreeKind::Location && row.level == 0 && row.title == LocationsTopCaption;
}

void TreeTable::ensureLocationTop(const QByteArray& topIcon) {
    if (m_kind != TreeKind::Location)
        return;
    // Returns early for a category tree or when a level-0 row with the top caption exists.
    // Otherwise the shift and the insert below are committed together, the icon stored as NULL
    // when topIcon is empty.
    for (const TreeNodeRow& row : rows())
        if (isLocationTop(row))
            return;
    db::Transaction transaction(m_connection);
    // The top node comes first: every other row moves down one place.
    m_connection.executeNative(QStringLiteral("UPDATE TREE_LOCATION SET NodePos=NodePos+1 WHERE Id_File=-1"));
    db::SqliteStatement insert = m_connection.prepareNative(QStringLiteral(
        "INSERT INTO TREE_LOCATION (NodeTitle, NodeLevel, NodePos, NodeImg) VALUES (?, 0, 0, ?)"));
    insert.bind(1, LocationsTopCaption);
    insert.bind(2, topIcon.isEmpty() ? QVariant() : QVariant(topIcon));
    insert.run();
    transaction.commit();
}

QString TreeTable::checkedTitle(const QString& title) const {
    // The rules apply to the trimmed title, which is also what gets stored: " Ventes " is saved as
    // "Ventes", and a title of spaces only is refused as empty. The length counts the QString's
    // UTF-16 units.
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        throw base::AppError(QStringLiteral("Le titre de la branche ne peut pas être vide."));
    if (trimmed.contains(QLatin1Char('/')))
        throw base::AppError(
            QStringLiteral("Le titre « %1 » contient « / », qui sépare les branches d'un chemin : choisissez "
                           "un autre titre.")
                .arg(trimmed));
    if (trimmed.contains(QLatin1Char('\n')) || trimmed.contains(QLatin1Char('\r')))
        throw base::AppError(QStringLiteral("Le titre d'une branche tient sur une seule ligne."));
    if (trimmed.size() > TreeTitleMaxLength)
        throw base::AppError(
            QStringLiteral("Le titre d'une branche ne peut pas dépasser %1 caractères (il en "
                           "a %2).")
                .arg(TreeTitleMaxLength)
                .arg(trimmed.size()));
    return trimmed;
}

void TreeTable::checkSiblingTitles(const QList<TreeNodeRow>& rows, const QList<int>& siblings,
                                   const QString& title, qint64 except) const {
    // Titles are compared without regard to case, so "vente" beside "Vente" is refused. except
    // skips the row being renamed, so a node may retake its own title in another case; add passes
    // -1.
    for (int i : siblings)
        if (rows[i].id != except && rows[i].title.compare(title, Qt::CaseInsensitive) == 0)
            throw base::AppError(
                QStringLiteral("Une branche « %1 » existe déjà au même niveau : choisissez un autre titre.")
                    .arg(rows[i].title));
}

QString TreeTable::contractScope() const {
    // Categories belong to the open dossier; the location tree is every dossier's.
    return m_kind == TreeKind::Category ? QStringLiteral("Id_File=%1 AND ").arg(m_dossierId) : QString();
}

void TreeTable::rewriteContractPaths(const QString& oldPath, const QString& newPath,
                                     const QString& branchTitle) {
    const QString column = contractColumn();
    // A prefix compared as it is stored: "_" and "%" in a title are plain characters, and a sibling whose
    // title merely begins with the same letters is left alone.
    const QString under = QStringLiteral("(%1 COLLATE BINARY = ?1 OR substr(%1, 1, ?2) = ?3)").arg(column);
    // Each matching path grows by exactly growth characters, so length + growth is its new length,
    // and only a positive growth can pass TreePathMaxLength.
    const qint64 growth = qint64(newPath.size()) - oldPath.size();
    if (growth > 0) {
        db::SqliteStatement tooLong = m_connection.prepareNative(
            QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE %1%2 AND length(%3) + ?4 > %4")
                .arg(contractScope(), under, column)
                .arg(TreePathMaxLength));
        tooLong.bind(1, oldPath);
        tooLong.bindInt(2, oldPath.size() + 1);
        tooLong.bind(3, oldPath + QLatin1Char('/'));
        tooLong.bindInt(4, growth);
        // The count is taken before any UPDATE, so a refusal writes nothing to CONTRACT.
        if (tooLong.step() && tooLong.intValue(0) > 0)
            throw base::AppError(
                QStringLiteral("La branche « %1 » ne peut pas prendre ce titre : le chemin de %2 contrat(s) "
                               "dépasserait %3 caractères. Rien n'a été modifié.")
                    .arg(branchTitle)
                    .arg(tooLong.intValue(0))
                    .arg(TreePathMaxLength));
    }
    // ?4 replaces the first oldPath.size() characters, and substr from ?2 keeps the rest with its
    // leading "/". Renaming "A/B" to "A/Bx" turns "A/B" into "A/Bx" and "A/B/C" into "A/Bx/C",
    // while "A/BC" fails both tests and stays.
    db::SqliteStatement update =
        m_connection.prepareNative(QStringLiteral("UPDATE CONTRACT SET %1 = ?4 || substr(%1, ?2) WHERE %2%3")
                                       .arg(column, contractScope(), under));
    update.bind(1, oldPath);
    update.bindInt(2, oldPath.size() + 1);
    update.bind(3, oldPath + QLatin1Char('/'));
    update.bind(4, newPath);
    update.run();
}

void TreeTable::clearContractPaths(const QString& path) {
    const QString column = contractColumn();
    // Uses the same exact-or-below match as rewriteContractPaths; matching contracts get an empty
    // string, not NULL.
    db::SqliteStatement update = m_connection.prepareNative(
        QStringLiteral(
            "UPDATE CONTRACT SET %1 = '' WHERE %2(%1 COLLATE BINARY = ?1 OR substr(%1, 1, ?2) = ?3)")
            .arg(column, contractScope()));
    update.bind(1, path);
    update.bindInt(2, path.size() + 1);
    update.bind(3, path + QLatin1Char('/'));
    update.run();
}

void TreeTable::writePositions(const QList<TreeNodeRow>& ordered) {
    db::SqliteStatement update =
        m_connection.prepareNative(QStringLiteral("UPDATE %1 SET NodePos=? WHERE Id=?").arg(table()));
    // The list order is the new NodePos order, and a row whose stored position already equals its
    // index is skipped. After an insert at index 2 among five rows numbered 0 to 4, only the three
    // rows that moved down are updated.
    for (int k = 0; k < ordered.size(); ++k) {
        if (ordered[k].position == k)
            continue;
        // The one prepared statement is reused, so it is reset before each new binding.
        update.reset();
        update.bindInt(1, k);
        update.bindInt(2, ordered[k].id);
        update.run();
    }
}

qint64 TreeTable::add(qint64 parentId, const QString& title, const QByteArray& image) {
    const QString checked = checkedTitle(title);
    // The top node is ensured in its own transaction before this one starts, and the title was
    // already checked before anything is read.
    if (m_kind == TreeKind::Location)
        ensureLocationTop({});
    db::Transaction transaction(m_connection);
    QList<TreeNodeRow> all = rows();
    const QList<int> parents = parentsOf(all);
    int parent = -1;
    // A given parent must still exist. With -1, a location goes under the top node and a category
    // becomes a top row (parent -1).
    if (parentId >= 0) {
        parent = indexOf(all, parentId);
        if (parent < 0)
            throw goneError();
    } else if (m_kind == TreeKind::Location) {
        for (int i = 0; i < all.size() && parent < 0; ++i)
            if (isLocationTop(all[i]))
                parent = i;
    }
    checkSiblingTitles(all, childrenOf(parents, parent), checked, -1);

    const bool includeTop = pathsIncludeTop();
    const QString parentPath = parent < 0 ? QString() : TreePathOf(all, parent, includeTop);
    const bool underLocationTop = parent >= 0 && isLocationTop(all[parent]);
    // Location paths leave out the top node, so a child of the top node has only its title as
    // path.
    const QString newPath =
        (parentPath.isEmpty() || underLocationTop) ? checked : parentPath + QLatin1Char('/') + checked;
    if (newPath.size() > TreePathMaxLength)
        throw base::AppError(
            QStringLiteral("La branche « %1 » ne peut pas être ajoutée : son chemin dépasserait "
                           "%2 caractères.")
                .arg(checked)
                .arg(TreePathMaxLength));

    // Placing the row right after the parent's last descendant makes it the last child; a new top
    // category goes at the end of the list.
    const int index = parent < 0 ? int(all.size()) : branchEnd(parents, parent);
    // The level is one below the parent's depth, taken from the parent chain.
    const int level = parent < 0 ? 0 : depthOf(parents, parent) + 1;
    db::SqliteStatement insert = m_connection.prepareNative(
        m_kind == TreeKind::Category
            ? QStringLiteral(
                  "INSERT INTO TREE (Id_File, NodeTitle, NodeLevel, NodePos) VALUES (?4, ?1, ?2, ?3)")
            : QStringLiteral("INSERT INTO TREE_LOCATION (NodeTitle, NodeLevel, NodePos, NodeImg) VALUES (?1, "
                             "?2, ?3, ?5)"));
    insert.bind(1, checked);
    insert.bindInt(2, level);
    insert.bindInt(3, index);
    if (m_kind == TreeKind::Category)
        insert.bindInt(4, m_dossierId);
    else
        insert.bind(5, image.isEmpty() ? QVariant() : QVariant(image));
    insert.run();
    // A placeholder at the new index, already holding its position, lets writePositions renumber
    // only the rows after it.
    TreeNodeRow added;
    added.id = m_connection.lastInsertId();
    added.position = index;
    all.insert(index, added);
    writePositions(all);
    transaction.commit();
    return added.id;
}

int TreeTable::editableIndex(const QList<TreeNodeRow>& all, qint64 rowId, const QString& refusedVerb) const {
    const int index = indexOf(all, rowId);
    if (index < 0)
        throw goneError();
    if (isLocationTop(all[index]))
        throw base::AppError(
            QStringLiteral("La branche « %1 » ne peut pas être %2.").arg(LocationsTopCaption, refusedVerb));
    return index;
}

void TreeTable::rename(qint64 rowId, const QString& title, const QByteArray& image) {
    const QString checked = checkedTitle(title);
    db::Transaction transaction(m_connection);
    QList<TreeNodeRow> all = rows();
    const int index = editableIndex(all, rowId, QStringLiteral("renommée"));
    const QList<int> parents = parentsOf(all);
    // Siblings are the children of the node's own parent; the node itself is skipped by its Id.
    checkSiblingTitles(all, childrenOf(parents, parents[index]), checked, rowId);

    const bool includeTop = pathsIncludeTop();
    // Both paths come from the same list, the second after the title is swapped, so they differ
    // only in this node's segment.
    const QString oldPath = TreePathOf(all, index, includeTop);
    const QString oldTitle = all[index].title;
    all[index].title = checked;
    const QString newPath = TreePathOf(all, index, includeTop);
    // The nodes below, which hold no contract yet, must keep paths a contract can store.
    const int end = branchEnd(parents, index);
    // Covers the node and each descendant. All are checked before any write, so a refusal changes
    // nothing.
    for (int i = index; i < end; ++i)
        if (TreePathOf(all, i, includeTop).size() > TreePathMaxLength)
            throw base::AppError(
                QStringLiteral("La branche « %1 » ne peut pas prendre ce titre : le chemin de "
                               "« %2 » dépasserait %3 caractères. Rien n'a été modifié.")
                    .arg(oldTitle, all[i].title)
                    .arg(TreePathMaxLength));
    // When the path stays the same, for instance the same title retyped, the contracts are left
    // untouched.
    if (oldPath != newPath)
        rewriteContractPaths(oldPath, newPath, oldTitle);

    // An empty image keeps the current icon, and a category never takes one.
    const bool newIcon = m_kind == TreeKind::Location && !image.isEmpty();
    db::SqliteStatement update =
        m_connection.prepareNative(QStringLiteral("UPDATE %1 SET NodeTitle=?1%2 WHERE Id=?3")
                                       .arg(table(), newIcon ? QStringLiteral(", NodeImg=?2") : QString()));
    update.bind(1, checked);
    if (newIcon)
        update.bind(2, image);
    update.bindInt(3, rowId);
    update.run();
    transaction.commit();
}

void TreeTable::removeBranch(qint64 rowId) {
    db::Transaction transaction(m_connection);
    QList<TreeNodeRow> all = rows();
    const int index = editableIndex(all, rowId, QStringLiteral("supprimée"));
    const QList<int> parents = parentsOf(all);
    const int end = branchEnd(parents, index);
    const bool includeTop = pathsIncludeTop();
    db::SqliteStatement remove =
        m_connection.prepareNative(QStringLiteral("DELETE FROM %1 WHERE Id=?").arg(table()));
    // Paths are computed from the list read before any deletion, so every descendant's path is
    // still complete. Each call also clears contracts below that path, which the descendants' own
    // calls then find already empty.
    for (int i = index; i < end; ++i) {
        clearContractPaths(TreePathOf(all, i, includeTop));
        remove.reset();
        remove.bindInt(1, all[i].id);
        remove.run();
    }
    // Dropping the branch and renumbering closes the gap: removing rows 2 and 3 of six moves rows
    // 4 and 5 to positions 2 and 3.
    all.remove(index, end - index);
    writePositions(all);
    transaction.commit();
}

bool TreeTable::canMoveBefore(const QList<TreeNodeRow>& rows, qint64 rowId, qint64 beforeId) {
    const int from = indexOf(rows, rowId);
    const int to = indexOf(rows, beforeId);
    // False when either Id is missing or both are the same row.
    if (from < 0 || to < 0 || from == to)
        return false;
    const QList<int> parents = parentsOf(rows);
    return parents[from] == parents[to] && rows[from].level == rows[to].level;
}

void TreeTable::move(qint64 rowId, qint64 beforeId) {
    db::Transaction transaction(m_connection);
    QList<TreeNodeRow> all = rows();
    // A missing row is reported as gone before the sibling rule is checked.
    if (indexOf(all, rowId) < 0 || indexOf(all, beforeId) < 0)
        throw goneError();
    if (!canMoveBefore(all, rowId, beforeId))
        throw base::AppError(
            QStringLiteral("Une branche ne peut être déplacée que parmi les branches du même "
                           "niveau et de la même branche parente."));
    const QList<int> parents = parentsOf(all);
    const int from = indexOf(all, rowId);
    const int end = branchEnd(parents, from);
    const QList<TreeNodeRow> branch = all.mid(from, end - from);
    all.remove(from, end - from);
    // beforeId is looked up again because its index falls when the branch came before it. Moving A
    // (with child A1) before C in A, A1, B, C gives B, A, A1, C. Levels stay unchanged since the
    // parent is the same.
    const int to = indexOf(all, beforeId);
    for (int k = 0; k < branch.size(); ++k)
        all.insert(to + k, branch[k]);
    writePositions(all);
    transaction.commit();
}

int TreeTable::rewritePositions() {
    db::Transaction transaction(m_connection);
    const QList<TreeNodeRow> all = rows();
    int changed = 0;
    // The count uses the same test writePositions uses to skip a row, so it equals the number of
    // UPDATEs run.
    for (int k = 0; k < all.size(); ++k)
        changed += all[k].position != k ? 1 : 0;
    writePositions(all);
    transaction.commit();
    return changed;
}

} // namespace contracts
