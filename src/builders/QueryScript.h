#pragma once

#include <QString>
#include <QStringList>

namespace builders {

// A saved query as text: "[FIELDS]", one field line per selected field with its sort marker ("{}",
// "{Croissant}", "{Décroissant}"), "[FILTERS]", then filter lines and link lines alternating.
struct QueryScript {
    QStringList fields;
    QStringList filters;

    // Lines split on CR LF or LF; empty lines are left out.
    static QueryScript parse(const QString& text);
    // The script as stored: its lines joined by CR LF.
    QString text() const;
};

} // namespace builders
