#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// "alarms --dossier ID [--date dd/mm/yyyy]" prints the dossier's contracts in alarm on that day (today
// without the option): Id, Title, NoContract and Date_Term separated by tabulations, in the sort file's
// order.
int alarmsCommand(const QString& dataDir, const QStringList& args);

} // namespace cli
