/*
 * Saves and loads export scripts as one label per line in Windows-1252, and maps the lines of a
 * loaded script back to the catalogue's current labels.
 */
#include "exchange/ExportScript.h"

#include "base/Win1252.h"

#include <QRegularExpression>

namespace exchange {

void WriteExportScript(const QString& path, const QStringList& labels) {
    QString text;
    for (const QString& label : labels)
        text += label + QStringLiteral("\r\n");
    base::win1252::writeTextFile(path, text);
}

QStringList ReadExportScript(const QString& path) {
    const QString text = base::win1252::readTextFile(path);
    // CR LF, CR and LF endings are all accepted; blank lines are dropped.
    return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
}

QStringList ResolveScriptLabels(const QList<ExportField>& catalogue, const QStringList& lines, int* dropped) {
    QStringList labels;
    int unknown = 0;
    for (const QString& line : lines) {
        const ExportField* field = FindExportField(catalogue, line);
        if (!field) {
            ++unknown;
            continue;
        }
        // The catalogue's label is kept rather than the line, and only once, even when two lines
        // name the same field.
        if (!labels.contains(field->label))
            labels << field->label;
    }
    if (dropped)
        *dropped = unknown;
    return labels;
}

} // namespace exchange
