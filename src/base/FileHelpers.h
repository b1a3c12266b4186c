#pragma once

#include <QString>
#include <QStringList>

// Files and folders as the program names them: shipped files fetched into the data folder, listings in
// name order, names compared without regard to case, Windows paths recognised.
namespace base {

// Copies a file, creating the target's folder; the copy can be written to even when the source (a
// shipped file) is read-only.
bool CopyUserWritable(const QString& source, const QString& target);

// True for a path that only means something on Windows: a drive ("C:\...", "C:/...", "C:") or a
// network share ("\\server\share").
bool IsWindowsPath(const QString& path);

// A folder written in a settings file, with "\" or "/" separators: relative folders are taken below
// base; the result ends with "/".
QString FolderFromSetting(const QString& text, const QString& base);

// Copies a shipped file into DataDir when DataDir has none of that name (compared without regard to
// case), from the first of ProgramDir, ProgramDir + "Ressources/DB/", ProgramDir + "Maj/" that has it.
// True when DataDir holds the file afterwards.
bool FetchIfMissing(const QString& fileName);

// é è ê ë -> e, à â ä -> a, ù û ü -> u, ô ö -> o, î ï -> i, ç -> c (lower-case letters only).
QString RemoveAccents(const QString& text);

// The names of the files of a folder that match the mask ("*.maj", "Doc*.jpg"), compared without regard
// to case, in name order so that runs repeat.
QStringList ListFiles(const QString& folder, const QString& mask);

// Copies every file of the source folder that matches the mask into the target folder, overwriting
// files of the same name. Failures are skipped.
void CopyFolderFiles(const QString& sourceFolder, const QString& targetFolder, const QString& mask);

// Writes the text with each line (split at "\r", "\r\n" or "\n") followed by CR LF, in Windows-1252.
// Throws AppError when the file cannot be written.
void WriteTextFile(const QString& path, const QString& text);

// The path of the file of that name in the folder, the name compared without regard to case; empty when
// there is none.
QString FindFileIgnoringCase(const QString& folder, const QString& fileName);

} // namespace base
