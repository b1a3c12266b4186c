/*
 * Carries one HTML publication from start to finish. HtmlJob gathers the paths, the settings and a
 * picture cache once. The free functions then write pages and pictures into its temp folder. Pages
 * are lists of lines: WriteHtmlPage joins them with CR LF and turns them into Windows-1252 bytes,
 * and WriteHtmlFile stores those bytes. ExportPartyPicture writes a thumbnail for each party and,
 * when the stored picture is found, a copy of it and a page that shows it; each key is remembered
 * in exportedPictures. SaveHtmlPages is the last step: it copies the folder's pictures and pages
 * beside the target file, and index.htm as the target itself.
 */
#include "publish/HtmlJob.h"

#include "base/AppError.h"
#include "base/FileHelpers.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "base/Win1252.h"
#include "contracts/RecordEditing.h"
#include "db/Field.h"
#include "db/engine/SqliteStatement.h"
#include "imaging/Bitmap.h"
#include "imaging/JpegIO.h"
#include "publish/HtmlMarkup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace publish {

QString HtmlValue(const db::SqliteStatement& row, int column) {
    // The column's declared SQL type chooses the field kind, which decides both how the stored
    // value is converted back and how it is displayed. The displayed text is escaped last, so the
    // result can go straight into markup.
    const db::FieldKind kind = db::fieldKindOfDeclaredType(row.columnDeclType(column));
    return HtmlEscape(db::displayText(kind, db::fromStored(kind, row.value(column))));
}

HtmlJob::HtmlJob(db::SqliteConnection& connection, const QString& dataDir, const QString& databaseDir)
    : connection(connection), tempDir(HtmlTempDir(dataDir)),
      imagesDir(base::withSlash(databaseDir) + QStringLiteral("Images/")),
      showCopyRight(base::settings().showCopyRight), currencySymbol(contracts::CurrencySymbol()) {}

QString HtmlTempDir(const QString& dataDir) {
    return base::withSlash(dataDir) + QStringLiteral("Html/Temp/");
}

void PrepareHtmlFolder(const HtmlJob& job) {
    // mkpath also creates any missing parent folders and succeeds when the folder already exists,
    // so calling this again before another list does no harm.
    if (!QDir().mkpath(job.tempDir))
        throw base::AppError(
            QStringLiteral("Impossible de créer le dossier des pages html « %1 ».").arg(job.tempDir));
}

void EmptyHtmlFolder(const HtmlJob& job) {
    // A file that cannot be removed is not reported; the loop simply goes on to the next name.
    for (const QString& mask : {QStringLiteral("*.jpg"), QStringLiteral("*.bmp"), QStringLiteral("*.htm")})
        for (const QString& name : base::ListFiles(job.tempDir, mask))
            QFile::remove(job.tempDir + name);
}

