/*
 * Translates Jet data-definition statements into the engine's SQL by walking the token list with
 * index arithmetic. translateDdl and translateColumnDefinition each build a DdlReader over the
 * caller's tokens and syntax. translate dispatches on the leading keywords to createTable,
 * createIndex or alterTable, which share column() for column definitions and elements() for
 * splitting parenthesised lists. Any part the reader does not rebuild itself goes through a
 * Rewriter in definition mode via rest(). An empty result means the statement was not recognised.
 * The reader holds references to the tokens and syntax, so both must outlive it.
 */
#include "db/engine/JetDdl.h"

#include "base/AppError.h"
#include "db/engine/JetRewriter.h"
#include "db/engine/JetSyntax.h"

namespace db::jet {

namespace {

class DdlReader {
  public:
    DdlReader(const Tokens& tokens, const EngineSyntax& syntax)
        : m_tokens(tokens), m_syntax(syntax), m_rewriter(tokens, syntax) {}

    QString translate();
    QString column(qsizetype begin, qsizetype end) const { return column(begin, end, nullptr); }

  private:
    // Index of the first solid token after i, or the token count when none remains; the is*
    // helpers below treat that count as a miss through their bounds check.
    qsizetype next(qsizetype i) const { return nextSolid(m_tokens, i + 1); }
    bool isWord(qsizetype i, const char* word) const {
        return i < m_tokens.size() && m_tokens[i].isWord(word);
    }
    bool isSymbol(qsizetype i, const char* symbol) const {
        return i < m_tokens.size() && m_tokens[i].isSymbol(symbol);
    }
    bool isName(qsizetype i) const { return i < m_tokens.size() && m_tokens[i].isName(); }
    // Identifier tokens are requoted by the engine syntax from their value, while any other name
    // keeps its text as written. There is no bounds check here, so callers test isName first.
    QString nameText(qsizetype i) const {
        const Token& token = m_tokens[i];
        return token.kind == TokenKind::Identifier ? m_syntax.quoteName(token.value) : token.text;
    }
    // Rewrites a token run in definition mode, with no schema, and trims it. This is the fallback
    // for every part of a statement that this reader does not rebuild itself.
    QString rest(const Tokens& tokens) const {
        return Rewriter(tokens, m_syntax, nullptr, Rewriter::Mode::Definition).rewriteAll().trimmed();
    }
    QString rest(qsizetype begin, qsizetype end) const { return rest(m_tokens.mid(begin, end - begin)); }

    QString createTable(qsizetype i);
    QString createIndex(qsizetype i, bool unique);
    QString alterTable(qsizetype i);
    QString column(qsizetype begin, qsizetype end, QString* autoColumn) const;
    QList<std::pair<qsizetype, qsizetype>> elements(qsizetype open, qsizetype close) const;

