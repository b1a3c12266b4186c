#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

// Scanning through SANE: each call opens the scanner library, does its work and closes it again, so that
// a scanner plugged in meanwhile is found next time.
namespace imaging {

class ScannerDevice;

// True when a scanner can be used: the library starts and lists at least one device, and a single device
// listed has a name.
bool IsTwainAvailable();

// The product names ("vendor model") of the scanners, in the order that the library lists them; empty
// when the library cannot start.
QStringList ListTwainSources();

struct ScanHooks {
    // Shows the device's settings to the user before the scan (only for a device that has any); false
    // when the user gives up, and then nothing is scanned.
    std::function<bool(ScannerDevice&)> editOptions;
    // See ScannerDevice::scan.
    std::function<void(qint64 done, qint64 total)> progress;
};

// Scans one page with the scanner whose product name (or SANE device name) is source, the first scanner
// when none matches. With showOptions, hooks.editOptions runs first. When the library cannot start or
// finds no scanner, the catalogue's message is shown and a null picture returned; a null picture too
// when the user or the device cancels. Throws AppError (in French) when the scanner fails.
QImage ScanImage(const QString& source, bool showOptions, const ScanHooks& hooks = {});

} // namespace imaging
