#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// "stat run FILE --dossier ID [--html1 OUT] [--html2 OUT] [--text OUT]" runs the statistics script of
// FILE (as the viewer stores it) on the dossier and writes the statistics page, the list page and the
// statistics table as text; without any output it prints the table.
int statCommand(const QString& dataDir, const QStringList& args);

} // namespace cli
