#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class SqliteConnection;
class SqliteStatement;
} // namespace db

namespace publish {

// Told once per listed contract or party, so that a window can show how far a long list is.
using HtmlProgress = std::function<void(const QString& task, int position, int maximum)>;

// What one publication needs: where the data and pictures are, the settings the pages follow, and the
// pictures already exported during this publication (a party on several sheets is converted once).
struct HtmlJob {
    HtmlJob(db::SqliteConnection& connection, const QString& dataDir, const QString& databaseDir);

    db::SqliteConnection& connection;
    QString tempDir;   // DataDir + "Html/Temp/"
    QString imagesDir; // DatabaseDir + "Images/"
    bool showCopyRight = true;
    QString currencySymbol;
    HtmlProgress progress;
    // Picture page name (without ".jpg") -> whether its picture page was written.
    QHash<QString, bool> exportedPictures;
    // Dossier Id -> the captions of its twelve custom fields.
    QHash<int, QStringList> customLabels;
};

// A column of a statement's row as the pages show it (dates dd/mm/yyyy, NULL empty), escaped for markup.
QString HtmlValue(const db::SqliteStatement& row, int column);

// DataDir + "Html/Temp/".
QString HtmlTempDir(const QString& dataDir);

// Creates DataDir + "Html/" and its "Temp/" folder. Throws AppError when they cannot be created.
void PrepareHtmlFolder(const HtmlJob& job);
// Removes every "*.jpg", "*.bmp" and "*.htm" file of the folder (no other file, no sub-folder).
void EmptyHtmlFolder(const HtmlJob& job);

// Writes the bytes as the file of that name in the folder. The folder is scratch space rebuilt by every
// publication: the file is written in place, without the flush to disk of a safe save, which would cost a
// list of many sheets minutes. Throws AppError when the file cannot be written.
void WriteHtmlFile(const HtmlJob& job, const QString& fileName, const QByteArray& bytes);
// Writes the lines, each ended by CR LF, in Windows-1252, as the file of that name in the folder. Throws
// AppError when the file cannot be written.
void WriteHtmlPage(const HtmlJob& job, const QString& fileName, const QStringList& lines);

// The three lines of a page that shows one picture in the middle of the window.
void WritePicturePage(const HtmlJob& job, const QString& fileName, const QString& title,
                      const QString& imageTag);

// Writes pagePrefix + id + ".jpg" from the thumbnail blob (a white 10 x 10 square when there is none) and,
// when the stored picture storedPrefix + id + ".jpg" exists, its full-size copy fullPrefix + id + ".jpg"
// (replaced when one is there) and the page pagePrefix + id + ".htm" showing it. True when that page was
// written: only then may a page link to it.
bool ExportPartyPicture(HtmlJob& job, const QByteArray& thumbnail, qint64 id, const QString& storedPrefix,
                        const QString& pagePrefix, const QString& fullPrefix, const QString& title);

// Copies the published pages out of the folder: every "*.jpg", every "*.htm" but "index.htm" into the
// target's folder, then "index.htm" as the target file (all overwriting). False when the folder holds no
// "index.htm" or a copy failed; what could be copied is.
bool SaveHtmlPages(const QString& tempDir, const QString& targetFile);

} // namespace publish
