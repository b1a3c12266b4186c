#pragma once

#include "exchange/ExportCatalogue.h"

#include <QString>
#include <QStringList>

// Export scripts (".xpt"): one field label per line, CR LF, in Windows-1252.
namespace exchange {

// Throws AppError (French text naming the file) when the file cannot be written.
void WriteExportScript(const QString& path, const QStringList& labels);
// The lines of the script, empty lines left out. Throws AppError when the file cannot be read.
QStringList ReadExportScript(const QString& path);

// The labels of a script as the catalogue names them (a custom field saved under an older caption gets
// today's), each once; lines that name no field are left out and counted in dropped.
QStringList ResolveScriptLabels(const QList<ExportField>& catalogue, const QStringList& lines,
                                int* dropped = nullptr);

} // namespace exchange
