/*
 * Shared helpers for the tests. They locate the build's program folder through the compile-time
 * CONTRATS_PROGRAM_DIR, keep a temporary folder alive for the length of a test, and put a writable
 * copy of the shipped empty database in place. They also read and write files and run a build
 * program with extra environment and a time limit. Setup failures throw std::runtime_error, which
 * stops the test, while readFile reports a missing file by returning empty bytes.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <stdexcept>

namespace testsupport {

QString programDir() {
    // CONTRATS_PROGRAM_DIR must be a string literal, since it is joined to "/" at compile time.
    return QStringLiteral(CONTRATS_PROGRAM_DIR "/");
}

QString shippedDatabase() {
    return programDir() + QStringLiteral("Ressources/DB/Data/Access/CONTRACT.MDB");
}

// QTemporaryDir reports a failed creation only through isValid, so it is turned into an exception
// here.
TempFolder::TempFolder() {
    if (!m_dir.isValid())
        throw std::runtime_error("temporary folder");
}

QString TempFolder::path() const {
    return m_dir.path() + QLatin1Char('/');
}

void copyShippedDatabase(const QString& target) {
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy does not overwrite an existing file, so any old copy is removed first.
    QFile::remove(target);
    if (!QFile::copy(shippedDatabase(), target))
        throw std::runtime_error("cannot copy the shipped database");
    // Owner read and write are set so the test's connection can change the copy.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure, just as a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // Unlike writeFile, a missing or unreadable file gives empty bytes rather than an exception.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

ProcessResult runProgram(const QString& program, const QStringList& arguments, const QStringList& environment,
                         int timeoutMs) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& pair : environment)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
    process.start(programDir() + program, arguments);
    ProcessResult result;
    // On timeout the process is killed and awaited, so it is not left running. exitCode stays -1,
    // err holds "timeout", and any output is discarded.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("timeout");
        return result;
    }
    // A crash gives -1 instead of a meaningless exit code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace testsupport
