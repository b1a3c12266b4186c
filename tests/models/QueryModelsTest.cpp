// The models of the query tool: the field catalogue, the tree of saved queries with its drop rule, and the
// result grid, each under Qt's model tester.
#include "ModelChecker.h"

#include "models/FieldTreeModel.h"
#include "models/QueryResultModel.h"
#include "models/SavedTreeModel.h"

#include <QMimeData>
#include <gtest/gtest.h>

namespace {

using builders::SavedNode;
using builders::SavedNodeType;
using models::SavedTreeModel;

// "level:title:F" for a folder, "level:title:Q" for a query, in display order.
std::vector<SavedNode> nodesOf(const QStringList& lines) {
    std::vector<SavedNode> nodes;
    for (const QString& line : lines) {
        SavedNode node;
        // Ids are 1-based in input order, so the third line gets id 3.
        node.id = qint64(nodes.size() + 1);
        node.level = line.section(QLatin1Char(':'), 0, 0).toInt();
        node.title = line.section(QLatin1Char(':'), 1, 1);
        // section(':', 2) takes everything after the second colon, and any type text other than F
        // makes an entry.
        node.type = line.section(QLatin1Char(':'), 2) == QLatin1String("F") ? SavedNodeType::Folder
                                                                            : SavedNodeType::Entry;
        nodes.push_back(node);
    }
    // The parsed nodes go through PlaceSavedNodes before they are returned, so load() gets them as
    // the builders place them, not just as typed.
    builders::PlaceSavedNodes(nodes);
    return nodes;
}

// Inverse of nodesOf: each node is written back as level:title:F or level:title:Q, so the output
// of nodes() can be compared with the input lines. The two-argument arg fills %2 and %3 together.
QStringList linesOf(const std::vector<SavedNode>& nodes) {
    QStringList lines;
    for (const SavedNode& node : nodes)
        lines << QStringLiteral("%1:%2:%3")
                     .arg(node.level)
                     .arg(node.title,
                          node.type == SavedNodeType::Folder ? QStringLiteral("F") : QStringLiteral("Q"));
    return lines;
}

// Depth-first search by title. Each row is checked before its subtree, so the first match in
// display order wins, and an invalid index means no node has that title.
QModelIndex find(const SavedTreeModel& model, const QString& title, const QModelIndex& parent = {}) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (model.titleOf(index) == title)
            return index;
        const QModelIndex below = find(model, title, index);
        if (below.isValid())
            return below;
    }
    return {};
}

// Two top folders. Baux holds the query Signés and the subfolder Anciens, which holds Archivés.
// Assurances holds the query Toutes.
const QStringList sample{"0:Baux:F",     "1:Signés:Q",     "1:Anciens:F",
                         "2:Archivés:Q", "0:Assurances:F", "1:Toutes:Q"};

} // namespace

TEST(SavedTreeModel, GivesBackTheTreeItWasGivenAndKeepsTheTesterQuiet) {
    SavedTreeModel model({});
    ModelChecker checker(&model);
    model.load(nodesOf(sample));
    EXPECT_EQ(linesOf(model.nodes()), sample);
    // A 200-character title is appended as a folder under Anciens. It lands at index 4, after
    // Archivés and one level deeper, and is cut to SavedTitleMaxLength.
    model.append(find(model, QStringLiteral("Anciens")), SavedNodeType::Folder, 0,
                 QString(200, QLatin1Char('x')));
    EXPECT_EQ(model.nodes()[4].level, 2);
    EXPECT_EQ(model.nodes()[4].title.size(), builders::SavedTitleMaxLength);
    // Removing Baux takes its whole subtree with it, leaving only Assurances and its query.
    model.remove(find(model, QStringLiteral("Baux")));
    EXPECT_EQ(linesOf(model.nodes()), QStringList({"0:Assurances:F", "1:Toutes:Q"}));
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
}

