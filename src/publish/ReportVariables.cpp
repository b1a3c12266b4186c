/*
 * Answers the report variables the program supplies, matched exactly on the upper-case name. An
 * unknown name returns nullopt, so the caller can resolve it elsewhere.
 */
#include "publish/ReportVariables.h"

#include "base/Globals.h"
#include "base/Settings.h"
#include "contracts/RecordEditing.h"

namespace publish {

QString CopyrightLine() {
    return base::ProductName + QStringLiteral(" - ") + base::WebAddress;
}

std::optional<QString> ProgramReportVariable(const QString& upperName) {
    if (upperName == QLatin1String("CURRENCYSYMBOL"))
        return contracts::CurrencySymbol();
    if (upperName == QLatin1String("TITLE"))
        return QString();
    // The setting is read on every call, so a change applies to the next lookup.
    if (upperName == QLatin1String("COPYRIGHT"))
        return base::settings().showCopyRight ? CopyrightLine() : QString();
    return std::nullopt;
}

} // namespace publish
