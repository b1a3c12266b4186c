/*
 * Handles a contract's pages through the shared ContractImg dataset: each operation re-points it
 * with a WHERE line, opens it, works on the rows and closes it again. AddPage posts the row first,
 * then hands the picture to the image store as a temporary BMP file, which writes the page's
 * picture file and fills the thumbnail column; a failure removes the row again. ChangePage stores
 * the new picture before the title, so a failed store leaves the row unchanged. PageItem values
 * are built from the row's key, title and thumbnail bytes after each change.
 */
#include "contracts/ContractPages.h"

#include "base/AppError.h"
#include "base/UserDialogs.h"
#include "db/TDataModule1.h"
#include "imaging/Bitmap.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace contracts {

namespace {

// Column that holds the thumbnail as BMP bytes: written by the image store and decoded by
// currentItem.
const QString ThumbnailColumn = QStringLiteral("IMGMINI");

// The dataset of the pages pointed at the rows of the WHERE line, open.
db::Dataset& pointedAt(db::TDataModule1& module, const QString& where) {
    db::Dataset& rows = module.ContractImg;
    // Closed before the WHERE line changes so that reopening runs the new filter.
    rows.close();
    rows.replaceSqlLine(QStringLiteral("WHERE"), where);
    rows.open();
    return rows;
}

db::Dataset& pageRow(db::TDataModule1& module, qint64 pageId) {
    db::Dataset& rows = pointedAt(module, QStringLiteral("WHERE Id=%1").arg(pageId));
    // The dataset is closed before the throw, so callers never find it open on an empty result.
    if (db::IsDatasetEmpty(rows)) {
        rows.close();
        throw base::AppError(QStringLiteral("Cette image n'existe plus : elle a sans doute été supprimée "
                                            "depuis un autre poste."));
    }
    return rows;
}

PageItem currentItem(const db::Dataset& rows) {
    // A thumbnail column that is empty or not valid BMP data gives a null QImage.
    return {rows.currentKey(), rows.text(QStringLiteral("Title")),
            QImage::fromData(rows.value(ThumbnailColumn).toByteArray(), "BMP")};
}

// The picture goes to the store step as a bitmap file of its own, outside the shared database folder so
// that two copies of the program never exchange their pages.
void storePicture(db::TDataModule1& module, const QImage& picture) {
    db::Dataset& rows = module.ContractImg;
    // QTemporaryFile replaces the XXXXXX with a unique text, and the file is deleted when bitmap
    // is destroyed, after the store step has read it.
    QTemporaryFile bitmap(QDir::tempPath() + QStringLiteral("/contrats-page-XXXXXX.bmp"));
    const QByteArray bytes = imaging::BitmapToBmp(imaging::ToWorkingFormat(picture));
    // A short write or a failed flush counts as a failure, like a file that cannot be created.
    if (!bitmap.open() || bitmap.write(bytes) != bytes.size() || !bitmap.flush())
        throw base::AppError(QStringLiteral("Impossible d'écrire l'image dans le dossier temporaire « %1 ».")
                                 .arg(QDir::toNativeSeparators(QDir::tempPath())));
    bitmap.close();
    // The destination comes from the current row's key, so the page's row must be current: the
    // newly posted row in AddPage, the located one in ChangePage.
    imaging::StoreImageAndThumbnail(rows, ThumbnailColumn, module.pageImagePath(rows.currentKey()),
                                    bitmap.fileName(), PageThumbnailSide, PageThumbnailSide);
}

} // namespace

QList<PageItem> LoadPages(db::TDataModule1& module, qint64 contractId) {
    db::Dataset& rows = pointedAt(module, QStringLiteral("WHERE ContractImg.Id_Ref=%1").arg(contractId));
    QList<PageItem> pages;
    // Pages come in the order the dataset returns its rows; the dataset is closed once they are
    // read.
    for (rows.first(); !rows.eof(); rows.next())
        pages << currentItem(rows);
    rows.close();
    return pages;
}

PageItem AddPage(db::TDataModule1& module, int dossierId, qint64 contractId, const QImage& picture,
                 const QString& title) {
    // A null picture is refused before any row exists.
    if (picture.isNull())
        throw base::AppError(QStringLiteral("Aucune image n'a été choisie."));
    db::Dataset& rows = pointedAt(module, QStringLiteral("WHERE ContractImg.Id_Ref=%1").arg(contractId));
    rows.append();
    rows.setValue(QStringLiteral("Id_File"), dossierId);
    rows.setValue(QStringLiteral("Id_Ref"), contractId);
    rows.setValue(QStringLiteral("Title"), title);
    rows.post();
    const qint64 id = rows.currentKey();
    try {
        storePicture(module, picture);
    } catch (...) {
        // A page without its picture is not kept: the row goes, and with it what was written.
        try {
            // cancel ends any edit the store step left open, so the row can be located and
            // removed.
            rows.cancel();
            if (rows.locateKey(id))
                rows.remove();
        } catch (const base::AppError&) {
            // The store's own error is the one the user needs to read.
        }
        rows.close();
        throw;
    }
    // Read after the store step, so the item carries the thumbnail that was just written.
    const PageItem item = currentItem(rows);
    rows.close();
    return item;
}

QImage LoadPagePicture(const db::TDataModule1& module, qint64 pageId) {
    const QString file = module.pageImagePath(pageId);
    // A missing path or a folder gives a null image without reading anything.
    return QFileInfo(file).isFile() ? imaging::LoadPicture(file) : QImage();
}

QString PageTitle(db::TDataModule1& module, qint64 pageId) {
    db::Dataset& rows = pageRow(module, pageId);
    const QString title = rows.text(QStringLiteral("Title"));
    rows.close();
    return title;
}

PageItem ChangePage(db::TDataModule1& module, qint64 pageId, const QString& title, const QImage& newPicture) {
    db::Dataset& rows = pageRow(module, pageId);
    try {
        // The picture first: when it cannot be stored, the title stays as it was too.
        if (!newPicture.isNull())
            storePicture(module, newPicture);
        // The title is edited only once the picture is in place.
        rows.edit();
        rows.setValue(QStringLiteral("Title"), title);
        rows.post();
    } catch (...) {
        // Drops the unposted title edit; a picture already stored by then is not undone here.
        rows.cancel();
        rows.close();
        throw;
    }
    const PageItem item = currentItem(rows);
    rows.close();
    return item;
}

bool DeletePage(db::TDataModule1& module, qint64 pageId) {
    if (!base::dialogs().confirm(QStringLiteral("Confirmez-vous la suppression de cette image ?")))
        return false;
    db::Dataset& rows = pointedAt(module, QStringLiteral("WHERE Id=%1").arg(pageId));
    // A page already gone removes nothing, yet the result is still true.
    if (!db::IsDatasetEmpty(rows))
        rows.remove();
    rows.close();
    return true;
}

void SavePageAs(const db::TDataModule1& module, qint64 pageId, const QString& caption,
                const imaging::AskSavePath& askPath) {
    // The path is taken from the Id alone; the page's row is not read.
    imaging::SaveImageCopyAs(module.pageImagePath(pageId), caption, askPath);
}

} // namespace contracts
