/*
 * Splits a CREATE TABLE statement into three parts so that one column's declared type or a
 * collation name can be rewritten and the statement rebuilt. The parts are a prefix up to the
 * opening parenthesis, the comma-separated definitions, and a suffix from the closing parenthesis.
 * Each column definition keeps its head (leading text and name), its type and the rest; table
 * constraints are kept whole in head. skipQuoted hides quotes, bracketed names and comments from
 * every scan, so commas and parentheses inside them never split anything. parse clears earlier
 * results and must succeed before the lookups and rewrites mean anything.
 */
#include "db/engine/ColumnDeclarations.h"

#include <QRegularExpression>

namespace db {

namespace {

// Where the quoted name, string or comment that starts at i ends (one past it); i itself when none starts.
qsizetype skipQuoted(const QString& text, qsizetype i) {
    // Returns i unchanged when no quote, bracket or comment starts at i. An unterminated one runs
    // to the end of text, and a '--' comment ends after its newline.
    const QChar c = text[i];
    QChar close;
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
        close = c;
    else if (c == QLatin1Char('['))
        close = QLatin1Char(']');
    else if (c == QLatin1Char('-') && text.mid(i, 2) == QLatin1String("--")) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? text.size() : end + 1;
    } else if (c == QLatin1Char('/') && text.mid(i, 2) == QLatin1String("/*")) {
        const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? text.size() : end + 2;
    } else
        return i;
    qsizetype j = i + 1;
    while (j < text.size()) {
        if (text[j] == close) {
            // A doubled quote stands for itself inside the quotes.
            if (close != QLatin1Char(']') && j + 1 < text.size() && text[j + 1] == close) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return text.size();
}

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Skips whitespace and comments only. A quote or bracket stops the scan, since it starts a name.
qsizetype skipSpaces(const QString& text, qsizetype i, qsizetype end) {
    while (i < end) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        const qsizetype after = skipQuoted(text, i);
        if (after != i && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('/'))) {
            i = after;
            continue;
        }
        break;
    }
    return i;
}

// The word or quoted name at i: its end, and its text without quotes.
qsizetype readName(const QString& text, qsizetype i, qsizetype end, QString& name) {
    const qsizetype quoted = skipQuoted(text, i);
    if (quoted != i) {
        // A quoted name loses its first and last character: [My Col] gives 'My Col'.
        name = text.mid(i + 1, quoted - i - 2);
        return quoted;
    }
    qsizetype j = i;
    while (j < end && isNameChar(text[j]))
        ++j;
    name = text.mid(i, j - i);
    return j;
}

bool isConstraintWord(const QString& word) {
    // These words start a table constraint when they open a definition, and end a column's type
    // when met after it.
    static const QStringList words = {"CONSTRAINT", "PRIMARY",   "NOT",     "NULL",
                                      "UNIQUE",     "CHECK",     "DEFAULT", "COLLATE",
                                      "REFERENCES", "GENERATED", "AS",      "FOREIGN"};
    return words.contains(word.toUpper());
}

} // namespace

