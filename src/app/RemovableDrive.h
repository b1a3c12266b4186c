#pragma once

#include <QString>

namespace app {

// True when the program folder lies on a removable drive, so that a copy carried on a USB key keeps its
// data beside itself: a folder below /media or /run/media (where the desktop mounts such drives), or one
// whose disk the kernel marks removable (sysRoot + "/block/<disk>/removable" holds 1, the disk found
// from the folder's device number through sysRoot + "/dev/block/<major>:<minor>"). A folder of the
// system's own programs (/usr, /opt) or a build folder (it holds CMakeCache.txt) never counts.
bool IsOnRemovableDrive(const QString& programDir, const QString& sysRoot = QStringLiteral("/sys"));

} // namespace app