    const Tokens& m_tokens;
    const EngineSyntax& m_syntax;
    // Used only for closing(), which finds the parenthesis matching an opening one.
    const Rewriter m_rewriter;
};

// Anything that is not one of the recognised forms yields an empty text, including DROP followed
// by something that is not a name.
QString DdlReader::translate() {
    qsizetype i = nextSolid(m_tokens, 0);
    if (isWord(i, "CREATE")) {
        i = next(i);
        if (isWord(i, "TABLE"))
            return createTable(next(i));
        const bool unique = isWord(i, "UNIQUE");
        if (unique)
            i = next(i);
        if (isWord(i, "INDEX"))
            return createIndex(next(i), unique);
        return {};
    }
    if (isWord(i, "ALTER")) {
        i = next(i);
        return isWord(i, "TABLE") ? alterTable(next(i)) : QString();
    }
    if (isWord(i, "DROP")) {
        i = next(i);
        if (isWord(i, "TABLE") && isName(next(i)))
            return QStringLiteral("DROP TABLE ") + nameText(next(i));
        // For DROP INDEX idx ON t, the engine name comes from indexName(table, index), just as in
        // createIndex, so the drop finds the index that was created. Without ON, only the bare
        // index name is emitted.
        if (isWord(i, "INDEX") && isName(next(i))) {
            const qsizetype index = next(i);
            const qsizetype on = next(index);
            if (!isWord(on, "ON") || !isName(next(on)))
                return QStringLiteral("DROP INDEX ") + nameText(index);
            return QStringLiteral("DROP INDEX ") +
                   m_syntax.indexName(m_tokens[next(on)].name(), m_tokens[index].name());
        }
    }
    return {};
}

// The comma-separated parts of a parenthesised list, as [begin, end) ranges.
QList<std::pair<qsizetype, qsizetype>> DdlReader::elements(qsizetype open, qsizetype close) const {
    QList<std::pair<qsizetype, qsizetype>> list;
    // depth counts nested parentheses so that a comma inside them, as in DECIMAL(10,2), does not
    // split a part. The loop runs up to close inclusive so that the last part is closed there:
    // "(ID COUNTER, Amount DECIMAL(10,2))" gives two ranges.
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i <= close; ++i) {
        if (i < close && m_tokens[i].isSymbol("("))
            ++depth;
        else if (i < close && m_tokens[i].isSymbol(")"))
            --depth;
        else if (i == close || (depth == 0 && m_tokens[i].isSymbol(","))) {
            // A part with no solid token, as between two adjacent commas or inside empty
            // parentheses, is skipped.
            if (nextSolid(m_tokens, start, i) < i)
                list.append({start, i});
            start = i + 1;
        }
    }
    return list;
}

// name TYPE[(size)] [constraints...]
QString DdlReader::column(qsizetype begin, qsizetype end, QString* autoColumn) const {
    const qsizetype name = nextSolid(m_tokens, begin, end);
    qsizetype i = nextSolid(m_tokens, name + 1, end);
    // With no word after the name (no type given), the whole range passes through the rewriter.
    if (i >= end || m_tokens[i].kind != TokenKind::Word)
        return rest(begin, end);
    // Size values are collected from every number token inside the parentheses. TEXT(50) gives
    // {"50"} and DECIMAL(10,2) gives {"10","2"}. after then points just past the closing
    // parenthesis.
    const QString type = m_tokens[i].text.toUpper();
    qsizetype after = nextSolid(m_tokens, i + 1, end);
    QStringList size;
    if (after < end && m_tokens[after].isSymbol("(")) {
        const qsizetype close = m_rewriter.closing(after, end);
        for (qsizetype k = after + 1; k < close; ++k) {
            if (m_tokens[k].kind == TokenKind::Number)
                size << m_tokens[k].text;
        }
        after = close + 1;
    }
    // A counter type takes no size. When columnType returns an empty text for a type, the type and
    // its size are rewritten as written.
    const bool autoIncrement = m_syntax.isAutoIncrement(type);
    QString declared = m_syntax.columnType(type, autoIncrement ? QStringList() : size);
    if (declared.isEmpty())
        declared = rest(i, std::min(after, end));
    // Only a caller that passes autoColumn learns the counter's name; createTable uses it when
    // weighing table keys.
    if (autoIncrement && autoColumn)
        *autoColumn = m_tokens[name].name();

    // What follows the type, less Jet's compression flag and, for a counter, the key it already is.
    Tokens constraints;
    // Tokens are appended one at a time, spaces included. When the next solid token starts a
    // skipped phrase, k jumps to the phrase's last token so that ++k resumes after it, which also
    // drops the spaces before the phrase.
    for (qsizetype k = after; k < end; ++k) {
        const qsizetype word = nextSolid(m_tokens, k, end);
        if (word >= end)
            break;
        const qsizetype second = nextSolid(m_tokens, word + 1, end);
        if (isWord(word, "WITH") && (isWord(second, "COMPRESSION") || isWord(second, "COMP"))) {
            k = second;
            continue;
        }
        // For CONSTRAINT name PRIMARY KEY on a counter, k lands on KEY, so the whole clause is
        // left out.
        if (autoIncrement && isWord(word, "CONSTRAINT") && isName(second)) {
            const qsizetype primary = nextSolid(m_tokens, second + 1, end);
            if (isWord(primary, "PRIMARY")) {
                k = nextSolid(m_tokens, primary + 1, end);
                continue;
            }
        }
        if (autoIncrement && isWord(word, "PRIMARY") && isWord(second, "KEY")) {
            k = second;
            continue;
        }
        constraints.append(m_tokens[k]);
    }
    const QString tail = rest(constraints);
    // "Title TEXT(50) NOT NULL" becomes the quoted name, then the engine's type for TEXT with size
    // 50, then "NOT NULL".
    return nameText(name) + QLatin1Char(' ') + declared +
           (tail.isEmpty() ? QString() : QLatin1Char(' ') + tail);
}

// Requires a name followed by "("; text after the matching ")" is not carried over. Column
// definitions are emitted first and table constraints after them, whatever their order in the
// source.
QString DdlReader::createTable(qsizetype i) {
    if (!isName(i))
        return {};
    const QString table = nameText(i);
    const qsizetype open = next(i);
    if (!isSymbol(open, "("))
        return {};
    const qsizetype close = m_rewriter.closing(open, m_tokens.size());
    QString autoColumn;
    QStringList columns;
    QList<std::pair<qsizetype, qsizetype>> constraints;
    for (const auto& [begin, end] : elements(open, close)) {
        const qsizetype first = nextSolid(m_tokens, begin, end);
        for (const char* word : {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"}) {
            if (isWord(first, word)) {
                constraints.append({begin, end});
                break;
            }
        }
        // True only when this part was not just stored as a constraint.
        if (constraints.isEmpty() || constraints.last().first != begin)
            columns << column(begin, end, &autoColumn);
    }
    for (const auto& [begin, end] : constraints) {
        // A key on the counter alone is the counter itself.
        qsizetype k = nextSolid(m_tokens, begin, end);
        // Steps over CONSTRAINT and its name so that k rests on the constraint's kind.
        if (isWord(k, "CONSTRAINT"))
            k = nextSolid(m_tokens, nextSolid(m_tokens, k + 1, end) + 1, end);
        if (!autoColumn.isEmpty() && isWord(k, "PRIMARY")) {
            QStringList keyColumns;
            // Every name after PRIMARY other than the words PRIMARY and KEY counts as a key
            // column. Parentheses are not names, so "PRIMARY KEY (ID)" yields {ID}, which is
            // compared with the counter case-blind.
            for (qsizetype t = k; t < end; ++t) {
                if (m_tokens[t].isName() && !m_tokens[t].isWord("PRIMARY") && !m_tokens[t].isWord("KEY"))
                    keyColumns << m_tokens[t].name();
            }
            if (keyColumns.size() == 1 && keyColumns.first().compare(autoColumn, Qt::CaseInsensitive) == 0)
                continue;
        }
        columns << rest(begin, end);
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QStringLiteral(", ")));
}

// i is the index name; the form must be name ON table "(". Text after the column list is scanned
// only for PRIMARY. The index name is built with the table so that DROP INDEX ... ON can rebuild
// it.
QString DdlReader::createIndex(qsizetype i, bool unique) {
    const qsizetype on = next(i);
    if (!isName(i) || !isWord(on, "ON") || !isName(next(on)))
        return {};
    const qsizetype table = next(on);
    const qsizetype open = next(table);
    if (!isSymbol(open, "("))
        return {};
    const qsizetype close = m_rewriter.closing(open, m_tokens.size());
    // Jet's options: PRIMARY makes the index unique; DISALLOW NULL and IGNORE NULL have no equivalent here.
    for (qsizetype k = close + 1; k < m_tokens.size(); ++k) {
        if (m_tokens[k].isWord("PRIMARY"))
            unique = true;
    }
    return QStringLiteral("CREATE %1INDEX %2 ON %3 %4")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(),
             m_syntax.indexName(m_tokens[table].name(), m_tokens[i].name()), nameText(table),
             rest(open, std::min(close + 1, m_tokens.size())));
}

