/*
 * Maps the separator choices shared by export and import to their captions and texts, and checks
 * separators given as command-line options.
 */
#include "exchange/Separators.h"

#include "base/TextCatalogue.h"

namespace exchange {

QStringList SeparatorCaptions(const QString& section) {
    return {base::GetText(section, QStringLiteral("String1"), QStringLiteral("Tabulation")),
            base::GetText(section, QStringLiteral("String2"), QStringLiteral("Point virgule")),
            base::GetText(section, QStringLiteral("String3"), QStringLiteral("Virgule")),
            base::GetText(section, QStringLiteral("String4"), QStringLiteral("Espace")),
            base::GetText(section, QStringLiteral("String5"), QStringLiteral("Autre caractère"))};
}

QString SeparatorOf(SeparatorChoice choice, const QString& typed) {
    switch (choice) {
    case SeparatorChoice::Tab:
        return QStringLiteral("\t");
    case SeparatorChoice::Semicolon:
        return QStringLiteral(";");
    case SeparatorChoice::Comma:
        return QStringLiteral(",");
    case SeparatorChoice::Space:
        return QStringLiteral(" ");
    case SeparatorChoice::Other:
        break;
    }
    // Other reaches here through the break: a longer typed text is shortened rather than refused,
    // and an empty one gives an empty separator.
    return typed.left(MaxSeparatorLength);
}

QString SeparatorFromOption(const QString& option) {
    // Both the word and the two-character escape name the tab; they are tested before the length
    // rule.
    if (option == QLatin1String("tab") || option == QLatin1String("\\t"))
        return QStringLiteral("\t");
    // Unlike SeparatorOf, an option longer than the maximum is refused with an empty result
    // instead of being cut.
    if (option.isEmpty() || option.size() > MaxSeparatorLength)
        return QString();
    return option;
}

} // namespace exchange
