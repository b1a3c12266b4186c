/*
 * Tests two list models, each watched by a ModelChecker whose problems list must be empty at the
 * end. The page list shows titles, thumbnails and ids as pages are set, added, updated and
 * removed. The attached-files model is bound to the module's file dataset and follows it as files
 * are loaded, attached and deleted. A scripted dialog answers the delete confirmation.
 */
#include "ModelChecker.h"
#include "contracts/ContractsFixture.h"

#include "base/UserDialogs.h"
#include "contracts/ContractFiles.h"
#include "contracts/ContractPages.h"
#include "contracts/Dossiers.h"
#include "models/AttachedFilesModel.h"
#include "models/PageListModel.h"

#include <QImage>

namespace {

// Thumbnails are filled with one colour, so any pixel, such as (80,80), shows it.
contracts::PageItem page(qint64 id, const QString& title, QColor colour) {
    QImage thumbnail(165, 165, QImage::Format_RGB32);
    thumbnail.fill(colour);
    return {id, title, thumbnail};
}

TEST(PageListModel, ShowsTitlesThumbnailsAndIdsThroughEveryChange) {
    models::PageListModel model;
    ModelChecker checker(&model);
    // The third page has a null image, which the model reports as no decoration at all.
    model.setPages({page(4, "Recto", Qt::red), page(9, "Verso", Qt::blue), {12, "Sans vignette", {}}});
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1).data().toString(), QStringLiteral("Verso"));
    EXPECT_EQ(model.index(1).data(models::PageListModel::IdRole).toLongLong(), 9);
    EXPECT_EQ(model.index(0).data(Qt::DecorationRole).value<QImage>().pixelColor(80, 80), QColor(Qt::red));
    EXPECT_FALSE(model.index(2).data(Qt::DecorationRole).isValid());

    model.addPage(page(15, "Annexe", Qt::green));
    model.updatePage(page(9, "Verso signé", Qt::yellow));
    // Updating or removing an id that is not listed (99) changes nothing.
    model.updatePage(page(99, "Inconnue", Qt::black));
    model.removePage(4);
    model.removePage(99);
    QStringList titles;
    for (int row = 0; row < model.rowCount(); ++row)
        titles << model.index(row).data().toString();
    EXPECT_EQ(titles, (QStringList{"Verso signé", "Sans vignette", "Annexe"}));
    // pageId past the last row gives -1.
    EXPECT_EQ(model.pageId(2), 15);
    EXPECT_EQ(model.pageId(3), -1);
    EXPECT_EQ(model.rowOfPage(12), 1);
    model.setPages({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
}

class AttachedFilesModelTest : public ContractsFixture {};

// A 2500-byte file gives a worked size: 2500/1024 is about 2.4, shown as '2 Ko'. The type column
// is built from the extension.
TEST_F(AttachedFilesModelTest, ShowsTheContractsFilesWithTheirIconShrunkAndFollowsAttachments) {
    base::ScriptedDialogs dialogs;
    base::setDialogs(&dialogs);
    const int dossier = contracts::AddDossier(*module, QStringLiteral("Fichiers"), QString());
    const qint64 contract =
        insert(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title) VALUES (%1, 'Bail')").arg(dossier));
    testsupport::writeFile(folder.file("notes.xyz"), QByteArray(2500, 'n'));

    models::AttachedFilesModel model;
    ModelChecker checker(&model);
    // The model is bound to the dataset before loading, so LoadFiles, AttachFile and DeleteFile
    // show through it without the model being set again.
    model.setDataset(&module->ContractFile);
    contracts::LoadFiles(*module, contract);
    EXPECT_EQ(model.rowCount(), 0);
    const qint64 id = contracts::AttachFile(*module, dossier, contract, folder.file("notes.xyz"));
    ASSERT_EQ(model.rowCount(), 1);
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{" ", "Nom", "Type", "Taille"}));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("notes.xyz"));
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("XYZ file"));
    EXPECT_EQ(model.index(0, 3).data().toString(), QStringLiteral("2 Ko"));
    // The file's icon is shrunk to 14x14.
    EXPECT_EQ(model.index(0, 0).data(Qt::DecorationRole).value<QImage>().size(), QSize(14, 14));

    // DeleteFile asks for confirmation; the queued yes lets it go ahead, and the row disappears.
    dialogs.queueAnswer(true);
    contracts::DeleteFile(*module, id);
    EXPECT_EQ(model.rowCount(), 0);
    // Loading contract -1 gives no rows.
    contracts::LoadFiles(*module, -1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
    base::setDialogs(nullptr);
}

} // namespace
