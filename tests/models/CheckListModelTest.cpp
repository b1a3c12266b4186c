/*
 * Checks the list model of checkable captions: each caption becomes one user-checkable row and
 * every row starts unticked. Rows are ticked one at a time through the check-state role, or all
 * together with setAllChecked, and isChecked reads the result back.
 */
#include "ModelChecker.h"

#include "models/CheckListModel.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckListModelTest, LinesStartUntickedAndTickOneByOneOrAllAtOnce) {
    models::CheckListModel model(
        {QStringLiteral("Images"), QStringLiteral("Fichiers"), QStringLiteral("Personnes")});
    ModelChecker checker(&model);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1).data().toString(), "Fichiers");
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(model.index(row).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model.flags(model.index(0)).testFlag(Qt::ItemIsUserCheckable));

    EXPECT_TRUE(model.setData(model.index(2), Qt::Checked, Qt::CheckStateRole));
    // Only the tick can be changed: an edit of the caption is refused, so the text stays as given
    // to the constructor.
    EXPECT_FALSE(model.setData(model.index(0), QStringLiteral("x"), Qt::EditRole));
    EXPECT_EQ(QList<bool>({model.isChecked(0), model.isChecked(1), model.isChecked(2)}),
              QList<bool>({false, false, true}));
    model.setAllChecked(true);
    EXPECT_TRUE(model.isChecked(0) && model.isChecked(1) && model.isChecked(2));
    model.setAllChecked(false);
    EXPECT_FALSE(model.isChecked(0) || model.isChecked(1) || model.isChecked(2));
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
}

} // namespace
