#include "maintenance/BackupHistory.h"
#include "maintenance/DatabaseFiles.h"
#include "maintenance/Maintenance.h"

#include "base/AppError.h"
#include "base/FileHelpers.h"
#include "base/Globals.h"
#include "contracts/Cabinet.h"
#include "db/engine/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace maintenance {

using contracts::CabinetReader;

namespace {

// Reopens the program's connection however the restore ends.
class ReopenAtEnd {
  public:
    explicit ReopenAtEnd(db::SqliteConnection& connection)
        : m_connection(connection), m_path(connection.path()) {}
    ~ReopenAtEnd() {
        if (!m_connection.isOpen()) {
            try {
                m_connection.open(m_path);
            } catch (...) {
                // Reported by the next use of the connection: a destructor cannot throw.
            }
        }
    }
    ReopenAtEnd(const ReopenAtEnd&) = delete;
    ReopenAtEnd& operator=(const ReopenAtEnd&) = delete;

  private:
    db::SqliteConnection& m_connection;
    QString m_path;
};

QString findIgnoringCase(const QStringList& names, const QString& wanted) {
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return QString();
}

// The archive's files of one kind copied in (existing ones replaced); the ones of that kind that the archive
// does not hold are removed afterwards by removeOthers, once the database names the new set.
void copyStoredFiles(const QString& extracted, const QString& folder, const QString& mask) {
    QDir().mkpath(folder);
    for (const QString& name : base::ListFiles(extracted, mask))
        CopyFileWhole(extracted + name, folder + name);
}

void removeOthers(const QString& extracted, const QString& folder, const QString& mask) {
    const QStringList kept = base::ListFiles(extracted, mask);
    const QSet<QString> keep(kept.begin(), kept.end());
    for (const QString& name : base::ListFiles(folder, mask))
        if (!keep.contains(name))
            QFile::remove(folder + name);
}

} // namespace

void RestoreDatabase(db::SqliteConnection& connection, const MaintenancePaths& paths, const QString& archive,
                     Progress& progress) {
    progress.setTask(QStringLiteral("Préparation de la restauration"));
    progress.step(QStringLiteral("Quelques instants, SVP ..."), 0);
    CabinetReader reader(archive);
    const QStringList names = reader.checkedBaseNames();
    const QString databaseMember = findIgnoringCase(names, paths.databaseFileName());
    if (databaseMember.isEmpty())
        throw base::AppError(QStringLiteral("L'archive « %1 » ne contient pas de base de données « %2 » : "
                                            "rien n'a été restauré.")
                                 .arg(archive, paths.databaseFileName()));

    QDir().mkpath(paths.workFolder());
    RemoveStaleWorkFolders(paths.workFolder());
    QTemporaryDir extraction(paths.workFolder() + QStringLiteral("restore-XXXXXX"));
    if (!extraction.isValid())
        throw base::AppError(
            QStringLiteral("Impossible de créer un dossier de travail dans « %1 ».").arg(paths.workFolder()));
    const QString extracted = base::withSlash(extraction.path());
    progress.setMaximum(static_cast<int>(names.size()));
    reader.extractAll(extracted, [&](int position, const QString&) {
        progress.step(QStringLiteral("Décompression des fichiers ..."), position);
    });
    try {
        VerifyDatabase(extracted + databaseMember);
    } catch (const base::AppError& error) {
        throw base::AppError(QStringLiteral("La base de données de l'archive « %1 » ne peut pas être "
                                            "restaurée, rien n'a été changé :\r")
                                 .arg(archive) +
                             error.text());
    }

    progress.setTask(QStringLiteral("Restauration de la base"));
    const ReopenAtEnd reopen(connection);
    const QString databaseFile = paths.databaseFile;
    connection.close();
    ExclusiveDatabase exclusive(databaseFile);
    // The new database waits beside the live one, so that putting it in place is a single rename.
    const QString incoming = databaseFile + QStringLiteral(".restore");
    CopyFileWhole(extracted + databaseMember, incoming);
    try {
        // New pictures and files come first: the old database never names a file that is gone, and
        // the new one finds all of its own once it is in place.
        copyStoredFiles(extracted, paths.imagesDir(), QStringLiteral("*.jpg"));
        copyStoredFiles(extracted, paths.filesDir(), QStringLiteral("*.f"));
        exclusive.release();
        ReplaceDatabaseFile(incoming, databaseFile);
    } catch (...) {
        QFile::remove(incoming);
        throw;
    }
    removeOthers(extracted, paths.imagesDir(), QStringLiteral("*.jpg"));
    removeOthers(extracted, paths.filesDir(), QStringLiteral("*.f"));

    connection.open(databaseFile);
    AddBackupHistory(connection, RestoreDescription, archive);
}

} // namespace maintenance
