/*
 * Holds an ini file as a list of Line records, each keeping its original text beside the section
 * it belongs to and its key, so lines that are not touched are written back exactly. Parsing tags
 * each line with the section of the last header seen, and lookups scan the list for the first
 * matching key. A setter rewrites a line only when its stored value differs. A new key goes after
 * the last non-blank line of the first header of that name, or into a new section at the end. The
 * path of a file that could not be read is remembered, so that save refuses to overwrite it.
 */
#include "base/IniFile.h"

#include "base/AppError.h"
#include "base/Win1252.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace base {

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isQuote(QChar c) {
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

} // namespace

IniFile::IniFile(const QString& path) {
    // A missing file leaves the object empty, and a later save to that path is allowed.
    if (!QFileInfo(path).isFile())
        return;
    try {
        parse(win1252::readTextFile(path));
    } catch (const AppError&) {
        // An unreadable file reads as an empty one, as the profile functions answer.
        m_lines.clear();
        // The absolute path is kept so that save also recognises the file when it is named another
        // way, such as "./a.ini" and "a.ini".
        m_unreadablePath = QFileInfo(path).absoluteFilePath();
    }
}

IniFile::Line IniFile::parseLine(const QString& text, const QString& currentSection) {
    Line line;
    line.text = text;
    line.section = currentSection;
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('['))) {
        int end = trimmed.indexOf(QLatin1Char(']'));
        // A header with no closing bracket still opens a section named up to the end of the line:
        // "[Main" names Main.
        if (end < 0)
            end = trimmed.size();
        line.header = true;
        line.section = trimmed.mid(1, end - 1).trimmed();
        return line;
    }
    // Comment lines carry the current section but no key, so lookups pass over them.
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
        return line;
    const int equals = text.indexOf(QLatin1Char('='));
    // The key is the text before the first "=": "a=b=c" has key "a" and value "b=c". A line
    // without "=", or one that starts with it, gets no key.
    if (equals > 0)
        line.key = text.left(equals).trimmed();
    return line;
}

void IniFile::parse(const QString& text) {
    m_lines.clear();
    QStringList rows = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // text() adds CR LF after every line, so keeping the empty piece after a final line break
    // would grow the file by one blank line on each save.
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    QString section;
    for (const QString& row : rows) {
        Line line = parseLine(row, section);
        // A header replaces the section that is carried forward; every other line passes it on
        // unchanged.
        section = line.section;
        m_lines.append(line);
    }
}

QString IniFile::text() const {
    QString result;
    for (const Line& line : m_lines)
        result += line.text + QStringLiteral("\r\n");
    return result;
}

void IniFile::save(const QString& path) const {
    if (!m_unreadablePath.isEmpty() && QFileInfo(path).absoluteFilePath() == m_unreadablePath)
        throw AppError(
            QStringLiteral("Le fichier « %1 » n'a pas pu être lu : il n'est pas réécrit, pour que rien "
                           "de son contenu ne soit perdu.")
                .arg(path));
    win1252::writeTextFile(path, text());
}

QString IniFile::valueOf(const Line& line) {
    QString value = line.text.mid(line.text.indexOf(QLatin1Char('=')) + 1).trimmed();
    // Only a matching pair of quotes is stripped: "'x y'" reads as x y, while a lone quote or
    // mismatched quotes stay as written.
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

QString IniFile::encodeValue(const QString& value) {
    // A line break in a value would start a new line of the file, and with it a key or a section.
    QString text = value;
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Quotes keep what reading would otherwise trim or strip.
    const bool quoted = text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
    // Example: " a" is stored as "\" a\"" and "'x'" as "\"'x'\"", so reading each back gives
    // exactly the text that was set.
    if (quoted || text != text.trimmed())
        text = QLatin1Char('"') + text + QLatin1Char('"');
    return text;
}

int IniFile::find(const QString& section, const QString& key) const {
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        // The first matching line wins; later duplicates are invisible to value but are deleted by
        // remove.
        if (!line.header && !line.key.isEmpty() && sameName(line.section, section) && sameName(line.key, key))
            return i;
    }
    return -1;
}

bool IniFile::contains(const QString& section, const QString& key) const {
    return find(section, key) >= 0;
}

bool IniFile::containsSection(const QString& section) const {
    for (const Line& line : m_lines)
        if (line.header && sameName(line.section, section))
            return true;
    return false;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const {
    const int index = find(section, key);
    return index < 0 ? defaultValue : valueOf(m_lines[index]);
}

int IniFile::intValue(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    // The value arrives trimmed, so text such as "12x" or an empty value is not a number and
    // yields the default.
    const int number = value(section, key).toInt(&ok, 10);
    return ok ? number : defaultValue;
}

bool IniFile::boolValue(const QString& section, const QString& key, bool defaultValue) const {
    // Example: "2" reads as true, "0" as false, and "yes", not being a number, as the default.
    return intValue(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QString encoded = encodeValue(value);
    const int index = find(section, key);
    if (index >= 0) {
        Line& line = m_lines[index];
        // Comparing the decoded value keeps a line that already holds the value exactly as
        // written; a rewrite uses the trimmed key, so "  Key = v" becomes "Key=w".
        if (valueOf(line) != value)
            line.text = line.key + QLatin1Char('=') + encoded;
        return;
    }
    Line added;
    added.section = section;
    added.key = key.trimmed();
    added.text = added.key + QLatin1Char('=') + encoded;

    // Only the first header of that name receives a new key, even when sections of the same name
    // appear again later in the file.
    int header = -1;
    for (int i = 0; i < m_lines.size() && header < 0; ++i)
        if (m_lines[i].header && sameName(m_lines[i].section, section))
            header = i;
    if (header >= 0) {
        added.section = m_lines[header].section;
        int last = header;
        // The key goes after the last non-blank line before the next header, so blank lines that
        // separate sections stay below it.
        for (int i = header + 1; i < m_lines.size() && !m_lines[i].header; ++i)
            if (!m_lines[i].text.trimmed().isEmpty())
                last = i;
        m_lines.insert(last + 1, added);
        return;
    }
    // A blank separator line is added before the new section unless the file already ends with
    // one; parseLine turns the empty text into a keyless line of the previous section.
    if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
        m_lines.append(parseLine(QString(), m_lines.last().section));
    Line title;
    title.header = true;
    title.section = section;
    title.text = QLatin1Char('[') + section + QLatin1Char(']');
    m_lines.append(title);
    m_lines.append(added);
}

void IniFile::setInt(const QString& section, const QString& key, int value) {
    setValue(section, key, QString::number(value));
}

void IniFile::setBool(const QString& section, const QString& key, bool value) {
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::remove(const QString& section, const QString& key) {
    bool removed = false;
    // The search restarts after each removal because indices shift, which also removes copies of
    // the key in later sections of the same name.
    for (int index = find(section, key); index >= 0; index = find(section, key)) {
        m_lines.removeAt(index);
        removed = true;
    }
    return removed;
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Line& line : m_lines)
        if (line.header && !names.contains(line.section, Qt::CaseInsensitive))
            names.append(line.section);
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList names;
    for (const Line& line : m_lines)
        if (!line.header && !line.key.isEmpty() && sameName(line.section, section) &&
            !names.contains(line.key, Qt::CaseInsensitive))
            names.append(line.key);
    return names;
}

} // namespace base
