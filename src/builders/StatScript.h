#pragma once

#include <QString>
#include <QStringList>

namespace builders {

// A statistics script as the builder writes it and the viewer stores it:
// "[STATFIELD]", the reference field line + "{" + value column + "}", "[FIELDS]", field lines with their
// sort markers, "[FILTERS]", filter and link lines.
struct StatScript {
    QString referenceLine; // the reference field's line, without the value column
    QString valueColumn;   // table.column counted or summed; empty in older scripts (the count column)
    QStringList fields;
    QStringList filters;

    // Lines split on CR LF or LF; empty lines after "[FIELDS]" are dropped.
    static StatScript parse(const QString& text);
    // The lines joined by CR LF.
    QString text() const;
    bool isEmpty() const { return referenceLine.trimmed().isEmpty(); }
};

// A value column ending with ".ID" (any case) is counted, any other summed.
bool IsCountColumn(const QString& valueColumn);

} // namespace builders
