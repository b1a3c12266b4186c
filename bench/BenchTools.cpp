#include "BenchTools.h"

#include "db/engine/SqliteConnection.h"
#include "db/engine/SqliteStatement.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <limits>
#include <stdexcept>

namespace bench {

qint64 residentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

double bestOf(int runs, const std::function<void()>& work) {
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

QStringList withProgramExtension(const QString& programDir, const QStringList& shellArguments) {
    return QStringList{QStringLiteral("-cmd"),
                       QStringLiteral(".load ") + programDir + QStringLiteral("/contrats_sqlite.so")} +
           shellArguments;
}

void runQuietly(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error((program + QStringLiteral(" a échoué : ") +
                                  QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
}

QString seconds(double value) {
    return QStringLiteral("%1 s").arg(value, 0, 'f', 3);
}

QString megabytes(qint64 bytes) {
    return QStringLiteral("%1 MB").arg(double(bytes) / 1e6, 0, 'f', 1);
}

std::pair<int, int> largestDossier(db::SqliteConnection& connection) {
    db::SqliteStatement statement = connection.prepareNative(
        QStringLiteral("SELECT Id_File, COUNT(*) FROM CONTRACT GROUP BY Id_File ORDER BY 2 DESC LIMIT 1"));
    if (!statement.step())
        throw std::runtime_error("la base ne contient aucun contrat : lancez d'abord contrats-cli fixture");
    return {int(statement.intValue(0)), int(statement.intValue(1))};
}

} // namespace bench
