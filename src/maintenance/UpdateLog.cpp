#include "maintenance/UpdateLog.h"

#include "base/Clock.h"
#include "base/Win1252.h"

#include <QFile>

namespace maintenance {

void UpdateLog::write(const QString& message) {
    // Error texts hold line breaks of their own: within one dated line of the log they become " - ".
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" - "))
        .replace(QLatin1Char('\r'), QStringLiteral(" - "))
        .replace(QLatin1Char('\n'), QStringLiteral(" - "));
    QString line;
    if (!text.isEmpty())
        line =
            base::clock::now().toString(QStringLiteral("dd/MM/yyyy-HH:mm:ss")) + QStringLiteral(" : ") + text;
    // Appended rather than read and written back: a run stopped half-way never loses the older lines.
    QFile file(m_path);
    const QByteArray bytes = base::win1252::encode(line + QStringLiteral("\r\n"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size())
        m_failed = true;
}

} // namespace maintenance
