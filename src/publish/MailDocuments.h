#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace db {
class TDataModule1;
}

namespace publish {

// A stored page or attached file made ready to go by mail: a copy in the user's folder of opened copies,
// described by its attachment entry, and the icon the mail dialog shows beside it.
struct MailDocument {
    QString entry;
    QImage icon;
};

// The page's title as a file name: the nine characters a file name may not hold become "_".
QString MailCopyName(const QString& caption);

// Copies the page's picture under its caption + ".jpg". When the picture is missing the user is told
// ("IMPOSSIBLE D'ENVOYER CE FICHIER !") and nothing is returned. Throws AppError when the copy fails.
std::optional<MailDocument> PreparePageMail(const db::TDataModule1& module, qint64 pageId,
                                            const QString& caption);

// Extracts the attached file under its own name, as PreparePageMail does for a page.
std::optional<MailDocument> PrepareFileMail(db::TDataModule1& module, qint64 fileId);

} // namespace publish
