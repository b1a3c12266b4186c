/*
 * Writes the tool's output: UTF-8 lines on stdout, messages on stderr, and values escaped for
 * tab-separated listings.
 */
#include "cli/Console.h"

#include <cstdio>

namespace cli {

void printLine(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

void printError(const QString& text) {
    QString shown = text;
    // "\r\n" is replaced first so it becomes one line break rather than two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Flushing stdout first keeps a message after the lines already printed when both streams go
    // to the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", shown.toUtf8().constData());
}

QString oneLine(QString text) {
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return text;
}

} // namespace cli
