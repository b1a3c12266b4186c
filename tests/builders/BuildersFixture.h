#pragma once

#include "base/AppError.h"
#include "base/Win1252.h"
#include "support/OwnDatabaseFixture.h"

#include <QStringList>

// A copy of the shipped empty database in a temporary folder, on a connection of its own, with a
// dossier 3 whose custom labels are set.
class BuildersFixture : public OwnDatabaseFixture {
  protected:
    // Writes lines as a shipped definition file is written: Windows-1252, CR LF.
    QString writeLines(const QString& name, const QStringList& lines) {
        const QString path = folder.file(name);
        testsupport::writeFile(
            path, base::win1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        return path;
    }
};
