/*
 * Derives the update script name, keeps the single Globals instance and normalises folder paths.
 */
#include "base/Globals.h"

namespace base {

QString UpdateScriptName() {
    // Version "1.34" loses its dot and gives "BD_134.maj".
    QString digits = ProductVersion;
    digits.remove(QLatin1Char('.'));
    return QStringLiteral("BD_") + digits + QStringLiteral(".maj");
}

Globals& globals() {
    static Globals instance;
    return instance;
}

QString withSlash(const QString& folder) {
    QString path = folder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace base
