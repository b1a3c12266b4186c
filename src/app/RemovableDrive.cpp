#include "app/RemovableDrive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace app {

namespace {

bool startsWithFolder(const QString& path, const QString& folder) {
    return path.startsWith(folder + QLatin1Char('/'));
}

// The sysfs folder of the disk that holds the path; empty when the path lies on no block device
// (tmpfs, network and fuse file systems have none).
QString diskOf(const QString& path, const QString& sysRoot) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    const QString device =
        QStringLiteral("%1/dev/block/%2:%3").arg(sysRoot).arg(major(info.st_dev)).arg(minor(info.st_dev));
    QString folder = QFileInfo(device).canonicalFilePath();
    if (folder.isEmpty())
        return QString();
    // A partition sits below its disk, which alone says whether it is removable.
    if (QFileInfo::exists(folder + QStringLiteral("/partition")))
        folder = QFileInfo(folder).path();
    return folder;
}

} // namespace

bool IsOnRemovableDrive(const QString& programDir, const QString& sysRoot) {
    const QString path = QDir::cleanPath(programDir);
    for (const char* system : {"/usr", "/opt"})
        if (startsWithFolder(path, QLatin1String(system)))
            return false;
    // The build folder runs the program too: a user's data never goes there.
    if (QFileInfo::exists(path + QStringLiteral("/CMakeCache.txt")))
        return false;
    if (startsWithFolder(path, QStringLiteral("/media")) ||
        startsWithFolder(path, QStringLiteral("/run/media")))
        return true;
    const QString disk = diskOf(path, sysRoot);
    if (disk.isEmpty())
        return false;
    QFile removable(disk + QStringLiteral("/removable"));
    return removable.open(QIODevice::ReadOnly) && removable.readAll().trimmed() == "1";
}

} // namespace app
