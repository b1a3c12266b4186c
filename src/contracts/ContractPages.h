#pragma once

#include "imaging/ImageStore.h"

#include <QImage>
#include <QList>
#include <QString>

namespace db {
class TDataModule1;
}

// The pages of a contract: pictures stored as "Images/Doc" + Id + ".jpg" beside the database, each with
// its title and its thumbnail in the CONTRACTIMG row.
namespace contracts {

inline constexpr int PageThumbnailSide = 165;

// A page as the list of the contract's pages shows it.
struct PageItem {
    qint64 id = -1;
    QString title;
    QImage thumbnail; // null when the row has none that can be read
};

// The pages of the contract in the order they were added; none for the contract -1.
QList<PageItem> LoadPages(db::TDataModule1& module, qint64 contractId);

// Adds a page to the contract: its row, then its picture shrunk and encoded, and its thumbnail. When the
// picture cannot be stored the row is removed again. Throws AppError.
PageItem AddPage(db::TDataModule1& module, int dossierId, qint64 contractId, const QImage& picture,
                 const QString& title);

// The page's stored picture; null when its file is missing. Throws AppError for a file that cannot be read.
QImage LoadPagePicture(const db::TDataModule1& module, qint64 pageId);
// The page's title as stored.
QString PageTitle(db::TDataModule1& module, qint64 pageId);

// Gives the page a new title and, when newPicture is not null, a new picture; a title alone rewrites no
// file. Throws AppError; the page is then as it was.
PageItem ChangePage(db::TDataModule1& module, qint64 pageId, const QString& title, const QImage& newPicture);

// Asks for confirmation and deletes the page with its picture. True when it was deleted.
bool DeletePage(db::TDataModule1& module, qint64 pageId);

// Copies the page's picture where the user chooses, the caption as the suggested name.
void SavePageAs(const db::TDataModule1& module, qint64 pageId, const QString& caption,
                const imaging::AskSavePath& askPath);

} // namespace contracts
