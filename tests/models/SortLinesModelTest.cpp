/*
 * Checks the model that shows sort lines as checkable captions. Each tick is written into its
 * line. At most ten lines may be selected, and a tick past that limit is refused, left unchecked
 * and reported through tickRefused.
 */
#include "ModelChecker.h"

#include "models/SortLinesModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(SortLinesModelTest, TicksGoToTheLinesAndAnEleventhIsRefused) {
    QList<contracts::SortLine> lines;
    QStringList captions;
    // Twelve lines are built with the first ten already selected, so the limit is reached from the
    // start.
    for (int i = 0; i < 12; ++i) {
        lines.append({i < 10, QStringLiteral("#String%1").arg(i), QStringLiteral("CONTRACT.Misc%1").arg(i)});
        captions << QStringLiteral("Champ %1").arg(i);
    }
    models::SortLinesModel model(lines, captions);
    ModelChecker checker(&model);
    QSignalSpy refused(&model, &models::SortLinesModel::tickRefused);
    const QModelIndex eleventh = model.index(11);
    EXPECT_EQ(eleventh.data().toString(), "Champ 11");
    EXPECT_TRUE(model.flags(eleventh).testFlag(Qt::ItemIsUserCheckable));

    // On refusal setData returns false, the check state stays Unchecked, and tickRefused fires
    // once.
    EXPECT_FALSE(model.setData(eleventh, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(eleventh.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(refused.size(), 1);
    EXPECT_EQ(contracts::CountSelectedSortLines(model.lines()), 10);

    // Making room allows it.
    EXPECT_TRUE(model.setData(model.index(0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_TRUE(model.setData(eleventh, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(eleventh.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(model.lines()[0].selected);
    EXPECT_TRUE(model.lines()[11].selected);
    EXPECT_EQ(refused.size(), 1);
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
}

} // namespace