// Handles ADD [COLUMN] name definition and DROP [COLUMN] name. ADD CONSTRAINT, ADD PRIMARY and
// DROP CONSTRAINT yield an empty text, which leaves the statement to the caller. ALTER raises an
// AppError that carries the whole statement rewritten.
QString DdlReader::alterTable(qsizetype i) {
    if (!isName(i))
        return {};
    const QString table = nameText(i);
    qsizetype action = next(i);
    qsizetype target = next(action);
    if (isWord(target, "COLUMN"))
        target = next(target);
    if (isWord(action, "ADD") && !isWord(target, "CONSTRAINT") && !isWord(target, "PRIMARY") &&
        isName(target))
        return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
            .arg(table, column(target, m_tokens.size(), nullptr));
    if (isWord(action, "DROP") && !isWord(target, "CONSTRAINT") && isName(target))
        return QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, nameText(target));
    if (isWord(action, "ALTER"))
        throw base::AppError(
            QStringLiteral("La modification du type d'une colonne (ALTER COLUMN) n'est pas prise en "
                           "charge par la base de données.\r%1")
                .arg(rest(0, m_tokens.size())));
    return {};
}

} // namespace

// A fresh reader is built per call, so no state carries over between statements.
QString translateDdl(const Tokens& tokens, const EngineSyntax& syntax) {
    return DdlReader(tokens, syntax).translate();
}

QString translateColumnDefinition(const Tokens& tokens, qsizetype begin, qsizetype end,
                                  const EngineSyntax& syntax) {
    return DdlReader(tokens, syntax).column(begin, end);
}

} // namespace db::jet
