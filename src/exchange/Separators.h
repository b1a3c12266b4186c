#pragma once

#include <QString>
#include <QStringList>

namespace exchange {

// The five separator choices of the export and the import, in list order.
enum class SeparatorChoice { Tab, Semicolon, Comma, Space, Other };

inline constexpr int MaxSeparatorLength = 10;

// The captions of the choices, from the catalogue section of the window ("ExportFile" or "ImportFile").
QStringList SeparatorCaptions(const QString& section);

// The separator of a choice; for Other, the typed text (at most 10 characters kept).
QString SeparatorOf(SeparatorChoice choice, const QString& typed = QString());

// The separator an option of the command-line tool names: "tab" or "\t" for the tabulation, else the text
// itself (1 to 10 characters). Empty when the text cannot be one.
QString SeparatorFromOption(const QString& option);

} // namespace exchange
