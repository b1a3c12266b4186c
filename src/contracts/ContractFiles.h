#pragma once

#include "imaging/ImageStore.h"

#include <QImage>
#include <QString>

namespace db {
class TDataModule1;
}

// The files attached to a contract: each kept as a one-member cabinet archive "Files/File" + Id + ".f"
// beside the database, its name, type, size and icon in the CONTRACTFILE row.
namespace contracts {

// What the row of an attached file says about it.
struct FileFacts {
    QString fileName; // without its folder
    QString fileType; // the MIME database's name of its type, else "XYZ file" for the extension xyz
    QString fileSize; // "n Ko", n the bytes divided by 1000 and truncated (0 for a missing file)
    QImage icon;      // its type's icon drawn on white
};

QString FileSizeText(qint64 bytes);
QString FileTypeName(const QString& path);
// The icon of the file's type from the desktop's theme when there is one, else the program's generic
// file icon; 32 x 32 on white.
QImage FileTypeIcon(const QString& path);
FileFacts DescribeFile(const QString& path);

// Points the dataset of the attached files at the contract's files (none for the contract -1) and opens it.
void LoadFiles(db::TDataModule1& module, qint64 contractId);

// Attaches the file to the contract: its row, then its archive. When the archive cannot be written the row
// is removed again. Returns the new row's Id. Throws AppError (a missing file: "Fichier "name"
// introuvable.").
qint64 AttachFile(db::TDataModule1& module, int dossierId, qint64 contractId, const QString& path);

// The folder of the copies opened with the desktop: a folder of the user's own inside the temporary folder,
// so that replacing an older copy never deletes a file of the same name that someone keeps there.
QString OpenedCopiesFolder();

// Extracts the attached file into OpenedCopiesFolder under its own name, read-only, replacing an older
// copy, and returns its path. When the archive is missing the user is told and the result is empty.
QString ExtractFileCopy(db::TDataModule1& module, qint64 fileId);

// Extracts the attached file where the user chooses, asking before replacing a file. When the archive is
// missing the user is told.
void SaveFileAs(db::TDataModule1& module, qint64 fileId, const imaging::AskSavePath& askPath);

// Extracts the attached file to target, replacing it. Throws AppError, for a missing archive too.
void ExtractFileTo(db::TDataModule1& module, qint64 fileId, const QString& target);

// Asks for confirmation and deletes the attached file with its archive. True when it was deleted.
bool DeleteFile(db::TDataModule1& module, qint64 fileId);

} // namespace contracts
