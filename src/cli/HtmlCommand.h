#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// "html sheet|list|people|companies --dossier ID [--contract ID] [--criteria FILE.req] OUTDIR" writes the
// pages as the program's Html menu does, then saves them into OUTDIR (created when missing) as the viewer
// saves them: "index.htm" with every picture and page beside it. "sheet" needs --contract (a contract of
// the dossier); "list" takes the saved selection of --criteria when given, the whole dossier otherwise.
int htmlCommand(const QString& dataDir, const QStringList& args);

} // namespace cli
