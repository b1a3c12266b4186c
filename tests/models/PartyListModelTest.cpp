/*
 * Checks the list of parties linked to a record. Each PartyRow is shown by name, with its link id,
 * capacity, phone and email under custom roles. Each row also gets a 30 by 30 icon, taken from the
 * stored thumbnail or from the default picture when the thumbnail is empty or cannot be read.
 * Clearing the model must leave no rows and no valid data.
 */
#include "ModelChecker.h"

#include "imaging/Bitmap.h"
#include "models/PartyListModel.h"

#include <gtest/gtest.h>

namespace {

contracts::PartyRow row(qint64 link, const QString& name, const QByteArray& thumbnail = {}) {
    return {
        link,     name, QStringLiteral("Locataire"), QStringLiteral("01 02"), name + QStringLiteral("@a.fr"),
        thumbnail};
}

TEST(PartyListModelTest, RowsShowTheirFieldsAndA30PixelIconFromTheThumbnailOrTheDefault) {
    models::PartyListModel model;
    ModelChecker checker(&model);
    QImage fallback(64, 64, QImage::Format_RGB32);
    fallback.fill(Qt::blue);
    model.setDefaultPicture(fallback);
    QImage thumbnail(150, 150, QImage::Format_RGB32);
    thumbnail.fill(Qt::red);

    model.setRows(
        {row(7, QStringLiteral("Martin"), imaging::BitmapToBmp(imaging::ToWorkingFormat(thumbnail))),
         row(9, QStringLiteral("Dupont")), row(11, QStringLiteral("Abîmé"), QByteArray("not a picture"))});
    ASSERT_EQ(model.rowCount(), 3);
    const QModelIndex first = model.index(0);
    EXPECT_EQ(first.data().toString(), "Martin");
    EXPECT_EQ(first.data(models::PartyListModel::LinkIdRole).toLongLong(), 7);
    EXPECT_EQ(first.data(models::PartyListModel::CapacityRole).toString(), "Locataire");
    EXPECT_EQ(first.data(models::PartyListModel::PhoneRole).toString(), "01 02");
    EXPECT_EQ(first.data(models::PartyListModel::EmailRole).toString(), "Martin@a.fr");

    const QImage icon = first.data(Qt::DecorationRole).value<QImage>();
    ASSERT_EQ(icon.size(), QSize(30, 30));
    // The 150-pixel red thumbnail comes out at 30 pixels, and the centre pixel at (15, 15) shows
    // which picture was used.
    EXPECT_EQ(QColor(icon.pixel(15, 15)), QColor(Qt::red));
    // Row 1 has no thumbnail and row 2 has bytes that are not an image, and both fall back to the
    // blue default picture.
    for (int r : {1, 2}) {
        const QImage other = model.index(r).data(Qt::DecorationRole).value<QImage>();
        ASSERT_EQ(other.size(), QSize(30, 30)) << r;
        EXPECT_EQ(QColor(other.pixel(15, 15)), QColor(Qt::blue)) << r;
    }

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.index(0).data().isValid());
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
}

} // namespace
