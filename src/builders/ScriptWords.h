#pragma once

#include <QString>

namespace builders {

// The words a script holds as text: sort markers, the names of the LIKE operators and the link lines.
// Queries and statistics take them from sections of their own.
struct ScriptWords {
    QString ascending;  // "Croissant"
    QString descending; // "Décroissant"
    QString startsWith; // "Commence par"
    QString contains;   // "Contient"
    QString endsWith;   // "Finit par"
    QString andLink;    // "ET"
    QString orLink;     // "OU"

    static ScriptWords query();
    static ScriptWords statistics();

    bool isLink(const QString& line) const { return line == andLink || line == orLink; }
};

} // namespace builders
