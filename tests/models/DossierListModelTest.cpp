/*
 * Checks the list model of dossiers: setDossiers gives one row per entry, captioned with its name
 * and carrying its id under IdRole. Rows have no decoration until setIcon supplies one icon, which
 * every row then uses.
 */
#include "ModelChecker.h"

#include "models/DossierListModel.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace {

TEST(DossierListModelTest, EachDossierIsALineCaptionedWithItsNameAndCarryingItsId) {
    models::DossierListModel model;
    ModelChecker checker(&model);
    EXPECT_EQ(model.rowCount(), 0);
    model.setDossiers({{7, QStringLiteral("Bureau"), false}, {3, QStringLiteral("Maison"), true}});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1).data().toString(), "Maison");
    EXPECT_EQ(model.index(1).data(models::DossierListModel::IdRole).toInt(), 3);
    EXPECT_FALSE(model.index(0).data(Qt::DecorationRole).isValid());
    QPixmap folder(16, 16);
    folder.fill(Qt::yellow);
    // The pixmap is filled only so that the icon is not null; the test checks just that a
    // decoration now exists.
    model.setIcon(QIcon(folder));
    EXPECT_TRUE(model.index(0).data(Qt::DecorationRole).isValid());
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
}

} // namespace
