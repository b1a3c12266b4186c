/*
 * Gathers the file helpers: copying with owner write permission, finding files by name without
 * regard to case, fetching shipped files into the data folder, folder-wide copies, accent
 * stripping and CR LF text output. FetchIfMissing reads its folders from globals(), so start-up
 * must have set programDir and dataDir before it runs. CopyFolderFiles builds on ListFiles and
 * CopyUserWritable.
 */
#include "base/FileHelpers.h"

#include "base/AppError.h"
#include "base/Globals.h"
#include "base/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace base {

bool CopyUserWritable(const QString& source, const QString& target) {
    // The result of mkpath is not checked; a folder that cannot be made shows up as QFile::copy
    // returning false.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy does not overwrite an existing target, so callers that replace a file remove it
    // first, as CopyFolderFiles does.
    if (!QFile::copy(source, target))
        return false;
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

bool IsWindowsPath(const QString& path) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:([\\\\/]|$)"));
    // Example: "C:" and "c:/x" match the drive pattern and "\\server\share" matches the prefix,
    // but "C:x" matches neither.
    return drive.match(path).hasMatch() || path.startsWith(QStringLiteral("\\\\"));
}

QString FolderFromSetting(const QString& text, const QString& base) {
    QString folder = text.trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Example: "Etats\Rapports" below "/home/u/data/" becomes "/home/u/data/Etats/Rapports/";
    // cleanPath also folds ".." parts.
    if (QDir::isRelativePath(folder))
        folder = withSlash(base) + folder;
    return withSlash(QDir::cleanPath(folder));
}

bool FetchIfMissing(const QString& fileName) {
    const Globals& g = globals();
    if (!FindFileIgnoringCase(g.dataDir, fileName).isEmpty())
        return true;
    // The order is the search order: the first folder that holds the name supplies the copy.
    const QString origins[] = {g.programDir, g.programDir + QStringLiteral("Ressources/DB/"),
                               g.programDir + QStringLiteral("Maj/")};
    for (const QString& origin : origins) {
        const QString source = FindFileIgnoringCase(origin, fileName);
        // The target takes the spelling asked for, even when the source found differs in case.
        if (!source.isEmpty())
            return CopyUserWritable(source, g.dataDir + fileName);
    }
    return false;
}

QString RemoveAccents(const QString& text) {
    static const struct {
        const char16_t* letters;
        char16_t plain;
    } table[] = {{u"éèêë", u'e'}, {u"àâä", u'a'}, {u"ùûü", u'u'}, {u"ôö", u'o'}, {u"îï", u'i'}, {u"ç", u'c'}};
    QString result = text;
    for (QChar& ch : result)
        for (const auto& row : table)
            if (QStringView(row.letters).contains(ch))
                ch = QChar(row.plain);
    return result;
}

QStringList ListFiles(const QString& folder, const QString& mask) {
    QDir dir(folder);
    // Without QDir::CaseSensitive the mask matches names regardless of case; IgnoreCase applies to
    // the sort.
    return dir.entryList({mask}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

void CopyFolderFiles(const QString& sourceFolder, const QString& targetFolder, const QString& mask) {
    const QString source = withSlash(sourceFolder);
    const QString target = withSlash(targetFolder);
    for (const QString& name : ListFiles(source, mask)) {
        const QFileInfo from(source + name);
        const QFileInfo to(target + name);
        // Removing the target first would lose the file copied onto itself.
        if (to.exists() && to.canonicalFilePath() == from.canonicalFilePath())
            continue;
        // The old file is removed because QFile::copy will not overwrite it; failures of both
        // calls are ignored.
        QFile::remove(to.filePath());
        CopyUserWritable(from.filePath(), to.filePath());
    }
}

void WriteTextFile(const QString& path, const QString& text) {
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A trailing line break leaves an empty last piece, and dropping it keeps "a\n" from becoming
    // "a\r\n\r\n".
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString content;
    for (const QString& line : lines)
        content += line + QStringLiteral("\r\n");
    win1252::writeTextFile(path, content);
}

QString FindFileIgnoringCase(const QString& folder, const QString& fileName) {
    const QString base = withSlash(folder);
    if (base.isEmpty() || fileName.isEmpty())
        return QString();
    // An exact match is tried before listing the folder; among names that differ only in case, the
    // first in name order wins.
    if (QFileInfo(base + fileName).isFile())
        return base + fileName;
    const QStringList names = QDir(base).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names)
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return base + name;
    return QString();
}

} // namespace base
