/*
 * Builds the two sets of script words: one from the CommonQuery section of the text catalogue, one
 * from CommonStat. Each word is fetched by key, with its French text passed alongside. The braced
 * values follow the field order of ScriptWords: ascending, descending, the three LIKE names, then
 * the two links.
 */
#include "builders/ScriptWords.h"

#include "base/TextCatalogue.h"

namespace builders {

ScriptWords ScriptWords::query() {
    const QString s = QStringLiteral("CommonQuery");
    using base::GetText;
    return {GetText(s, QStringLiteral("String1"), QStringLiteral("Croissant")),
            GetText(s, QStringLiteral("String2"), QStringLiteral("Décroissant")),
            GetText(s, QStringLiteral("String3"), QStringLiteral("Commence par")),
            GetText(s, QStringLiteral("String4"), QStringLiteral("Contient")),
            GetText(s, QStringLiteral("String5"), QStringLiteral("Finit par")),
            GetText(s, QStringLiteral("String6"), QStringLiteral("ET")),
            GetText(s, QStringLiteral("String7"), QStringLiteral("OU"))};
}

// The statistics keys skip String3, which StatPages reads as the "Nombre" heading, so from the
// third word on each key is one higher than in the query section.
ScriptWords ScriptWords::statistics() {
    const QString s = QStringLiteral("CommonStat");
    using base::GetText;
    return {GetText(s, QStringLiteral("String1"), QStringLiteral("Croissant")),
            GetText(s, QStringLiteral("String2"), QStringLiteral("Décroissant")),
            GetText(s, QStringLiteral("String4"), QStringLiteral("Commence par")),
            GetText(s, QStringLiteral("String5"), QStringLiteral("Contient")),
            GetText(s, QStringLiteral("String6"), QStringLiteral("Finit par")),
            GetText(s, QStringLiteral("String7"), QStringLiteral("ET")),
            GetText(s, QStringLiteral("String8"), QStringLiteral("OU"))};
}

} // namespace builders
