#pragma once

#include <QStringList>

namespace cli {

// "query sql FILE --dossier ID": prints the SQL of the saved query FILE (Windows-1252 text, as stored),
// one line per clause. "query run FILE --dossier ID [--html OUT] [--text OUT]": runs it and writes the
// result page and the text form (the text form goes to stdout when no file is named). Returns the exit
// status.
int queryCommand(const QString& dataDir, const QStringList& args);

} // namespace cli
