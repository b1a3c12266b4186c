#include "maintenance/BackupHistory.h"
#include "maintenance/DatabaseFiles.h"
#include "maintenance/Maintenance.h"

#include "base/AppError.h"
#include "base/FileHelpers.h"
#include "contracts/Cabinet.h"
#include "db/engine/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace maintenance {

using contracts::CabinetEntry;
using contracts::WriteCabinet;

namespace {

QList<CabinetEntry> storedFiles(const MaintenancePaths& paths) {
    QList<CabinetEntry> entries;
    for (const QString& name : base::ListFiles(paths.imagesDir(), QStringLiteral("*.*")))
        entries.append({name, paths.imagesDir() + name});
    for (const QString& name : base::ListFiles(paths.filesDir(), QStringLiteral("*.f")))
        entries.append({name, paths.filesDir() + name});
    return entries;
}

// Moves the finished cabinet to the archive's name; across file systems it is copied whole first.
void moveArchive(const QString& cabinet, const QString& archive) {
    if (std::rename(QFile::encodeName(cabinet).constData(), QFile::encodeName(archive).constData()) == 0)
        return;
    CopyFileWhole(cabinet, archive);
    QFile::remove(cabinet);
}

} // namespace

void BackupDatabase(db::SqliteConnection& connection, const MaintenancePaths& paths, const QString& archive,
                    const QString& description, Progress& progress) {
    progress.setTask(QStringLiteral("Sauvegarde de la base"));
    progress.step(QStringLiteral("Quelques instants, SVP ..."), 0);
    AddBackupHistory(connection, description, archive);

    QDir().mkpath(paths.workFolder());
    RemoveStaleWorkFolders(paths.workFolder());
    QTemporaryDir snapshotFolder(paths.workFolder() + QStringLiteral("backup-XXXXXX"));
    if (!snapshotFolder.isValid())
        throw base::AppError(
            QStringLiteral("Impossible de créer un dossier de travail dans « %1 ».").arg(paths.workFolder()));
    const QString snapshot = snapshotFolder.filePath(paths.databaseFileName());
    {
        // The copy is read through a connection of its own: the window repaints while the engine copies,
        // and what it draws may read through the program's connection, which the engine's callback
        // must never reenter.
        db::SqliteConnection reader;
        reader.open(connection.path());
        WriteSnapshot(reader, snapshot, &progress);
    }

    QList<CabinetEntry> entries{{paths.databaseFileName(), snapshot}};
    entries += storedFiles(paths);
    progress.setMaximum(static_cast<int>(entries.size()) - 1);
    // The working cabinet is private too, so that two copies of the program backing up at once never
    // write into one file; it goes with its folder whatever happens.
    const QString cabinet = snapshotFolder.filePath(QStringLiteral("temp.cab"));
    WriteCabinet(cabinet, entries, [&](int position, const QString& name) {
        if (position > 1)
            progress.step(QStringLiteral("Compression : ") + name, position - 1);
    });
    moveArchive(cabinet, archive);
}

} // namespace maintenance
