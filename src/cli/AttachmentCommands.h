#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// "page add CONTRACT_ID FILE --title T": the picture of FILE added to the contract as a page (stored and
// thumbnailed as the window does); prints the page's Id.
int pageCommand(const QString& dataDir, const QStringList& args);

// "file attach CONTRACT_ID FILE": FILE attached to the contract; prints the attached file's Id.
// "file extract FILE_ID DEST": the attached file written to DEST, replaced if it exists.
int fileCommand(const QString& dataDir, const QStringList& args);

} // namespace cli
