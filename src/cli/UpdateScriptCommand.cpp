/*
 * Implements the maj command, which runs an update script file on the database of the data folder.
 * After checking that the file exists and starting a session, it releases the datasets and runs
 * the script. It then echoes what the run added to Maj.Log, and returns status 1 when the run
 * stopped or had failed actions.
 */
#include "cli/UpdateScriptCommand.h"

#include "base/Globals.h"
#include "base/Win1252.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "db/TDataModule1.h"
#include "maintenance/DatasetRelease.h"
#include "maintenance/UpdateScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace cli {

int majCommand(const QString& dataDir, const QStringList& args) {
    if (args.size() != 1 || args[0].isEmpty()) {
        printError(QStringLiteral("Usage : contrats-cli maj FICHIER"));
        return 2;
    }
    const QFileInfo script(QDir(args[0]).absolutePath());
    if (!script.isFile()) {
        printError(QStringLiteral("Le script de mise à jour « %1 » n'existe pas.").arg(script.filePath()));
        return 1;
    }
    CliSession session(dataDir);
    if (!session.start())
        return 1;
    maintenance::ReleaseDatasets(session.dataModule());

    const base::Globals& g = base::globals();
    maintenance::UpdateScriptOptions options;
    options.dataDir = g.dataDir;
    options.installDir = g.installDir;
    const QString logPath = g.dataDir + QStringLiteral("Maj.Log");
    // The size of the log before the run, 0 when the log does not exist yet, so that only the
    // lines this run appends are echoed.
    const qint64 before = QFileInfo(logPath).size();
    const maintenance::UpdateScriptResult result = maintenance::RunUpdateScript(
        session.dataModule().connection(), script.absolutePath(), script.fileName(), options);

    QFile log(logPath);
    // When the log cannot be opened or positioned, nothing is echoed and the result is still
    // reported.
    if (log.open(QIODevice::ReadOnly) && log.seek(before)) {
        const QString written = base::win1252::decode(log.readAll());
        QStringList lines = written.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        // A final line break leaves an empty last item, which is dropped.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (const QString& line : lines)
            printLine(line);
    }
    // A stop is checked before failed actions, so a stopped run reports only its error.
    if (result.stopped) {
        printError(QStringLiteral("La mise à jour s'est arrêtée : %1").arg(result.error));
        return 1;
    }
    if (result.failedActions > 0) {
        printError(QStringLiteral("%1 action(s) de la mise à jour en erreur (voir %2).")
                       .arg(result.failedActions)
                       .arg(QDir::toNativeSeparators(logPath)));
        return 1;
    }
    return 0;
}

} // namespace cli
