#pragma once

#include <QString>
#include <optional>

namespace publish {

// The program's answers to a report's variables (upper-case names): CURRENCYSYMBOL (the program's
// currency symbol), TITLE (always empty) and COPYRIGHT (the maker's line while "ShowCopyRight" is on,
// empty otherwise). Any other name is left to the engine.
std::optional<QString> ProgramReportVariable(const QString& upperName);

// The maker's line shown by COPYRIGHT.
QString CopyrightLine();

} // namespace publish
