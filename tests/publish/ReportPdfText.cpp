/*
 * Reads the text back out of a PDF, one string per page. readObjects cuts the file into its "N 0
 * obj … endobj" spans and keys them by object number, keeping each dictionary apart from its
 * stream and inflating Flate streams. pageTexts finds the Pages object and follows each Kids
 * reference to the page's content stream and its font dictionary. pageText then walks that
 * stream's tokens: a Tf selects a font, whose ToUnicode map toUnicodeMap builds once per page.
 * Each hex string is decoded through the current map, and each ET ends a line.
 */
#include "ReportPdfText.h"

#include <QHash>
#include <QRegularExpression>
#include <QtEndian>

namespace pdftext {

namespace {

// One parsed object: the dictionary is the text before the first "stream", or the whole body when
// there is none.
struct PdfObject {
    QByteArray dictionary;
    QByteArray stream; // decompressed
};

// The size hint is twenty times the input, at least 1024; a 30-byte stream gets 1024, a 500-byte
// one 10000.
QByteArray inflate(const QByteArray& data) {
    // qUncompress takes zlib data behind a big-endian size hint.
    QByteArray framed(4, '\0');
    qToBigEndian<quint32>(quint32(std::max<qsizetype>(data.size() * 20, 1024)), framed.data());
    return qUncompress(framed + data);
}

QHash<int, PdfObject> readObjects(const QByteArray& pdf) {
    QHash<int, PdfObject> objects;
    // Only generation-0 object headers are matched.
    static const QRegularExpression start(QStringLiteral("(\\d+) 0 obj"));
    qsizetype at = 0;
    while (true) {
        // Latin-1 maps each byte to one character, so offsets found in the string are valid byte
        // offsets into pdf.
        const QRegularExpressionMatch match = start.match(QString::fromLatin1(pdf), at);
        if (!match.hasMatch())
            break;
        const int id = match.captured(1).toInt();
        const qsizetype begin = match.capturedEnd();
        const qsizetype end = pdf.indexOf("endobj", begin);
        // A truncated last object ends the scan; the objects already read are kept.
        if (end < 0)
            break;
        QByteArray body = pdf.mid(begin, end - begin);
        PdfObject object;
        const qsizetype streamAt = body.indexOf("stream");
        if (streamAt >= 0) {
            object.dictionary = body.left(streamAt);
            // 6 is the length of "stream"; the end-of-line after the keyword, CRLF or LF, is
            // skipped so the data starts at its first byte.
            qsizetype dataAt = streamAt + 6;
            if (body.mid(dataAt, 2) == "\r\n")
                dataAt += 2;
            else if (body.at(dataAt) == '\n')
                dataAt += 1;
            const qsizetype dataEnd = body.lastIndexOf("endstream");
            QByteArray data = body.mid(dataAt, dataEnd - dataAt);
            // Only Flate streams are decoded; any other stream is kept as raw bytes.
            object.stream = object.dictionary.contains("/FlateDecode") ? inflate(data) : data;
        } else {
            object.dictionary = body;
        }
        // A later object with the same number replaces the earlier one in the hash.
        objects.insert(id, object);
        at = end;
    }
    return objects;
}

// Gives the object number of an indirect reference "N 0 R" that directly follows key, blanks
// allowed between; "/Contents 12 0 R" gives 12. It gives -1 when the key is absent or is followed
// by anything else, such as an inline dictionary. Only the first occurrence of key is looked at.
int reference(const QByteArray& dictionary, const char* key) {
    static const QRegularExpression any(QStringLiteral("\\s*(\\d+) 0 R"));
    const qsizetype at = dictionary.indexOf(key);
    if (at < 0)
        return -1;
    const QRegularExpressionMatch match =
        any.match(QString::fromLatin1(dictionary), at + qsizetype(qstrlen(key)),
                  QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Reads the hex as 4-digit UTF-16 units, dropping any shorter tail; "00410042" gives "AB".
QString unicodeOf(const QString& hex) {
    QString text;
    for (int i = 0; i + 4 <= hex.size(); i += 4) {
        const ushort code = hex.mid(i, 4).toUShort(nullptr, 16);
        // Qt's ToUnicode maps give the space glyph the code of a tab.
        text += QChar(code == 0x0009 ? 0x0020 : code);
    }
    return text;
}

// Maps a font's character codes to text from both bfchar pairs and bfrange entries of a ToUnicode
// stream.
QHash<int, QString> toUnicodeMap(const QByteArray& cmap) {
    QHash<int, QString> map;
    const QString text = QString::fromLatin1(cmap);
    static const QRegularExpression chars(QStringLiteral("beginbfchar(.*?)endbfchar"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pair(QStringLiteral("<([0-9a-fA-F]+)>\\s*<([0-9a-fA-F]+)>"));
    for (auto block = chars.globalMatch(text); block.hasNext();)
        for (auto entry = pair.globalMatch(block.next().captured(1)); entry.hasNext();) {
            const auto found = entry.next();
            map.insert(found.captured(1).toInt(nullptr, 16), unicodeOf(found.captured(2)));
        }
    static const QRegularExpression ranges(QStringLiteral("beginbfrange(.*?)endbfrange"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression range(
        QStringLiteral("<([0-9a-fA-F]+)>\\s*<([0-9a-fA-F]+)>\\s*(<[0-9a-fA-F]+>|\\[[^\\]]*\\])"));
    static const QRegularExpression hexes(QStringLiteral("<([0-9a-fA-F]+)>"));
    for (auto block = ranges.globalMatch(text); block.hasNext();)
        for (auto entry = range.globalMatch(block.next().captured(1)); entry.hasNext();) {
            const auto found = entry.next();
            const int low = found.captured(1).toInt(nullptr, 16);
            const int high = found.captured(2).toInt(nullptr, 16);
            const QString target = found.captured(3);
            // A single destination is advanced by the offset into the range, on its last unit:
            // <0003> <0005> <0041> maps 3, 4 and 5 to A, B and C.
            if (target.startsWith(QLatin1Char('<'))) {
                const QString first = unicodeOf(target.mid(1, target.size() - 2));
                for (int glyph = low; glyph <= high && !first.isEmpty(); ++glyph)
                    map.insert(glyph, first.chopped(1) + QChar(first.back().unicode() + (glyph - low)));
            } else {
                // An array destination maps successive codes to its entries, stopping at high or
                // when the entries run out.
                int glyph = low;
                for (auto each = hexes.globalMatch(target); each.hasNext() && glyph <= high; ++glyph)
                    map.insert(glyph, unicodeOf(each.next().captured(1)));
            }
        }
    return map;
}

// Only hex strings are collected; text in parenthesised strings adds nothing.
QString pageText(const QByteArray& content, const QHash<int, PdfObject>& objects,
                 const QByteArray& resources) {
    QString text;
    QHash<int, QString> glyphs;
    static const QRegularExpression token(
        QStringLiteral("/(F\\d+)\\s+[-\\d.]+\\s+Tf|<([0-9a-fA-F]*)>|\\bET\\b"));
    // Maps by font resource name, so each font's ToUnicode stream is parsed once per page.
    QHash<QString, QHash<int, QString>> fonts;
    for (auto match = token.globalMatch(QString::fromLatin1(content)); match.hasNext();) {
        const auto found = match.next();
        if (!found.captured(1).isEmpty()) {
            const QString name = found.captured(1);
            if (!fonts.contains(name)) {
                const int font = reference(resources, ("/" + name.toLatin1()).constData());
                const int cmap = font >= 0 ? reference(objects.value(font).dictionary, "/ToUnicode") : -1;
                fonts.insert(name,
                             cmap >= 0 ? toUnicodeMap(objects.value(cmap).stream) : QHash<int, QString>());
            }
            // Until the first Tf, glyphs is empty and every code yields an empty string.
            glyphs = fonts.value(name);
        } else if (found.captured(0) == QLatin1String("ET")) {
            // One newline per text block, none before the first text and never two in a row.
            if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
                text += QLatin1Char('\n');
        } else {
            const QString hex = found.captured(2);
            // Codes are two bytes wide: <00030004> looks up codes 3 and 4, and unknown codes add
            // nothing.
            for (int i = 0; i + 4 <= hex.size(); i += 4)
                text += glyphs.value(hex.mid(i, 4).toInt(nullptr, 16));
        }
    }
    return text;
}

} // namespace

QStringList pageTexts(const QByteArray& pdf) {
    const QHash<int, PdfObject> objects = readObjects(pdf);
    int pagesId = -1;
    // Should several objects have this type, the last one met in the hash's unspecified order is
    // used.
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (it->dictionary.contains("/Type /Pages") || it->dictionary.contains("/Type/Pages"))
            pagesId = it.key();
    QStringList texts;
    // A file without a Pages object yields no pages at all.
    if (pagesId < 0)
        return texts;
    const QByteArray pages = objects.value(pagesId).dictionary;
    const qsizetype kidsAt = pages.indexOf("/Kids");
    // The Kids array is taken up to its first ']'.
    const QByteArray kids = pages.mid(kidsAt, pages.indexOf(']', kidsAt) - kidsAt);
    static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
    for (auto match = ref.globalMatch(QString::fromLatin1(kids)); match.hasNext();) {
        const PdfObject page = objects.value(match.next().captured(1).toInt());
        const int contents = reference(page.dictionary, "/Contents");
        // The page dictionary is the fallback, so inline resources such as "/Resources << /Font <<
        // /F1 5 0 R >> >>" still work. Both lookups give -1 there, and "/F1" is then found in the
        // page dictionary itself.
        QByteArray resources = page.dictionary;
        const int resourcesId = reference(page.dictionary, "/Resources");
        if (resourcesId >= 0)
            resources = objects.value(resourcesId).dictionary;
        const int fontsId = reference(resources, "/Font");
        if (fontsId >= 0)
            resources = objects.value(fontsId).dictionary;
        // A page without a Contents reference reads the empty stream of a default object and
        // contributes an empty string.
        texts << pageText(objects.value(contents).stream, objects, resources);
    }
    return texts;
}

} // namespace pdftext
