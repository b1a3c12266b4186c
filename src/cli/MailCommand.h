#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// "mail --to A [--cc A] --subject S [--body TEXT] [--attach FILE]... [--priority] [--receipt]": sends a
// message with the SMTP settings of the settings file, the copies as blind copies.
int mailCommand(const QString& dataDir, const QStringList& args);

} // namespace cli