bool ColumnDeclarations::parse(const QString& createTable) {
    m_definitions.clear();
    const QString& text = createTable;
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+(TEMP\\s+|TEMPORARY\\s+)?TABLE\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!create.match(text).hasMatch())
        return false;
    qsizetype i = 0;
    // The first '(' outside quotes opens the definitions, so a bracketed table name holding '(' is
    // passed over. m_prefix keeps everything up to and including it.
    while (i < text.size() && text[i] != QLatin1Char('(')) {
        const qsizetype after = skipQuoted(text, i);
        i = after == i ? i + 1 : after;
    }
    if (i >= text.size())
        return false;
    m_prefix = text.left(i + 1);

    // The definitions, split at the commas outside parentheses.
    QList<std::pair<qsizetype, qsizetype>> pieces;
    int depth = 0;
    qsizetype start = i + 1;
    qsizetype j = start;
    // depth counts nested parentheses, so DECIMAL(10,2) is not split. The ')' met at depth 0
    // closes the list and starts m_suffix; without one, parse fails.
    for (; j < text.size(); ++j) {
        const qsizetype after = skipQuoted(text, j);
        if (after != j) {
            j = after - 1;
            continue;
        }
        const QChar c = text[j];
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth-- == 0)
            break;
        else if (c == QLatin1Char(',') && depth == 0) {
            pieces.append({start, j});
            start = j + 1;
        }
    }
    if (j >= text.size())
        return false;
    pieces.append({start, j});
    m_suffix = text.mid(j);

    // 'CREATE TABLE t (a INT, b DECIMAL(10,2) NOT NULL, PRIMARY KEY(a))' gives the pieces ' a
    // INT', ' b DECIMAL(10,2) NOT NULL' and ' PRIMARY KEY(a)'.
    for (const auto& [from, to] : pieces) {
        Definition definition;
        const qsizetype nameStart = skipSpaces(text, from, to);
        QString name;
        const qsizetype nameEnd = readName(text, nameStart, to, name);
        // Not a column when the piece has no name, opens with a constraint word, or starts with
        // '('.
        definition.column = !name.isEmpty() && !(nameEnd == nameStart || isConstraintWord(name)) &&
                            text[nameStart] != QLatin1Char('(');
        if (!definition.column) {
            definition.head = text.mid(from, to - from);
            m_definitions.append(definition);
            continue;
        }
        definition.name = name;
        definition.head = text.mid(from, nameEnd - from);
        // The type: words up to the first constraint, with one parenthesised size after them.
        qsizetype typeStart = skipSpaces(text, nameEnd, to);
        qsizetype k = typeStart;
        qsizetype typeEnd = nameEnd;
        // The type is words up to a constraint word, plus everything to the first ')' once a '('
        // appears. For ' b DECIMAL(10,2) NOT NULL', head is ' b ', type is 'DECIMAL(10,2)' and
        // rest is ' NOT NULL'.
        while (k < to) {
            if (text[k] == QLatin1Char('(')) {
                const qsizetype close = text.indexOf(QLatin1Char(')'), k);
                typeEnd = close < 0 || close >= to ? to : close + 1;
                break;
            }
            QString word;
            const qsizetype wordEnd = readName(text, k, to, word);
            if (wordEnd == k || isConstraintWord(word))
                break;
            typeEnd = wordEnd;
            k = skipSpaces(text, wordEnd, to);
        }
        // With no type, head ends right at the name: 'c NOT NULL' gives head ' c', an empty type
        // and rest ' NOT NULL'.
        if (typeEnd == nameEnd)
            typeStart = nameEnd;
        definition.head = text.mid(from, typeStart - from);
        definition.type = text.mid(typeStart, typeEnd - typeStart);
        definition.rest = text.mid(typeEnd, to - typeEnd);
        m_definitions.append(definition);
    }
    return true;
}

qsizetype ColumnDeclarations::indexOf(const QString& column) const {
    for (qsizetype i = 0; i < m_definitions.size(); ++i) {
        if (m_definitions[i].column && m_definitions[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString ColumnDeclarations::declaredType(const QString& column) const {
    const qsizetype i = indexOf(column);
    // The type is compared in one form: '  unsigned   big int' gives 'UNSIGNED BIG INT'. An
    // unknown column gives empty text.
    return i < 0 ? QString() : m_definitions[i].type.simplified().toUpper();
}

bool ColumnDeclarations::setDeclaredType(const QString& column, const QString& type) {
    const qsizetype i = indexOf(column);
    if (i < 0)
        return false;
    Definition& definition = m_definitions[i];
    // Giving a type where there was none adds a space after the name: head ' c' becomes ' c ', so
    // text() yields ' c TEXT NOT NULL'.
    if (definition.type.isEmpty() && !definition.head.isEmpty() && !definition.head.back().isSpace())
        definition.head += QLatin1Char(' ');
    definition.type = type;
    return true;
}

int ColumnDeclarations::renameCollation(const QString& from, const QString& to) {
    // The optional double quote must close as it opened, and the lookahead keeps 'NOCASE' from
    // matching the start of 'NOCASEX'.
    const QRegularExpression collate(
        QStringLiteral("COLLATE(\\s+)(\"?)%1\\2(?![\\w$])").arg(QRegularExpression::escape(from)),
        QRegularExpression::CaseInsensitiveOption);
    int renamed = 0;
    for (Definition& definition : m_definitions) {
        if (!definition.column)
            continue;
        QString& rest = definition.rest;
        // Only where a clause can start: outside quotes and comments, at the start of a word.
        qsizetype i = 0;
        while (i < rest.size()) {
            const qsizetype after = skipQuoted(rest, i);
            if (after != i) {
                i = after;
                continue;
            }
            // Positions inside a word are passed over, so a name merely ending in COLLATE is not
            // taken for the clause.
            if (i > 0 && isNameChar(rest[i - 1])) {
                ++i;
                continue;
            }
            const QRegularExpressionMatch match = collate.match(
                rest, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (!match.hasMatch()) {
                ++i;
                continue;
            }
            // Whitespace after COLLATE is kept but any quotes are dropped: COLLATE "old" becomes
            // COLLATE new.
            const QString replacement = QStringLiteral("COLLATE") + match.captured(1) + to;
            rest.replace(i, match.capturedLength(), replacement);
            i += replacement.size();
            ++renamed;
        }
    }
    return renamed;
}

QString ColumnDeclarations::text() const {
    QStringList parts;
    for (const Definition& definition : m_definitions)
        parts << definition.head + definition.type + definition.rest;
    // The pieces hold their own spaces and the commas are put back between them, so an unchanged
    // parse gives back the exact input text.
    return m_prefix + parts.join(QLatin1Char(',')) + m_suffix;
}

} // namespace db
