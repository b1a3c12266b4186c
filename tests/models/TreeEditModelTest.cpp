// The model of the tree editors and selection dialogs: built by the level rule, children handed over when a
// node is expanded, and kept in step with the editors' edits under Qt's model tester.
#include "ModelChecker.h"

#include "models/TreeEditModel.h"

#include <QBuffer>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

using contracts::TreeNodeRow;
using models::TreeEditModel;

QList<TreeNodeRow> rowsOf(const QStringList& lines) {
    QList<TreeNodeRow> rows;
    qint64 id = 10;
    for (const QString& line : lines) {
        TreeNodeRow row;
        row.id = id++;
        row.level = line.section(QLatin1Char(':'), 0, 0).toInt();
        row.title = line.section(QLatin1Char(':'), 1);
        row.position = int(rows.size());
        rows << row;
    }
    return rows;
}

QByteArray png(QColor colour) {
    QPixmap picture(16, 16);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QRgb colourOf(const QVariant& decoration) {
    return decoration.value<QIcon>().pixmap(16, 16).toImage().pixel(8, 8);
}

// Titles of the shown nodes in display order, indented by depth.
QStringList shown(const TreeEditModel& model, const QModelIndex& parent = {}, int depth = 0) {
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        lines << QString(depth, QLatin1Char(' ')) + index.data().toString();
        lines << shown(model, index, depth + 1);
    }
    return lines;
}

class TreeEditModelTest : public ::testing::Test {
  protected:
    TreeEditModelTest() : model(QIcon(QPixmap(16, 16))), checker(&model) {}
    void TearDown() override {
        EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
    }
    TreeEditModel model;
    ModelChecker checker;
};

} // namespace

TEST_F(TreeEditModelTest, ChildrenAreHandedOverWhenANodeIsExpanded) {
    model.load(rowsOf({"0:Assurances", "1:Habitation", "2:Cave", "1:Auto", "0:Baux"}), false);
    EXPECT_EQ(shown(model), QStringList({"Assurances", "Baux"}));
    const QModelIndex top = model.index(0, 0);
    EXPECT_TRUE(model.hasChildren(top));
    EXPECT_TRUE(model.canFetchMore(top));
    model.fetchMore(top);
    EXPECT_EQ(shown(model), QStringList({"Assurances", " Habitation", " Auto", "Baux"}));

    // Finding a path hands over the ancestors on the way.
    const QModelIndex cave = model.find("Assurances/Habitation/Cave");
    ASSERT_TRUE(cave.isValid());
    EXPECT_EQ(TreeEditModel::idOf(cave), 12);
    EXPECT_EQ(cave.data(TreeEditModel::PathRole).toString(), "Assurances/Habitation/Cave");
    EXPECT_FALSE(model.find("Assurances/Cave").isValid());
    EXPECT_EQ(model.findId(14).data().toString(), "Baux");
    EXPECT_EQ(model.lastNode().data().toString(), "Baux");
}

TEST_F(TreeEditModelTest, EditsFollowTheEditorsWrites) {
    model.load(rowsOf({"0:A", "1:A1", "1:A2", "0:B"}), false);
    const QModelIndex a = model.index(0, 0);
    const QModelIndex added = model.append(a, 50, "A3", {});
    EXPECT_EQ(added.data(TreeEditModel::PathRole).toString(), "A/A3");
    model.append({}, 51, "C", {});
    model.retitle(model.findId(11), "Premier", {});
    model.moveBefore(model.findId(12), model.findId(11));
    model.moveBefore(model.findId(13), model.findId(10));
    model.remove(model.findId(51));
    EXPECT_EQ(shown(model), QStringList({"B", "A", " A2", " Premier", " A3"}));
    // A drop on itself or just after is no move.
    model.moveBefore(model.findId(12), model.findId(12));
    EXPECT_EQ(shown(model).at(2), " A2");
}

TEST_F(TreeEditModelTest, LocationsShowTheirOwnIconsOrTheCommonOne) {
    QList<TreeNodeRow> rows = rowsOf({"0:Localisations", "1:Siège", "1:Dépôt"});
    rows[1].image = png(Qt::red);
    rows[2].image = "not a picture";
    model.load(rows, true);
    model.fetchMore(model.index(0, 0));
    EXPECT_EQ(colourOf(model.findId(11).data(Qt::DecorationRole)), QColor(Qt::red).rgb());
    EXPECT_FALSE(model.findId(12).data(Qt::DecorationRole).value<QIcon>().isNull());

    // The selection dialog's rows: the top left out, the others one level up.
    model.load(contracts::LocationRowsBelowTop(rowsOf({"0:Localisations", "1:Siège", "2:Bureau", "0:Autre"})),
               true);
    model.fetchMore(model.index(0, 0));
    EXPECT_EQ(shown(model), QStringList({"Siège", " Bureau"}));
}
