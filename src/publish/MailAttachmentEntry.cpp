/*
 * Builds and reads the text entries the mail dialog keeps for its attachments, and sums their
 * sizes. An entry is a six-digit zero-padded Id followed by fields, each opened by a lettered
 * marker.
 */
#include "publish/MailAttachmentEntry.h"

namespace publish {

namespace {

QString marker(int n) {
    // Marker n is "%&", then the n-th lowercase letter, then "%". For example, 1 gives "%&a%" and
    // 3 gives "%&c%".
    return QStringLiteral("%&") + QChar(u'a' + n - 1) + QLatin1Char('%');
}

} // namespace

QString MakeAttachmentEntry(qint64 id, const QString& path, const QString& type, const QString& sizeText) {
    return QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')) + marker(1) + path + marker(2) + type +
           marker(3) + sizeText + marker(4);
}

QString MarkedField(const QString& entry, int n) {
    // Capping n at 25 keeps the closing marker n+1 at the letter 'z' at most.
    if (n < 1 || n > 25)
        return {};
    const QString open = marker(n);
    const qsizetype start = entry.indexOf(open);
    if (start < 0)
        return {};
    const qsizetype from = start + open.size();
    const qsizetype end = entry.indexOf(marker(n + 1), from);
    return end < 0 ? QString() : entry.mid(from, end - from);
}

qint64 EstimateMailSize(const QStringList& entries) {
    qint64 estimate = 0;
    for (const QString& entry : entries) {
        const QString size = MarkedField(entry, 3);
        const qsizetype unit = size.indexOf(QLatin1String(" Ko"));
        bool whole = false;
        // A size such as "2 Mo" finds no " Ko", and "1,5 Ko" fails the whole-number test. Either
        // one counts nothing.
        const qint64 kilobytes = unit < 0 ? 0 : size.left(unit).toLongLong(&whole);
        if (whole && kilobytes > 0)
            estimate += kilobytes * 1000;
    }
    // Adds a third for base64. For example, one "3 Ko" entry gives 3000 + 1000 = 4000 bytes.
    return estimate + estimate / 3;
}

} // namespace publish
