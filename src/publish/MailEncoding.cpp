#include "publish/MailEncoding.h"

#include <QList>

#include <algorithm>

namespace publish {

namespace {

constexpr int EncodedWordLimit = 75;
constexpr int LineLimit = 76;

bool isPrintableAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// The bytes of UTF-8 that an encoded word of at most `chars` characters holds (its base64 and 12 more).
int wordRoom(int chars) {
    return std::max(3, (chars - 12) / 4 * 3);
}

// Splits UTF-8 into pieces that each fit one encoded word, never inside a character: the first on a line
// of which `used` characters are taken, the next ones each on a folded line of its own.
QList<QByteArray> encodedWordPieces(const QString& text, int used) {
    QList<QByteArray> pieces;
    QByteArray piece;
    int room = wordRoom(std::min(EncodedWordLimit, LineLimit - used));
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            character += text.at(++i);
        const QByteArray bytes = character.toUtf8();
        if (!piece.isEmpty() && piece.size() + bytes.size() > room) {
            pieces << piece;
            piece.clear();
            room = wordRoom(LineLimit - 1);
        }
        piece += bytes;
    }
    if (!piece.isEmpty())
        pieces << piece;
    return pieces;
}

QByteArray encodedWords(const QString& text, int used, const QByteArray& separator = "\r\n ") {
    QByteArray out;
    for (const QByteArray& piece : encodedWordPieces(text, used)) {
        if (!out.isEmpty())
            out += separator;
        out += "=?UTF-8?B?" + piece.toBase64() + "?=";
    }
    return out;
}

// RFC 2231 section 7: attribute characters stay, everything else is %XX of its UTF-8 bytes.
QByteArray percentEncoded(const QString& text) {
    QByteArray out;
    for (const char byte : text.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           QByteArray("!#$&+-.^_`|~").contains(char(c));
        if (plain)
            out += char(c);
        else
            out += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

QByteArray quoted(const QString& text) {
    QByteArray out = "\"";
    for (const char c : text.toLatin1()) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

} // namespace

QString HeaderSafe(const QString& text) {
    QString safe = text;
    safe.remove(QLatin1Char('\r'));
    safe.remove(QLatin1Char('\n'));
    return safe;
}

QByteArray EncodeHeaderText(const QString& text, int used) {
    const QString safe = HeaderSafe(text);
    // Plain text that would read as an encoded word is encoded too, so that it comes back as typed.
    if (isPrintableAscii(safe) && !safe.contains(QLatin1String("=?")))
        return safe.toLatin1();
    return encodedWords(safe, used);
}

QByteArray EncodeDisplayName(const QString& name, int used) {
    const QString safe = HeaderSafe(name).trimmed();
    if (!isPrintableAscii(safe) || safe.contains(QLatin1String("=?")))
        return encodedWords(safe, used);
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    for (const QChar c : safe)
        if (specials.contains(c))
            return quoted(safe);
    return safe.toLatin1();
}

QByteArray TypeNameParameter(const QString& fileName) {
    const QString safe = HeaderSafe(fileName);
    if (isPrintableAscii(safe))
        return ";\r\n name=" + quoted(safe);
    // Inside quotes the words stay on one line: readers take the file name from the disposition first.
    return ";\r\n name=\"" + encodedWords(safe, 8, " ") + '"';
}

QByteArray DispositionFileNameParameter(const QString& fileName) {
    const QString safe = HeaderSafe(fileName);
    if (isPrintableAscii(safe))
        return ";\r\n filename=" + quoted(safe);
    const QByteArray encoded = percentEncoded(safe);
    constexpr int SegmentLimit = 50;
    if (encoded.size() <= SegmentLimit)
        return ";\r\n filename*=UTF-8''" + encoded;
    // Continued over several parameters (RFC 2231 section 3), never inside a %XX.
    QByteArray out;
    int segment = 0;
    for (qsizetype at = 0; at < encoded.size(); ++segment) {
        qsizetype size = std::min<qsizetype>(SegmentLimit, encoded.size() - at);
        if (at + size < encoded.size()) {
            const qsizetype percent = encoded.lastIndexOf('%', at + size - 1);
            if (percent >= at && percent + 3 > at + size)
                size = percent - at;
        }
        out += ";\r\n filename*" + QByteArray::number(segment) + '*' + '=' + (segment == 0 ? "UTF-8''" : "") +
               encoded.mid(at, size);
        at += size;
    }
    return out;
}

QByteArray Base64Lines(const QByteArray& bytes) {
    const QByteArray encoded = bytes.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / LineLimit * 2 + 2);
    for (qsizetype at = 0; at < encoded.size(); at += LineLimit)
        out += encoded.mid(at, LineLimit) + "\r\n";
    return out;
}

QByteArray QuotedPrintable(const QByteArray& utf8) {
    QByteArray out;
    const QList<QByteArray> lines = utf8.split('\n');
    for (qsizetype l = 0; l < lines.size(); ++l) {
        QByteArray line = lines.at(l);
        if (line.endsWith('\r'))
            line.chop(1);
        int column = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line.at(i));
            const bool last = i + 1 == line.size();
            // Spaces at a line's end would be lost on the way; a leading dot is left to the SMTP client.
            const bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
            const QByteArray piece = plain ? QByteArray(1, char(c))
                                           : '=' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
            if (column + piece.size() > LineLimit - 1) {
                out += "=\r\n";
                column = 0;
            }
            out += piece;
            column += int(piece.size());
        }
        if (l + 1 < lines.size())
            out += "\r\n";
    }
    return out;
}

} // namespace publish
