/*
 * Implements the backup, restore and compact commands on one shared runner. The runner checks the
 * argument count, starts a session, releases the data module's datasets, then hands the connection
 * and the program's maintenance paths to the command's own work. Each work passes a local Progress
 * object to its maintenance call and prints a confirmation once that call returns. File arguments
 * are made absolute first.
 */
#include "cli/MaintenanceCommands.h"

#include "app/MaintenancePaths.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "db/TDataModule1.h"
#include "maintenance/BackupHistory.h"
#include "maintenance/DatasetRelease.h"
#include "maintenance/Maintenance.h"

#include <QDir>

namespace cli {

namespace {

// Runs the work on a started session; the arguments are checked first (count expected).
int runMaintenance(const QString& dataDir, const QStringList& args, int count, const QString& usage,
                   const std::function<void(db::TDataModule1&, const maintenance::MaintenancePaths&)>& work) {
    // With a count of 1 an empty file name is also refused, and a count of 0 allows no argument at
    // all. For example, backup with no file gives size 0 != 1, so the usage is printed and the
    // status is 2.
    if (args.size() != count || (count == 1 && args[0].isEmpty())) {
        printError(usage);
        return 2;
    }
    CliSession session(dataDir);
    if (!session.start())
        return 1;
    // The release happens only after the session has started and before the work, so every
    // maintenance call finds the module's datasets already released.
    maintenance::ReleaseDatasets(session.dataModule());
    work(session.dataModule(), app::ProgramMaintenancePaths());
    return 0;
}

} // namespace

int backupCommand(const QString& dataDir, const QStringList& args) {
    return runMaintenance(dataDir, args, 1, QStringLiteral("Usage : contrats-cli backup FICHIER"),
                          [&](db::TDataModule1& module, const maintenance::MaintenancePaths& paths) {
                              maintenance::Progress quiet;
                              maintenance::BackupDatabase(module.connection(), paths,
                                                          QDir(args[0]).absolutePath(),
                                                          maintenance::BackupDescription, quiet);
                              printLine(QStringLiteral("Sauvegarde effectuée."));
                          });
}

int restoreCommand(const QString& dataDir, const QStringList& args) {
    return runMaintenance(dataDir, args, 1, QStringLiteral("Usage : contrats-cli restore FICHIER"),
                          [&](db::TDataModule1& module, const maintenance::MaintenancePaths& paths) {
                              maintenance::Progress quiet;
                              const maintenance::UpdateRun update = maintenance::RestoreDatabase(
                                  module.connection(), paths, QDir(args[0]).absolutePath(), quiet);
                              printLine(QStringLiteral("Sauvegarde restaurée."));
                              // A restore can succeed with a warning from its update run. The
                              // warning goes to stderr, but the exit status stays 0.
                              if (!update.warning().isEmpty())
                                  printError(update.warning());
                          });
}

int compactCommand(const QString& dataDir, const QStringList& args) {
    return runMaintenance(dataDir, args, 0, QStringLiteral("La commande compact ne prend pas d'argument."),
                          [&](db::TDataModule1& module, const maintenance::MaintenancePaths& paths) {
                              maintenance::Progress quiet;
                              maintenance::CompactDatabase(module.connection(), paths, quiet);
                              printLine(QStringLiteral("Compactage effectué."));
                          });
}

} // namespace cli