TEST(SavedTreeModel, DropsFollowTheViewersRule) {
    struct Case {
        const char* dragged;
        const char* target;
        bool moved;
        QStringList after;
    };
    // A moved folder takes its children along and shifts their levels by the same amount:
    // Assurances going from level 0 to level 2 puts Toutes at level 3.
    const Case cases[] = {
        // A query dropped on a folder becomes its last child.
        {"Signés",
         "Assurances",
         true,
         {"0:Baux:F", "1:Anciens:F", "2:Archivés:Q", "0:Assurances:F", "1:Toutes:Q", "1:Signés:Q"}},
        // A folder dropped on a query goes before it, at its level.
        {"Assurances",
         "Archivés",
         true,
         {"0:Baux:F", "1:Signés:Q", "1:Anciens:F", "2:Assurances:F", "3:Toutes:Q", "2:Archivés:Q"}},
        // A query dropped on a query goes before it.
        {"Toutes",
         "Signés",
         true,
         {"0:Baux:F", "1:Toutes:Q", "1:Signés:Q", "1:Anciens:F", "2:Archivés:Q", "0:Assurances:F"}},
        // A folder never goes inside itself.
        {"Baux", "Archivés", false, sample},
    };
    // Each case loads a fresh model from sample, so moves from earlier cases don't carry over.
    for (const Case& c : cases) {
        SavedTreeModel model({});
        ModelChecker checker(&model);
        model.load(nodesOf(sample));
        EXPECT_EQ(
            model.drop(find(model, QString::fromUtf8(c.dragged)), find(model, QString::fromUtf8(c.target))),
            c.moved)
            << c.dragged;
        EXPECT_EQ(linesOf(model.nodes()), c.after) << c.dragged;
        EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
    }
}

TEST(SavedTreeModel, ADropOutsideANodeIsRefused) {
    SavedTreeModel model({});
    model.load(nodesOf(sample));
    const QModelIndex dragged = find(model, QStringLiteral("Toutes"));
    // mimeData hands back a new object that the caller owns, so it is held in a unique_ptr.
    std::unique_ptr<QMimeData> data(model.mimeData({dragged}));
    ASSERT_TRUE(data);
    // With an invalid parent and row and column at -1, the drop would land outside any node, so it
    // is refused.
    EXPECT_FALSE(model.canDropMimeData(data.get(), Qt::CopyAction, -1, -1, {}));
    // The same data dropped on Baux is accepted. Toutes becomes Baux's third child, at row 2 after
    // Signés and Anciens.
    EXPECT_TRUE(model.dropMimeData(data.get(), Qt::CopyAction, -1, -1, find(model, QStringLiteral("Baux"))));
    EXPECT_EQ(model.titleOf(model.index(2, 0, find(model, QStringLiteral("Baux")))),
              QStringLiteral("Toutes"));
}

TEST(FieldTreeModel, ShowsFoldersAndFieldsWithTheirLines) {
    // Going by the data, each node gives a caption, its depth, its field line (empty for folders),
    // its parent's index (-1 at the top) and its children's indexes. roots lists the top-level
    // nodes.
    builders::FieldTree tree;
    tree.nodes = {
        {QStringLiteral("Contrat"), 0, QString(), -1, {1, 2}},
        {QStringLiteral("Désignation "), 1, QStringLiteral("Désignation [CONTRACT.Title-STR]"), 0, {}},
        {QStringLiteral("Dates"), 1, QString(), 0, {3}},
        {QStringLiteral("Echéance "), 2, QStringLiteral("Echéance [CONTRACT.Date_Term-DATETIME]"), 2, {}}};
    tree.roots = {0};
    models::FieldTreeModel model(tree, {});
    ModelChecker checker(&model);
    // findField finds a field by its full line, here two levels down under Contrat and Dates.
    const QModelIndex term = model.findField(QStringLiteral("Echéance [CONTRACT.Date_Term-DATETIME]"));
    ASSERT_TRUE(term.isValid());
    EXPECT_EQ(term.parent().data().toString(), QStringLiteral("Dates"));
    EXPECT_EQ(model.fieldLine(term), QStringLiteral("Echéance [CONTRACT.Date_Term-DATETIME]"));
    // Folders carry no field line, so the Dates folder gives an empty string.
    EXPECT_TRUE(model.fieldLine(term.parent()).isEmpty());
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 2);
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
}

TEST(QueryResultModel, ShowsTheLabelsOverTheRows) {
    models::QueryResultModel model;
    ModelChecker checker(&model);
    // The result is given as labels, then rows of text cells. The cells are shown as given, so
    // 1200,5 keeps its comma.
    model.setResult({{QStringLiteral("Désignation "), QStringLiteral("Montant ")},
                     {{QStringLiteral("Bail"), QStringLiteral("1200,5")}}});
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Montant "));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("1200,5"));
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
}
