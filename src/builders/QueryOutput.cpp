/*
 * Writes query results to files and chooses the folder a result page goes to. Text export is left
 * to base::WriteTextFile. HTML lines go through QSaveFile, so the file is replaced only when
 * commit succeeds, and any failure throws AppError.
 */
#include "builders/QueryOutput.h"

#include "base/AppError.h"
#include "base/FileHelpers.h"
#include "builders/QueryResult.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace builders {

void WriteQueryText(const QString& path, const QueryResult& result) {
    base::WriteTextFile(path, QueryTextLines(result).join(QStringLiteral("\r\n")));
}

void WriteHtmlLines(const QString& path, const QStringList& lines) {
    QSaveFile file(path);
    // A final CR LF is added so the file ends with a line break after the last line.
    const QByteArray bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw base::AppError(QStringLiteral("Impossible d'écrire le fichier %1.").arg(path));
}

QString ResultPagePath(const QString& fileName) {
    QString user = qEnvironmentVariable("USER");
    // Removing "/" keeps the user name from adding a folder level to the path; an empty USER falls
    // back to "utilisateur".
    user.remove(QLatin1Char('/'));
    const QString folder = QDir::tempPath() + QStringLiteral("/contrats-resultats-") +
                           (user.isEmpty() ? QStringLiteral("utilisateur") : user);
    if (!QDir().mkpath(folder))
        throw base::AppError(QStringLiteral("Impossible de créer le dossier « %1 ».").arg(folder));
    // The folder is limited to its owner on every call, including when it already existed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder + QLatin1Char('/') + fileName;
}

} // namespace builders
