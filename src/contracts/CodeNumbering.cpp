#include "contracts/CodeNumbering.h"

#include "base/Globals.h"
#include "base/IniFile.h"
#include "base/Settings.h"

#include <algorithm>

namespace contracts {

namespace {

const QString AutoCalc = QStringLiteral("AutoCalc");

QString counterKey() {
    return base::DossierKey(QStringLiteral("CodeCount"), base::globals().currentDossierId);
}

} // namespace

QString PadNumber(qint64 n, int width) {
    // A counter edited by hand may be negative: its sign stays in front of the zeros.
    if (n < 0)
        return QLatin1Char('-') + PadNumber(-n, width);
    return QString::number(n).rightJustified(std::clamp(width, 1, 8), QLatin1Char('0'));
}

int ReadCodeCounter() {
    if (base::globals().currentDossierId < 0)
        return 0;
    // Read from the file at each use: the counter must not go back when another copy wrote it.
    return base::IniFile(base::SettingsFilePath()).intValue(AutoCalc, counterKey(), 1);
}

void WriteCodeCounter(int counter) {
    if (base::globals().currentDossierId < 0)
        return;
    const QString path = base::SettingsFilePath();
    base::IniFile ini(path);
    ini.setInt(AutoCalc, counterKey(), counter);
    ini.save(path);
    base::settings().codeCount = counter;
}

QString NextContractCode() {
    const int counter = ReadCodeCounter() + 1;
    WriteCodeCounter(counter);
    const base::Settings& s = base::settings();
    return s.codePrefix + PadNumber(counter, s.formatCodeCount) + s.codeSufix;
}

} // namespace contracts
