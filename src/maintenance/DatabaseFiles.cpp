/*
 * File steps of the maintenance runs: VACUUM INTO snapshots, integrity checks on a private
 * connection, an exclusive hold on the database, and replacing or copying files by one final
 * rename so targets are whole or untouched. Compaction and restore chain them: hold, snapshot or
 * copy, verify, release, replace.
 */
#include "maintenance/DatabaseFiles.h"

#include "maintenance/Progress.h"

#include "base/AppError.h"
#include "db/engine/SqliteConnection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>

namespace maintenance {

namespace {

// Builds an SQL string literal by doubling single quotes: a'b.db becomes 'a''b.db'.
QString quoted(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

} // namespace

void WriteSnapshot(db::SqliteConnection& connection, const QString& target, Progress* progress) {
    // VACUUM INTO refuses an existing non-empty target, so a leftover is removed first.
    QFile::remove(target);
    sqlite3* handle = connection.handle();
    // Lives on this frame; the handler is cleared on both exits below, so the engine never keeps
    // the pointer past it.
    struct Pulse {
        Progress* progress;
        QElapsedTimer sinceLast;
    } pulse{progress, {}};
    pulse.sinceLast.start();
    if (progress && handle) {
        // The engine calls back every so many of its instructions; the window repaints ten times a
        // second at most, so that keeping it alive costs the copy nothing.
        sqlite3_progress_handler(
            handle, 10000,
            [](void* context) {
                auto* pulse = static_cast<Pulse*>(context);
                if (pulse->sinceLast.elapsed() >= 100) {
                    pulse->progress->keepAlive();
                    pulse->sinceLast.restart();
                }
                // Returning 0 lets the copy go on; nonzero would interrupt it.
                return 0;
            },
            &pulse);
    }
    try {
        connection.executeNative(QStringLiteral("VACUUM INTO ") + quoted(target));
    } catch (...) {
        if (progress && handle)
            sqlite3_progress_handler(handle, 0, nullptr, nullptr);
        throw;
    }
    if (progress && handle)
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
}

void VerifyDatabase(const QString& path) {
    db::SqliteConnection connection;
    connection.open(path);
    db::SqliteStatement check = connection.prepareNative(QStringLiteral("PRAGMA integrity_check"));
    // No row at all gives an empty verdict, which fails like damage.
    const QString verdict = check.step() ? check.textValue(0) : QString();
    // The statement is released before close, so none outlives its connection.
    check = db::SqliteStatement();
    connection.close();
    if (verdict != QLatin1String("ok"))
        throw base::AppError(
            QStringLiteral("La base de données « %1 » est endommagée : %2").arg(path, verdict));
}

struct ExclusiveDatabase::Data {
    db::SqliteConnection connection;
};

ExclusiveDatabase::ExclusiveDatabase(const QString& path) : m_data(new Data) {
    try {
        db::SqliteConnection& connection = m_data->connection;
        connection.open(path);
        // No waiting: a copy that holds the file open holds it for as long as it runs.
        connection.executeNative(QStringLiteral("PRAGMA busy_timeout = 0"));
        connection.executeNative(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        try {
            // BEGIN EXCLUSIVE takes the lock now; under EXCLUSIVE locking mode it is kept after
            // COMMIT until the connection closes.
            connection.executeNative(QStringLiteral("BEGIN EXCLUSIVE"));
            connection.executeNative(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            connection.executeNative(QStringLiteral("COMMIT"));
        } catch (const base::AppError&) {
            throw base::AppError(QStringLiteral(
                "La base de données est ouverte par une autre copie du programme : fermez-la d'abord, "
                "puis recommencez."));
        }
    } catch (...) {
        // The constructor did not finish, so the destructor will not run; the data is freed here.
        delete m_data;
        throw;
    }
}

ExclusiveDatabase::~ExclusiveDatabase() {
    delete m_data;
}

db::SqliteConnection& ExclusiveDatabase::connection() {
    return m_data->connection;
}

void ExclusiveDatabase::release() {
    // Closing drops the lock the exclusive mode kept; the object then holds a closed connection.
    m_data->connection.close();
}

void ReplaceDatabaseFile(const QString& newFile, const QString& databaseFile) {
    QFile::remove(databaseFile + QStringLiteral("-wal"));
    QFile::remove(databaseFile + QStringLiteral("-shm"));
    QFile::remove(databaseFile + QStringLiteral("-journal"));
    // rename() replaces the target in one step, where QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(newFile).constData(), QFile::encodeName(databaseFile).constData()) != 0)
        throw base::AppError(QStringLiteral("Impossible de remplacer la base de données « %1 » par « %2 ».")
                                 .arg(databaseFile, newFile));
}

void CopyFileWhole(const QString& source, const QString& target) {
    // Written under target + ".part" and renamed onto the target only after every block was
    // written and flushed.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    QFile input(source);
    QFile output(partial);
    bool ok = input.open(QIODevice::ReadOnly) && output.open(QIODevice::WriteOnly);
    while (ok && !input.atEnd()) {
        const QByteArray block = input.read(1 << 20);
        // An empty read before the end is a read error; a short write fails the copy.
        ok = !block.isEmpty() && output.write(block) == block.size();
    }
    ok = ok && output.flush();
    output.close();
    if (!ok ||
        std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(partial);
        throw base::AppError(QStringLiteral("Impossible de copier « %1 » vers « %2 ».").arg(source, target));
    }
}

} // namespace maintenance
