/*
 * Loads the sort definition file as a list of lines, each with its own line end, parses the sort
 * lines out of it, and writes back only their tick characters, or a whole new file when none
 * existed. load strips and keeps any UTF-8 byte-order mark, decodes as UTF-8 and falls back to
 * Windows-1252 when that fails. save edits the kept lines in place, then joined and encoded
 * rebuild the bytes with the same mark and encoding. The write goes through QSaveFile, which
 * commits the whole file or reports failure.
 */
#include "contracts/SortListFile.h"

#include "base/AppError.h"
#include "base/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace contracts {

namespace {

const QByteArray Utf8Mark("\xEF\xBB\xBF");

bool isSortLine(const QString& text) {
    return !text.trimmed().isEmpty();
}

// Character 1 of the line, a whole code point even when it lies outside the basic plane.
qsizetype tickLength(const QString& text) {
    // A tick outside the basic plane takes two QChars; replacing one alone would split the
    // surrogate pair.
    return text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1;
}

SortLine parse(const QString& text) {
    SortLine line;
    const qsizetype start = tickLength(text);
    // Only '*' in character 1 selects; "*Name=NAME DESC" gives caption "Name" and term "NAME
    // DESC", and a line with no '=' is all caption with an empty term.
    line.selected = text.startsWith(QLatin1Char('*'));
    // The search starts after the tick, so a '=' used as the tick is not taken as the separator.
    const qsizetype equals = text.indexOf(QLatin1Char('='), start);
    if (equals < 0) {
        line.caption = text.mid(start);
    } else {
        line.caption = text.mid(start, equals - start);
        line.term = text.mid(equals + 1);
    }
    return line;
}

} // namespace

SortListFile SortListFile::load(const QString& path) {
    SortListFile file;
    file.m_path = path;
    // An empty path or a missing file leaves exists false with no lines, so a later save writes
    // the file from scratch.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return file;
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        throw base::AppError(
            QStringLiteral("Impossible de lire le fichier « %1 » : %2").arg(path, input.errorString()));
    QByteArray bytes = input.readAll();
    file.m_exists = true;
    if (bytes.startsWith(Utf8Mark)) {
        file.m_byteOrderMark = Utf8Mark;
        bytes.remove(0, Utf8Mark.size());
    }
    // Stateless decoding sees the whole buffer at once; any invalid sequence sets the error and
    // the bytes are decoded again as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    file.m_utf8 = !utf8.hasError();
    if (!file.m_utf8)
        text = base::win1252::decode(bytes);

    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        // "a\r\nb\nc" gives ("a", CR LF), ("b", LF) and ("c", no end); the loop index then skips
        // the LF of a CR LF.
        const bool crLf = c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n');
        const qsizetype endLength = crLf ? 2 : 1;
        file.m_lines.append({text.mid(start, i - start), text.mid(i, endLength)});
        i += endLength - 1;
        start = i + 1;
    }
    // Text after the last break becomes a line with no end; a file ending in a break adds no empty
    // line.
    if (start < text.size())
        file.m_lines.append({text.mid(start), QString()});
    return file;
}

QList<SortLine> SortListFile::sortLines() const {
    QList<SortLine> result;
    for (const Line& line : m_lines)
        if (isSortLine(line.text))
            result.append(parse(line.text));
    return result;
}

void SortListFile::save(const QList<SortLine>& lines) {
    if (!m_exists) {
        m_lines.clear();
        m_byteOrderMark.clear();
        for (const SortLine& line : lines)
            m_lines.append({(line.selected ? QStringLiteral("*") : QStringLiteral(" ")) + line.caption +
                                QLatin1Char('=') + line.term,
                            QStringLiteral("\r\n")});
        // Captions the code page cannot hold are kept by writing UTF-8, which is read back as such.
        const QString text = joined();
        // UTF-8 is chosen only when a round trip through Windows-1252 changes the text.
        m_utf8 = base::win1252::decode(base::win1252::encode(text)) != text;
    } else {
        qsizetype index = 0;
        for (Line& line : m_lines) {
            // Given lines are matched to sort lines in file order; surplus file lines keep their
            // ticks and surplus given lines are ignored.
            if (!isSortLine(line.text) || index >= lines.size())
                continue;
            line.text.replace(0, tickLength(line.text),
                              lines[index++].selected ? QLatin1Char('*') : QLatin1Char(' '));
        }
    }
    QSaveFile output(m_path);
    if (!output.open(QIODevice::WriteOnly) || output.write(encoded()) < 0 || !output.commit())
        throw base::AppError(
            QStringLiteral("Impossible d'écrire le fichier « %1 » : %2").arg(m_path, output.errorString()));
    // Once written, a later save on the same object patches the lines instead of rebuilding them.
    m_exists = true;
}

QString SortListFile::joined() const {
    QString text;
    for (const Line& line : m_lines)
        text += line.text + line.end;
    return text;
}

QByteArray SortListFile::encoded() const {
    const QString text = joined();
    if (!m_utf8)
        return m_byteOrderMark + base::win1252::encode(text);
    QStringEncoder utf8(QStringEncoder::Utf8);
    return m_byteOrderMark + QByteArray(utf8.encode(text));
}

} // namespace contracts
