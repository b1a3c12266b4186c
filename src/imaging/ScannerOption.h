#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace imaging {

// One setting of a scanner as the device describes it (resolution, mode, scan area...), with its value
// when it was last read. Only single values are listed: groups, buttons and arrays are not.
struct ScannerOption {
    enum class Kind { Bool, Int, Fixed, Text };
    int index = 0; // the device's number for it
    QString name;  // the device's key, "resolution"
    QString title; // what the user reads, "Scan resolution"
    QString description;
    QString unit; // "dpi", "mm", "%", "µs" or empty
    Kind kind = Kind::Text;
    QVariant value;      // bool, int, double or QString by kind
    QStringList choices; // the values allowed, as text, when the device gives a list
    bool hasRange = false;
    double minimum = 0;
    double maximum = 0;
    bool active = true;   // the device uses it with the other settings as they are
    bool settable = true; // the program may change it
};

} // namespace imaging
