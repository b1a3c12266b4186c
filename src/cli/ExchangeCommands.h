#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// "export --dossier ID --field LABEL [--field LABEL ...] --sep SEP [--criteria FILE.req] OUT" writes the
// dossier's contracts (those the saved selection picks, with --criteria) to OUT and prints the count.
int exportCommand(const QString& dataDir, const QStringList& args);

// "import --dossier ID FILE --sep SEP [--link "Label=Column" ...] [--auto-code PREFIX,START,SUFFIX]" imports
// the records of FILE into the dossier (columns bound by their header when no --link is given; a column
// named by its header or its number from 1) and prints the count.
int importCommand(const QString& dataDir, const QStringList& args);

} // namespace cli
