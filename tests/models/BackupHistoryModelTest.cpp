/*
 * Checks that the backup history model mirrors the module's Backup dataset: it shows nothing until
 * the dataset opens, then one row per stored backup with four captioned columns, and nothing again
 * once the dataset closes. Qt's model tester reports no breach of the model contract throughout.
 */
#include "ModelChecker.h"
#include "contracts/ContractsFixture.h"

#include "db/Dataset.h"
#include "models/BackupHistoryModel.h"

namespace {

class BackupHistoryModelTest : public ContractsFixture {};

TEST_F(BackupHistoryModelTest, EachRunIsARowOfDateTimeDescriptionAndFile) {
    insert(QStringLiteral("INSERT INTO BACKUP (DateSav, TimeSav, Description, Path) VALUES "
                          "(#12/9/2026#, '17:05', 'Sauvagarde de la base de données', '/d/a.bkp')"));
    models::BackupHistoryModel model;
    ModelChecker checker(&model);
    model.setDataset(&module->Backup);
    EXPECT_EQ(model.rowCount(), 0);
    // The dataset is opened only after it is attached, so the row count must follow the open and
    // the close rather than being read once in setDataset.
    module->Backup.open();
    ASSERT_EQ(model.rowCount(), 1);
    QStringList headers, cells;
    for (int column = 0; column < model.columnCount(); ++column) {
        headers << model.headerData(column, Qt::Horizontal).toString();
        cells << model.index(0, column).data().toString();
    }
    EXPECT_EQ(headers, (QStringList{"Date", "Heure", "Description", "Fichier de sauvegarde"}));
    // The stored date must come back day first, and the other three fields must come back exactly
    // as inserted.
    EXPECT_EQ(cells, (QStringList{"09/12/2026", "17:05", "Sauvagarde de la base de données", "/d/a.bkp"}));
    module->Backup.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
}

} // namespace
