/*
 * Checks IsOnRemovableDrive against a fake sysfs tree built in a temporary folder, and against
 * bare paths. The first test stats the program folder and links dev/block/<major>:<minor> to a
 * disk or partition directory that holds a removable flag. It expects the answer to follow that
 * flag, unless the folder holds a CMake cache. The second test gives an empty sysfs folder, so
 * only the path decides.
 */
#include "app/RemovableDrive.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using app::IsOnRemovableDrive;
using testsupport::TempFolder;
using testsupport::writeFile;

namespace {

// What the kernel would say of the disk that holds the program folder.
enum class Disk { Unknown, Partition, WholeDisk };

struct RemovableCase {
    const char* name;
    Disk disk;
    const char* removable; // content of the disk's "removable" file
    // When true, an empty CMakeCache.txt is put in the program folder, and the expected answer is
    // false even on a removable disk.
    bool buildFolder;
    bool expected;
};

// Lays out sysRoot as sysfs does: dev/block/<major>:<minor> is a relative link into devices/.
void fakeSysfs(const QString& sysRoot, const QString& folder, Disk disk, const QByteArray& removable) {
    // Unknown makes no dev/block link, so a lookup by the folder's device number finds nothing.
    if (disk == Disk::Unknown)
        return;
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    const QString diskDir = sysRoot + QStringLiteral("devices/pci0000:00/usb1/1-1/block/sdb");
    writeFile(diskDir + QStringLiteral("/removable"), removable);
    // From sysRoot/dev/block, going two levels up leads back to sysRoot, as relative links in real
    // sysfs do.
    QString target = QStringLiteral("../../devices/pci0000:00/usb1/1-1/block/sdb");
    // A partition's directory sits inside its disk's directory and has no removable file of its
    // own, so the partition case passes only if the flag is read from the parent disk.
    if (disk == Disk::Partition) {
        writeFile(diskDir + QStringLiteral("/sdb1/partition"), "1\n");
        target += QStringLiteral("/sdb1");
    }
    QDir().mkpath(sysRoot + QStringLiteral("dev/block"));
    const QString link =
        sysRoot + QStringLiteral("dev/block/%1:%2").arg(major(info.st_dev)).arg(minor(info.st_dev));
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
}

} // namespace

TEST(RemovableDrive, TheDiskOfTheProgramFolderSaysWhetherItIsRemovable) {
    const RemovableCase cases[] = {
        {"partition of a removable disk", Disk::Partition, "1\n", false, true},
        {"whole removable disk", Disk::WholeDisk, "1\n", false, true},
        {"fixed disk", Disk::Partition, "0\n", false, false},
        {"no block device (tmpfs, network)", Disk::Unknown, "", false, false},
        {"build folder on a removable disk", Disk::Partition, "1\n", true, false},
    };
    for (const RemovableCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const QString program = temp.file(QStringLiteral("Contrats/"));
        QDir().mkpath(program);
        if (c.buildFolder)
            writeFile(program + QStringLiteral("CMakeCache.txt"), "");
        // fakeSysfs appends paths to its root directly, which is why the root ends in a slash; the
        // drive check gets the same folder without one.
        fakeSysfs(temp.file(QStringLiteral("sys/")), program, c.disk, c.removable);
        EXPECT_EQ(IsOnRemovableDrive(program, temp.file(QStringLiteral("sys"))), c.expected);
    }
}

TEST(RemovableDrive, FoldersWhereTheDesktopMountsDrivesAreRemovableAndSystemFoldersNever) {
    TempFolder emptySys;
    // /mediatheque shows that mount folders must match whole path parts, and /media alone is not a
    // drive.
    const struct {
        const char* path;
        bool expected;
    } cases[] = {
        {"/media/jean/CLE USB/Contrats/", true}, {"/run/media/jean/CLE/Contrats", true},
        {"/mediatheque/Contrats/", false},       {"/media", false},
        {"/usr/share/contrats/", false},         {"/opt/contrats/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOnRemovableDrive(QString::fromUtf8(c.path), emptySys.path()), c.expected) << c.path;
}
