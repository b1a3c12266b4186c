/*
 * Chooses how to decode an import file from its bytes, read whole once; text without a UTF-16 mark
 * is handed to the Windows-1252 reader, which opens the file again by path.
 */
#include "exchange/ImportFileText.h"

#include "base/AppError.h"
#include "base/Win1252.h"

#include <QFile>
#include <QStringDecoder>

namespace exchange {

QString ReadImportFileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw base::AppError(
            QStringLiteral("Impossible de lire le fichier « %1 » : %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16);
        return utf16.decode(bytes);
    }
    // Checked only after the marks, since UTF-16 text of Latin letters is full of NUL bytes.
    if (bytes.contains('\0'))
        throw base::AppError(
            QStringLiteral("Le fichier « %1 » n'est pas un fichier texte (il contient des octets "
                           "nuls) : il ne peut pas être importé.")
                .arg(path));
    return base::win1252::readTextFile(path);
}

} // namespace exchange