void WriteHtmlPage(const HtmlJob& job, const QString& fileName, const QStringList& lines) {
    QString text;
    qsizetype size = 0;
    // Each line counts two extra characters for its CR LF, so the reserve holds the whole page.
    // For example, the lines "<a>" and "b" reserve 3+2+1+2 = 8.
    for (const QString& line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    // Most of a page is ASCII: only the other characters go through the code page's table.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    // Each UTF-16 unit gives exactly one byte, which is why the array is sized to text.size().
    // Units 0x00–0x7F and 0xA0–0xFF have the same code in Windows-1252 and are cast directly. Any
    // other unit, such as U+20AC, is encoded through the table and only its first byte is kept.
    for (const QChar ch : std::as_const(text)) {
        const char16_t u = ch.unicode();
        *out++ = u < 0x80 || (u >= 0xA0 && u <= 0xFF) ? static_cast<char>(u)
                                                      : base::win1252::encode(QString(ch)).at(0);
    }
    WriteHtmlFile(job, fileName, bytes);
}

void WriteHtmlFile(const HtmlJob& job, const QString& fileName, const QByteArray& bytes) {
    const QString path = job.tempDir + fileName;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw base::AppError(
            QStringLiteral("Impossible d'écrire le fichier « %1 » : %2").arg(path, file.errorString()));
}

void WritePicturePage(const HtmlJob& job, const QString& fileName, const QString& title,
                      const QString& imageTag) {
    WriteHtmlPage(
        job, fileName,
        {QStringLiteral("<html><head>") + CharsetMeta() + QStringLiteral("<title>") + HtmlEscape(title) +
             QStringLiteral("</title></head><body topmargin=\"0\" leftmargin=\"0\"><table border=\"0\" "
                            "width=\"100%\" height=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td "
                            "width=\"100%\" valign=\"middle\" align=\"center\" height=\"100%\">"),
         imageTag, QStringLiteral("</td></tr></table></body></html>")});
}

namespace {

// Replaces the file by a copy of the source; false when it cannot. A plain copy: QFile::copy makes each
// copy safe on disk before it appears, which a list of thousands of pages would wait minutes for.
bool replaceByCopy(const QString& source, const QString& target) {
    QFile from(source);
    // The source is opened before the target is removed, so a source that cannot be read leaves
    // the old target untouched.
    if (!from.open(QIODevice::ReadOnly))
        return false;
    QFile::remove(target);
    QFile to(target);
    if (!to.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block;
    // Copies in 1 MiB blocks until a read returns nothing. A short write returns false at once.
    while (!(block = from.read(1 << 20)).isEmpty())
        if (to.write(block) != block.size())
            return false;
    // An empty read also ends the loop when reading fails, so the source's error state is checked
    // before success is reported.
    return from.error() == QFileDevice::NoError && to.flush();
}

} // namespace

bool ExportPartyPicture(HtmlJob& job, const QByteArray& thumbnail, qint64 id, const QString& storedPrefix,
                        const QString& pagePrefix, const QString& fullPrefix, const QString& title) {
    const QString number = QString::number(id);
    // With pagePrefix "people_img", fullPrefix "peoplefullsize" and id 42, the key is
    // "people_img42". The files written are then people_img42.jpg, people_img42.htm and
    // peoplefullsize42.jpg.
    const QString key = pagePrefix + number;
    // A key that was already exported returns its earlier result and writes no file again.
    if (const auto done = job.exportedPictures.constFind(key); done != job.exportedPictures.constEnd())
        return done.value();

    QImage bitmap = thumbnail.isEmpty() ? QImage() : QImage::fromData(thumbnail);
    bool pageWritten = false;
    // When there is no thumbnail, or it cannot be decoded, a white square is written and no
    // picture page is made, even if a stored picture exists.
    if (bitmap.isNull()) {
        bitmap = imaging::WhiteBitmap(10, 10);
    } else {
        bitmap = imaging::ToWorkingFormat(bitmap);
        // The stored file is looked up without regard to case; the result is empty when there is
        // no such file.
        const QString stored = base::FindFileIgnoringCase(job.imagesDir, storedPrefix + number + ".jpg");
        const QString fullName = fullPrefix + number + QStringLiteral(".jpg");
        // A changed photo must not keep the copy of the old one: the copy is always made anew.
        if (!stored.isEmpty() && replaceByCopy(stored, job.tempDir + fullName)) {
            WritePicturePage(job, key + QStringLiteral(".htm"), title,
                             QStringLiteral("<img border=\"1\" src=\"") + fullName + QStringLiteral("\">"));
            pageWritten = true;
        }
    }
    // The thumbnail is written in every case, at quality 100, so the list's img tag always finds a
    // file.
    WriteHtmlFile(job, key + QStringLiteral(".jpg"), imaging::EncodeJpeg(bitmap, 100));
    job.exportedPictures.insert(key, pageWritten);
    return pageWritten;
}

bool SaveHtmlPages(const QString& tempDir, const QString& targetFile) {
    const QString folder = base::withSlash(tempDir);
    const QString index = folder + QStringLiteral("index.htm");
    // Without index.htm there is no publication, so nothing is copied.
    if (!QFileInfo::exists(index))
        return false;
    const QString targetFolder = base::withSlash(QFileInfo(targetFile).absolutePath());
    bool complete = true;
    QStringList names = base::ListFiles(folder, QStringLiteral("*.jpg"));
    for (const QString& name : base::ListFiles(folder, QStringLiteral("*.htm")))
        if (name.compare(QLatin1String("index.htm"), Qt::CaseInsensitive) != 0)
            names << name;
    // Saved into the folder itself, the pictures and pages are already there (and must not be emptied).
    if (QFileInfo(targetFolder).canonicalFilePath() != QFileInfo(folder).canonicalFilePath())
        for (const QString& name : names)
            complete = replaceByCopy(folder + name, targetFolder + name) && complete;
    // QFileInfo equality compares the two paths, so saving onto the temp index itself skips the
    // copy.
    if (QFileInfo(targetFile) != QFileInfo(index))
        complete = replaceByCopy(index, targetFile) && complete;
    return complete;
}

} // namespace publish
