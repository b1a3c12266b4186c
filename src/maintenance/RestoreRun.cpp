#include "maintenance/BackupHistory.h"
#include "maintenance/DatabaseFiles.h"
#include "maintenance/Maintenance.h"
#include "maintenance/UpdateCallers.h"

#include "base/AppError.h"
#include "base/FileHelpers.h"
#include "base/Globals.h"
#include "contracts/Cabinet.h"
#include "db/engine/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace maintenance {

using contracts::CabinetReader;

namespace {

const QString AsideSuffix = QStringLiteral("~avant-restauration");

// The new database waits beside the live one until a single rename puts it in place: while it is there,
// the live database is still the old one.
QString incomingDatabase(const MaintenancePaths& paths) {
    return paths.databaseFile + QStringLiteral(".restore");
}

// Stands beside the database while the restore changes pictures and files, so that a start after a stopped
// restore knows to settle them without listing the picture folder on every start.
QString pendingMark(const MaintenancePaths& paths) {
    return paths.databaseFile + QStringLiteral(".restore.pending");
}

// Held by a restore from its first change of a live file to its last, and by the recovery of a stopped
// one, so that neither runs while the other works. A lock left by a killed process is taken over.
class RestoreLock {
  public:
    explicit RestoreLock(const MaintenancePaths& paths)
        : m_lock(paths.databaseFile + QStringLiteral(".restore.lock")) {
        m_lock.setStaleLockTime(0); // a long restore is not stale: only a dead owner is
    }
    bool tryLock() { return m_lock.tryLock(0); }
    // Why tryLock failed: another restore holds the lock, or the folder cannot be written.
    bool heldByAnother() const { return m_lock.error() == QLockFile::LockFailedError; }

  private:
    QLockFile m_lock;
};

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

bool sameContent(const QString& a, const QString& b) {
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) ||
        !second.open(QIODevice::ReadOnly))
        return false;
    while (!first.atEnd())
        if (first.read(1 << 20) != second.read(1 << 20))
            return false;
    return true;
}

// The archive's pictures and files put in place before the database is swapped. A file that the live
// database names keeps its name all along: the new content comes in by a rename over it, its old
// content kept under a second name (a hard link) until the swap succeeded, and put back when it failed.
class IncomingFiles {
  public:
    IncomingFiles() = default;
    IncomingFiles(const IncomingFiles&) = delete;
    IncomingFiles& operator=(const IncomingFiles&) = delete;
    ~IncomingFiles() {
        if (!m_kept)
            undo();
    }

    void copy(const QString& extracted, const QString& folder, const QString& mask) {
        QDir().mkpath(folder);
        for (const QString& name : base::ListFiles(extracted, mask)) {
            const QString target = folder + name;
            if (!QFileInfo::exists(target)) {
                CopyFileWhole(extracted + name, target);
                m_added << target;
                continue;
            }
            if (sameContent(extracted + name, target))
                continue;
            const QString aside = target + AsideSuffix;
            QFile::remove(aside);
            if (::link(QFile::encodeName(target).constData(), QFile::encodeName(aside).constData()) != 0)
                CopyFileWhole(target, aside);
            m_replaced << target;
            CopyFileWhole(extracted + name, target);
        }
    }

    // The database names the new files now: the old contents go.
    void keep() {
        m_kept = true;
        for (const QString& target : m_replaced)
            QFile::remove(target + AsideSuffix);
    }

    // Puts the old contents back. Done before the new database is removed: a restore stopped in
    // between is then still recognised as one that did not swap the database.
    void undo() {
        if (m_kept)
            return;
        m_kept = true;
        for (const QString& target : m_replaced) {
            const QString aside = target + AsideSuffix;
            std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(target).constData());
        }
        for (const QString& target : m_added)
            QFile::remove(target);
    }

  private:
    QStringList m_replaced;
    QStringList m_added;
    bool m_kept = false;
};

// The old contents a stopped restore kept aside: put back when the database was not swapped (the new one
// still waits beside it), dropped when it was. Files the restore added under new names are left: the old
// database does not name them.
void settleAsideFiles(const MaintenancePaths& paths) {
    if (!QFileInfo::exists(pendingMark(paths)) && !QFileInfo::exists(incomingDatabase(paths)))
        return;
    const bool swapped = !QFileInfo::exists(incomingDatabase(paths));
    for (const QString& folder : {paths.imagesDir(), paths.filesDir()}) {
        for (const QString& name : base::ListFiles(folder, QStringLiteral("*") + AsideSuffix)) {
            const QString aside = folder + name;
            const QString target = aside.chopped(AsideSuffix.size());
            if (swapped)
                QFile::remove(aside);
            else
                std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(target).constData());
        }
        for (const QString& name : base::ListFiles(folder, QStringLiteral("*.part")))
            QFile::remove(folder + name);
    }
    QFile::remove(incomingDatabase(paths));
    QFile::remove(pendingMark(paths));
}

void removeOthers(const QString& extracted, const QString& folder, const QString& mask) {
    const QStringList kept = base::ListFiles(extracted, mask);
    const QSet<QString> keep(kept.begin(), kept.end());
    for (const QString& name : base::ListFiles(folder, mask))
        if (!keep.contains(name))
            QFile::remove(folder + name);
}

} // namespace

UpdateRun RestoreDatabase(db::SqliteConnection& connection, const MaintenancePaths& paths,
                          const QString& archive, Progress& progress) {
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
    RestoreLock lock(paths);
    if (!lock.tryLock())
        throw base::AppError(lock.heldByAnother()
                                 ? QStringLiteral("Une autre restauration de la base est en cours : rien n'a "
                                                  "été restauré.")
                                 : QStringLiteral("Impossible d'écrire dans le dossier de la base « %1 » : "
                                                  "rien n'a été restauré.")
                                       .arg(QFileInfo(databaseFile).absolutePath()));
    settleAsideFiles(paths);
    QFile mark(pendingMark(paths));
    if (!mark.open(QIODevice::WriteOnly))
        throw base::AppError(
            QStringLiteral("Impossible d'écrire dans le dossier de la base « %1 » : rien n'a "
                           "été restauré.")
                .arg(QFileInfo(databaseFile).absolutePath()));
    mark.close();
    const QString incoming = incomingDatabase(paths);
    CopyFileWhole(extracted + databaseMember, incoming);
    {
        // New pictures and files come first: the old database never names a file that is gone, and
        // the new one finds all of its own once it is in place. A failure puts the old ones back.
        IncomingFiles files;
        try {
            files.copy(extracted, paths.imagesDir(), QStringLiteral("*.jpg"));
            files.copy(extracted, paths.filesDir(), QStringLiteral("*.f"));
            exclusive.release();
            ReplaceDatabaseFile(incoming, databaseFile);
        } catch (...) {
            files.undo();
            QFile::remove(incoming);
            mark.remove();
            throw;
        }
        files.keep();
    }
    mark.remove();
    removeOthers(extracted, paths.imagesDir(), QStringLiteral("*.jpg"));
    removeOthers(extracted, paths.filesDir(), QStringLiteral("*.f"));

    connection.open(databaseFile);
    // An archive of an older version is brought up to date before the program works on it.
    const UpdateRun update =
        UpdateRestoredDatabase(connection, base::globals().installDir, paths.dataDir,
                               [&progress](const QString& message) { progress.setTask(message); });
    AddBackupHistory(connection, RestoreDescription, archive);
    return update;
}

void FinishInterruptedRestore(const MaintenancePaths& paths) {
    RestoreLock lock(paths);
    if (lock.tryLock())
        settleAsideFiles(paths);
}

} // namespace maintenance
