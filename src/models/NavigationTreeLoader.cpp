/*
 * Reads from the database the rows the navigation tree is built from and the contract nodes a
 * grouping node gets when it is opened. Category and location rows come through the module's
 * Dataset objects, which are closed, refiltered and reopened around each read. People, companies,
 * contracts and captions come through statements prepared on the module's connection. readTreeRows
 * reads on past a row that throws AppError and records its text in m_unreadable, so one loader
 * collects every failure of a build. contractNodes reads the contracts in Id order, and
 * inTitleOrder then reorders them with a second statement.
 */
#include "models/NavigationTreeLoader.h"

#include "base/AppError.h"
#include "contracts/NavigationRules.h"
#include "db/TDataModule1.h"
#include "db/engine/SqliteConnection.h"
#include "models/NavigationNode.h"
#include "models/NavigationTreeModel.h"

#include "db/engine/FrenchText.h"
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace models {

QList<TreeRow> NavigationTreeLoader::readTreeRows(db::Dataset& rows, bool withImage) {
    QList<TreeRow> result;
    // Walks the dataset from first() until eof(), one TreeRow per row; the image stays empty
    // unless withImage is set.
    for (rows.first(); !rows.eof(); rows.next()) {
        try {
            TreeRow row{rows.currentKey(), rows.text(QStringLiteral("NodeTitle")),
                        static_cast<int>(rows.integer(QStringLiteral("NodeLevel"))), QByteArray()};
            if (withImage)
                row.image = rows.value(QStringLiteral("NodeImg")).toByteArray();
            result << row;
        } catch (const base::AppError& error) {
            // A row that cannot be read has no node; the others still make the tree.
            m_unreadable << error.text();
        }
    }
    return result;
}

QList<TreeRow> NavigationTreeLoader::categories(int dossierId) {
    db::Dataset& tree = m_module.Tree;
    // Closed before its WHERE line is replaced so that open() runs the new filter, and closed
    // again once the rows are copied out.
    tree.close();
    tree.replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE Id_File=%1").arg(dossierId));
    tree.open();
    QList<TreeRow> rows = readTreeRows(tree, false);
    tree.close();
    return rows;
}

QList<TreeRow> NavigationTreeLoader::locations(const QByteArray& topIcon) {
    db::Dataset& locations = m_module.TreeLocation;
    // OpenLocationTree opens the dataset; location rows are the only ones read with their images.
    contracts::OpenLocationTree(locations, topIcon);
    QList<TreeRow> rows = readTreeRows(locations, true);
    locations.close();
    return rows;
}

std::vector<ListedRow> NavigationTreeLoader::people() {
    return parties(contracts::PeopleNodesStatement());
}

std::vector<ListedRow> NavigationTreeLoader::companies() {
    return parties(contracts::CompanyNodesStatement());
}

std::vector<ListedRow> NavigationTreeLoader::parties(const QString& statement) {
    db::SqliteStatement rows = m_module.connection().prepare(statement);
    std::vector<ListedRow> result;
    // Column 0 holds the Id and column 1 the caption.
    while (rows.step()) {
        // A link whose person or company is gone has nothing to show.
        if (!rows.isNull(0))
            result.push_back({rows.intValue(0), rows.textValue(1)});
    }
    return result;
}

std::optional<NodeList> NavigationTreeLoader::contractNodes(const QString& kind, const QString& topCaption,
                                                            const QString& pathBelowTop, qint64 nodeId,
                                                            int dossierId, const QSet<qint64>& present) {
    const QString statement = contracts::GroupingStatement(kind, topCaption, pathBelowTop, nodeId, dossierId);
    // An empty statement means the kind lists no contracts, which the caller treats the same as a
    // node with no rows.
    if (statement.isEmpty())
        return std::nullopt;
    db::SqliteStatement rows = m_module.connection().prepare(statement);
    // Gives the column's UTF-8 bytes as a view, without building a QString; each view is used in
    // the caption before the next step().
    const auto utf8 = [&rows](int column) {
        int bytes = 0;
        const char* text = rows.utf8Value(column, &bytes);
        return QByteArrayView(text, bytes);
    };
    bool any = false;
    NodeList byId;
    while (rows.step()) {
        // Set for every row, including those skipped as present, so a node whose contracts are all
        // listed already gives an empty list rather than nothing.
        any = true;
        const qint64 id = rows.intValue(0);
        if (!present.contains(id))
            byId.push_back(std::make_unique<NavigationNode>(
                contracts::Utf8ContractNodeCaption(utf8(1), utf8(2), utf8(3)), NodeKind::Contract, id,
                NavigationTreeModel::ContractImage));
    }
    if (!any)
        return std::nullopt;
    return inTitleOrder(std::move(byId), dossierId);
}

NodeList NavigationTreeLoader::inTitleOrder(NodeList byId, int dossierId) {
    // With fewer than two nodes the order is already final and the second statement is not run.
    if (byId.size() < 2)
        return byId;
    // lower_bound needs ascending Ids, which holds only because byId comes in Id order.
    std::vector<qint64> ids;
    ids.reserve(byId.size());
    for (const auto& node : byId)
        ids.push_back(node->id());
    NodeList ordered;
    ordered.reserve(byId.size());
    db::SqliteStatement order =
        m_module.connection().prepare(contracts::DossierTitleOrderStatement(dossierId));
    while (order.step()) {
        const qint64 id = order.intValue(0);
        // Example: ids {4, 9, 12} and titles giving 12, 3, 4: 12 moves from slot 2; 3 is not found
        // (lower_bound points at 4); 4 moves from slot 0. A moved-out slot is null, so an Id given
        // twice moves once, and 9 is appended after the loop.
        const auto found = std::lower_bound(ids.cbegin(), ids.cend(), id);
        const auto at = static_cast<size_t>(found - ids.cbegin());
        if (found != ids.cend() && *found == id && byId[at])
            ordered.push_back(std::move(byId[at]));
    }
    // A contract that another copy of the program added between the two statements comes last.
    for (auto& node : byId)
        if (node)
            ordered.push_back(std::move(node));
    return ordered;
}

std::optional<QHash<qint64, QString>> NavigationTreeLoader::captions(const QString& kind) {
    const QString statement = contracts::CaptionsStatement(kind);
    if (statement.isEmpty())
        return std::nullopt;
    QHash<qint64, QString> result;
    db::SqliteStatement rows = m_module.connection().prepare(statement);
    while (rows.step())
        result.insert(rows.intValue(0), rows.textValue(1));
    return result;
}

} // namespace models
