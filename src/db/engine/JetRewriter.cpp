/*
 * Rewrites a range of Jet tokens into the engine's SQL, one parenthesis level at a time. pieces()
 * turns each token into a Piece: words go through wordText, literals through the engine syntax,
 * and each parenthesized group is rewritten recursively through rewriteLevel, except the VALUES
 * list of an INSERT, which goes through insertedValues. rewriteLevel then takes TOP n out of the
 * level, lets rewriteExpressions read the level in Statement mode, and converts any & chains still
 * left. It adds the case-blind collation to ORDER BY and GROUP BY terms and puts TOP back as the
 * engine's limit clause, with the tie terms from describeTies. The parenthesis table, column types
 * and INSERT target are built once in the constructor and read by every level.
 */
#include "db/engine/JetRewriter.h"

#include "base/AppError.h"
#include "db/engine/JetSyntax.h"

#include <QSet>

namespace db::jet {

// Falls back to end when the table holds no match (negative) or the match lies at or past end. For
// example, open 3 matched at 9 with end 7 gives 7, so the caller takes everything up to end as the
// group's inside.
qsizetype Rewriter::closing(qsizetype open, qsizetype end) const {
    const qsizetype close = m_closing[open];
    return close >= 0 && close < end ? close : end;
}

// Compares the piece's text, which may already be rewritten, without regard to case; pieces that
// stand for no token (groups, inserted concatenations or collations) never match.
bool Rewriter::isWord(const Piece& piece, const char* word) const {
    return piece.token >= 0 && m_tokens[piece.token].kind == TokenKind::Word &&
           piece.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool Rewriter::isSymbol(const Piece& piece, const char* symbol) const {
    return piece.token >= 0 && m_tokens[piece.token].isSymbol(symbol);
}

int Rewriter::booleanConstant(const Token& token, const Piece* previous) const {
    // True, Yes, On: -1; False, No, Off: 0. On and Off only where a value is compared or listed, ON
    // being a join's keyword too; never an alias, nor the NO of "ON DELETE NO ACTION".
    const bool yes = token.isWord("TRUE") || token.isWord("YES") || token.isWord("ON");
    const bool no = token.isWord("FALSE") || token.isWord("NO") || token.isWord("OFF");
    if (!yes && !no)
        return -1;
    // After AS the word is an alias, so Yes or On there stays a name.
    if (previous && isWord(*previous, "AS"))
        return -1;
    // Keeps the NO of ON DELETE NO ACTION and ON UPDATE NO ACTION.
    if (token.isWord("NO") && previous && (isWord(*previous, "DELETE") || isWord(*previous, "UPDATE")))
        return -1;
    if (token.isWord("ON") || token.isWord("OFF")) {
        // With no previous piece the word opens the level, so a value is taken as expected.
        // Because of the || short-circuit, *previous is never read while previous is null.
        bool valueExpected = !previous;
        for (const char* symbol : {"=", "<>", "<", ">", "<=", ">=", ","})
            valueExpected = valueExpected || isSymbol(*previous, symbol);
        // For example, "Flag = On" has "=" before On and gives 1, while "JOIN B ON A.x" has the
        // name B before ON and gives -1.
        if (!valueExpected)
            return -1;
    }
    return yes ? 1 : 0;
}

QString Rewriter::wordText(qsizetype index, qsizetype end, const Pieces& before) const {
    const Token& token = m_tokens[index];
    const qsizetype next = nextSolid(m_tokens, index + 1, end);
    qsizetype previous = before.size() - 1;
    // Steps back over blank pieces so that previous is the last solid piece already built at this
    // level.
    while (previous >= 0 && before[previous].token >= 0 && m_tokens[before[previous].token].isSpace())
        --previous;
    // A table named like a function: INSERT INTO Format (...)
    const bool tableName =
        previous >= 0 && (isWord(before[previous], "INTO") || isWord(before[previous], "UPDATE"));
    // A word directly followed by "(" is read as a function call, unless it is the table just
    // named after INTO or UPDATE.
    if (next < end && m_tokens[next].isSymbol("(") && !tableName) {
        QString name = token.text.toUpper();
        // Drops the trailing $, so Left$ and Left look up the same engine name.
        if (name.endsWith(QLatin1Char('$')))
            name.chop(1);
        const QString engineName = m_syntax.functionName(name);
        // A function the syntax has no name for keeps the text as written.
        return engineName.isEmpty() ? token.text : engineName;
    }
    const bool qualified =
        (previous >= 0 && isSymbol(before[previous], ".")) || (next < end && m_tokens[next].isSymbol("."));
    // A word beside a dot is part of a qualified name (T.Yes), so it is never taken as a constant.
    const int constant = qualified ? -1 : booleanConstant(token, previous >= 0 ? &before[previous] : nullptr);
    if (constant >= 0)
        return m_syntax.boolLiteral(constant == 1);
    if (token.isWord("DISTINCTROW"))
        return QStringLiteral("DISTINCT");
    return token.text;
}

// Accepts only INSERT INTO name (columns) followed by SELECT or VALUES (. Any other statement
// gives an empty target, with values -1 and select false.
Rewriter::InsertTarget Rewriter::insertTarget(const Tokens& tokens) {
    InsertTarget target;
    const qsizetype end = tokens.size();
    qsizetype i = nextSolid(tokens, 0);
    if (i == end || !tokens[i].isWord("INSERT"))
        return {};
    i = nextSolid(tokens, i + 1);
    if (i == end || !tokens[i].isWord("INTO"))
        return {};
    i = nextSolid(tokens, i + 1);
    if (i == end || !tokens[i].isName())
        return {};
    target.table = tokens[i].name();
    i = nextSolid(tokens, i + 1);
    if (i == end || !tokens[i].isSymbol("("))
        return {};
    for (i = nextSolid(tokens, i + 1); i < end && !tokens[i].isSymbol(")"); i = nextSolid(tokens, i + 1)) {
        if (tokens[i].isSymbol(","))
            continue;
        if (!tokens[i].isName())
            return {};
        // T.Column names the column of T.
        const qsizetype dot = nextSolid(tokens, i + 1);
        // For T.Column only the part after the dot goes into the column list.
        if (dot < end && tokens[dot].isSymbol(".")) {
            i = nextSolid(tokens, dot + 1);
            if (i == end || !tokens[i].isName())
                return {};
        }
        target.columns.append(tokens[i].name());
    }
    // The column list was never closed.
    if (i == end)
        return {};
    i = nextSolid(tokens, i + 1);
    if (i < end && tokens[i].isWord("SELECT")) {
        target.select = true;
        return target;
    }
    if (i == end || !tokens[i].isWord("VALUES"))
        return {};
    i = nextSolid(tokens, i + 1);
    if (i == end || !tokens[i].isSymbol("("))
        return {};
    // Keeps the index of the VALUES "(" so that pieces() can recognize that group.
    target.values = i;
    return target;
}

// The values of INSERT ... VALUES, each converted as Jet converts it for its column.
QString Rewriter::insertedValues(qsizetype open, qsizetype close) const {
    QString text;
    qsizetype start = open + 1;
    int item = 0;
    // The loop runs up to close itself, so the last value is flushed when i reaches close.
    for (qsizetype i = start; i <= close; ++i) {
        // A nested group is skipped whole, so its commas do not split values.
        if (i < close && m_tokens[i].isSymbol("(")) {
            i = closing(i, close);
            continue;
        }
        if (i < close && !m_tokens[i].isSymbol(","))
            continue;
        // Each value is rewritten as a nested level of its own.
        Level value = rewriteLevel(start, i, true);
        // Blanks around the value stay outside the conversion.
        const QString trimmed = value.text.trimmed();
        // Values are matched to columns by position. In INSERT INTO T (A, B) VALUES (1, 'x'), 1
        // goes to A and 'x' to B. A third value has no column and is kept as rewritten. A value
        // the level reads as more than one item is not converted.
        if (item < m_insert.columns.size() && !trimmed.isEmpty() && value.shape.items.size() == 1) {
            const QString& column = m_insert.columns[item];
            // The offset of the trimmed text lets the leading and trailing blanks be put back
            // around the converted value.
            const qsizetype lead = value.text.indexOf(trimmed);
            value.text =
                value.text.left(lead) +
                storedAs(m_syntax, trimmed, value.shape.items.first(), m_columns.type(m_insert.table, column),
                         m_columns.table(m_insert.table, column), column) +
                value.text.mid(lead + trimmed.size());
        }
        text += value.text;
        // The separating comma is copied, but the closing ")" is not, because pieces() adds it
        // around the whole list.
        if (i < close)
            text += m_tokens[i].text;
        start = i + 1;
        ++item;
    }
    return text;
}

Pieces Rewriter::pieces(qsizetype begin, qsizetype end) const {
    Pieces list;
    for (qsizetype i = begin; i < end; ++i) {
        const Token& token = m_tokens[i];
        // Only the INSERT's VALUES group, and only when its ")" falls inside the range, is
        // converted per column. Its piece carries no items or shape.
        if (token.isSymbol("(") && i == m_insert.values && m_closing[i] >= 0 && m_closing[i] < end) {
            Piece group;
            group.text = QLatin1Char('(') + insertedValues(i, m_closing[i]) + QLatin1Char(')');
            group.group = true;
            list.append(group);
            i = m_closing[i];
            continue;
        }
        if (token.isSymbol("(")) {
            const qsizetype close = closing(i, end);
            const Level inner = rewriteLevel(i + 1, close, true);
            Piece group;
            group.text = QLatin1Char('(') + inner.text;
            // An unclosed group gets no ")", so unbalanced text keeps its shape. Setting i = close
            // lets the loop's ++ step past the ")".
            if (close < end)
                group.text += QLatin1Char(')');
            group.group = true;
            group.items = inner.shape.items;
            group.column = inner.shape.column;
            group.height = inner.shape.height;
            list.append(group);
            i = close;
            continue;
        }
        Piece piece;
        piece.token = i;
        switch (token.kind) {
        case TokenKind::Word:
            piece.text = wordText(i, end, list);
            if (token.isWord("NULL"))
                piece.type = ValueType::Null;
            // Any word whose output is the engine's boolean literal (True, Yes, or On where a
            // value is expected) is marked as a Boolean literal.
            if (piece.text == m_syntax.boolLiteral(true) || piece.text == m_syntax.boolLiteral(false)) {
                piece.type = ValueType::Boolean;
                piece.literal = true;
            }
            break;
        case TokenKind::Identifier:
            piece.text = m_syntax.quoteName(token.value);
            break;
        case TokenKind::String:
            piece.text = m_syntax.textLiteral(token.value);
            piece.type = ValueType::Text;
            piece.literal = true;
            break;
        case TokenKind::Date:
            piece.text = m_syntax.dateLiteral(token.value);
            piece.type = ValueType::Date;
            piece.literal = true;
            break;
        case TokenKind::Number:
            piece.text = token.text;
            piece.type = ValueType::Number;
            piece.literal = true;
            break;
        default:
            piece.text = token.text;
            break;
        }
        list.append(piece);
    }
    return list;
}

bool Rewriter::isBoundary(const Piece& piece) const {
    static const char* const symbols[] = {",", "=", "<>", "<", ">", "<=", ">=", "!=", "==", ";"};
    static const char* const words[] = {
        "AND",      "OR",     "NOT",   "XOR",   "EQV",   "IMP",   "LIKE",   "IS",     "IN",     "BETWEEN",
        "AS",       "SELECT", "FROM",  "WHERE", "ORDER", "GROUP", "BY",     "HAVING", "ON",     "JOIN",
        "LEFT",     "RIGHT",  "INNER", "OUTER", "FULL",  "CROSS", "SET",    "VALUES", "ASC",    "DESC",
        "DISTINCT", "TOP",    "UNION", "ALL",   "LIMIT", "INTO",  "ESCAPE", "UPDATE", "DELETE", "INSERT",
        "PERCENT",  "CASE",   "WHEN",  "THEN",  "ELSE",  "END",   "COLLATE"};
    // Pieces without a token, such as groups, are never boundaries, so a parenthesized group can
    // be an operand of &.
    if (piece.token < 0)
        return false;
    for (const char* symbol : symbols) {
        if (isSymbol(piece, symbol))
            return true;
    }
    for (const char* word : words) {
        if (isWord(piece, word))
            return true;
    }
    return false;
}

// Recognizes TOP only as SELECT [DISTINCT|ALL] TOP number [PERCENT]. For example, "SELECT TOP 5
// PERCENT Name" gives count "5" and percent true, and leaves "SELECT Name". The empty Top returned
// otherwise has an empty count, which rewriteLevel reads as "no TOP".
EngineSyntax::Top Rewriter::takeTop(Pieces& list) const {
    auto solid = [&](qsizetype from) {
        while (from < list.size() && list[from].token >= 0 && m_tokens[list[from].token].isSpace())
            ++from;
        return from;
    };
    EngineSyntax::Top top;
    qsizetype i = solid(0);
    if (i >= list.size() || !isWord(list[i], "SELECT"))
        return {};
    i = solid(i + 1);
    if (i < list.size() && (isWord(list[i], "DISTINCT") || isWord(list[i], "ALL"))) {
        top.distinct = isWord(list[i], "DISTINCT");
        i = solid(i + 1);
    }
    if (i >= list.size() || !isWord(list[i], "TOP"))
        return {};
    const qsizetype number = solid(i + 1);
    if (number >= list.size() || list[number].token < 0 ||
        m_tokens[list[number].token].kind != TokenKind::Number)
        return {};
    qsizetype after = solid(number + 1);
    if (after < list.size() && isWord(list[after], "PERCENT")) {
        top.percent = true;
        after = solid(after + 1);
    }
    top.count = list[number].text;
    // Removes everything from TOP up to the first solid piece after the count or PERCENT,
    // including the blanks between.
    list.remove(i, after - i);
    return top;
}

// A subquery that names a table it does not read itself (C.State, C being the outer query's table): the
// engine cannot count its tied rows apart from the outer row.
bool Rewriter::readsOuterRows(qsizetype begin, qsizetype end) const {
    // Names followed by "." are collected as qualifiers and other names separately, both in upper
    // case. In "FROM Orders O WHERE O.State = C.State" the qualifier C is never named on its own,
    // so the result is true.
    QSet<QString> qualifiers, names;
    for (qsizetype i = begin; i < end; ++i) {
        if (!m_tokens[i].isName())
            continue;
        const qsizetype next = nextSolid(m_tokens, i + 1, end);
        const bool qualifier = next < end && m_tokens[next].isSymbol(".");
        (qualifier ? qualifiers : names).insert(m_tokens[i].name().toUpper());
    }
    for (const QString& qualifier : qualifiers) {
        if (!names.contains(qualifier))
            return true;
    }
    return false;
}

// Jet's TOP n keeps the rows that tie with the last one on the ORDER BY terms: those terms and the FROM
// clause go to the engine's limit. Left out (n rows exactly) where the terms name the select list's
// aliases or places, which the FROM clause alone cannot read, and for DISTINCT and UNION.
void Rewriter::describeTies(const Pieces& list, qsizetype tail, EngineSyntax::Top& top) const {
    auto solidAfter = [&](qsizetype from) {
        while (from < tail && list[from].token >= 0 && m_tokens[list[from].token].isSpace())
            ++from;
        return from;
    };
    qsizetype from = -1, order = -1;
    QSet<QString> aliases;
    for (qsizetype i = 0; i < tail; ++i) {
        if (isWord(list[i], "UNION"))
            return;
        // Aliases are gathered only before FROM, and ORDER BY is looked for only after it.
        if (from < 0 && isWord(list[i], "AS")) {
            const qsizetype name = solidAfter(i + 1);
            if (name < tail && list[name].token >= 0 && m_tokens[list[name].token].isName())
                aliases.insert(m_tokens[list[name].token].name().toUpper());
        }
        if (from < 0 && isWord(list[i], "FROM"))
            from = i;
        if (from >= 0 && isWord(list[i], "ORDER") && isWord(list[solidAfter(i + 1)], "BY"))
            order = i;
    }
    // With DISTINCT, without FROM or without ORDER BY, nothing is set and the engine keeps exactly
    // n rows.
    if (top.distinct || from < 0 || order < 0)
        return;
    QString fromText, terms;
    // fromText starts at the FROM keyword itself and stops before ORDER.
    for (qsizetype i = from; i < order; ++i)
        fromText += list[i].text;
    // solidAfter(order + 1) is the BY piece, so the terms start just after it and end at tail.
    for (qsizetype i = solidAfter(order + 1) + 1; i < tail; ++i) {
        const qsizetype token = list[i].token;
        // A number (a place in the select list) or an alias among the terms gives up on ties.
        if (token >= 0 && (m_tokens[token].kind == TokenKind::Number ||
                           (m_tokens[token].isName() && aliases.contains(m_tokens[token].name().toUpper()))))
            return;
        terms += list[i].text;
    }
    top.from = fromText;
    top.orderTerms = terms.trimmed();
}

void Rewriter::rewriteConcatenations(Pieces& list) const {
    auto isSpace = [&](const Piece& piece) { return piece.token >= 0 && m_tokens[piece.token].isSpace(); };
    qsizetype start = 0;
    while (start < list.size()) {
        // A run between boundaries is one & chain at most. Boundaries are skipped one at a time.
        if (isBoundary(list[start])) {
            ++start;
            continue;
        }
        qsizetype stop = start;
        bool hasAmpersand = false;
        while (stop < list.size() && !isBoundary(list[stop])) {
            hasAmpersand = hasAmpersand || isSymbol(list[stop], "&");
            ++stop;
        }
        if (!hasAmpersand) {
            start = stop;
            continue;
        }
        // The blanks at both ends of the run are left out of the operands.
        qsizetype first = start;
        while (first < stop && isSpace(list[first]))
            ++first;
        qsizetype last = stop;
        while (last > first && isSpace(list[last - 1]))
            --last;
        QList<EngineSyntax::Operand> operands;
        QString text;
        int solidPieces = 0;
        bool nullFree = false;
        // The loop runs up to last itself, so the final operand is flushed there.
        for (qsizetype i = first; i <= last; ++i) {
            if (i == last || isSymbol(list[i], "&")) {
                // An operand counts as possibly null unless it is a single solid literal piece.
                // For example, 'a' & Name gives ('a', false) and (Name, true).
                operands.append({text.trimmed(), !(solidPieces == 1 && nullFree)});
                text.clear();
                solidPieces = 0;
                continue;
            }
            text += list[i].text;
            if (!isSpace(list[i])) {
                ++solidPieces;
                nullFree = list[i].literal;
            }
        }
        // The blanks around the operands stay pieces of their own, so that later steps can still tell them.
        list.remove(first, last - first);
        Piece concatenation;
        concatenation.text = m_syntax.concatenation(operands);
        list.insert(first, concatenation);
        // Moves past the new piece and the trailing blanks left in place. With first 2, last 7 and
        // stop 9, start becomes 5, the old stop's piece.
        start = first + 1 + (stop - last);
    }
}

void Rewriter::collateTerms(Pieces& list) const {
    auto isSpace = [&](const Piece& piece) { return piece.token >= 0 && m_tokens[piece.token].isSpace(); };
    auto isStop = [&](const Piece& piece) {
        return isWord(piece, "HAVING") || isWord(piece, "ORDER") || isWord(piece, "GROUP") ||
               isWord(piece, "UNION") || isWord(piece, "LIMIT") || isSymbol(piece, ";");
    };
    // Only ORDER or GROUP followed, across blanks, by BY starts a term list.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!isWord(list[i], "ORDER") && !isWord(list[i], "GROUP"))
            continue;
        qsizetype by = i + 1;
        while (by < list.size() && isSpace(list[by]))
            ++by;
        if (by >= list.size() || !isWord(list[by], "BY"))
            continue;
        qsizetype termStart = by + 1;
        // Terms end at commas. Commas inside a function's parentheses are hidden in group pieces,
        // so they do not split a term.
        for (qsizetype j = termStart; j <= list.size(); ++j) {
            const bool atEnd = j == list.size() || isStop(list[j]);
            if (!atEnd && !isSymbol(list[j], ","))
                continue;
            // The term is [termStart, j); its expression ends before a trailing ASC or DESC.
            qsizetype last = j;
            while (last > termStart && isSpace(list[last - 1]))
                --last;
            if (last > termStart && (isWord(list[last - 1], "ASC") || isWord(list[last - 1], "DESC"))) {
                --last;
                while (last > termStart && isSpace(list[last - 1]))
                    --last;
            }
            // A term made only of names, dots and numbers (Name, T.Name, 2) is left alone.
            // Anything else, such as Left(Name, 2), gets the case-blind collation.
            bool plain = true;
            int solid = 0;
            for (qsizetype k = termStart; k < last; ++k) {
                // A term with its own COLLATE gets no second one.
                if (isWord(list[k], "COLLATE")) { // the term names its own comparison
                    solid = 0;
                    break;
                }
                if (isSpace(list[k]))
                    continue;
                ++solid;
                const qsizetype token = list[k].token;
                const bool name = token >= 0 && (m_tokens[token].isName() || m_tokens[token].isSymbol(".") ||
                                                 m_tokens[token].kind == TokenKind::Number);
                plain = plain && name;
            }
            if (!plain && solid > 0) {
                Piece collation;
                collation.text = m_syntax.caseBlindCollation();
                // The collation goes after the expression and before a trailing ASC or DESC. j
                // then moves by one so that it still points at the comma or stop.
                list.insert(last, collation);
                ++j;
            }
            if (atEnd) {
                // With i = j - 1 the outer loop lands on the stop piece, so an ORDER BY after a
                // GROUP BY is handled too.
                i = j - 1; // a GROUP BY may be followed by its ORDER BY
                break;
            }
            termStart = j + 1;
        }
    }
}

QString Rewriter::rewrite(qsizetype begin, qsizetype end) const {
    return rewriteLevel(begin, end, false).text;
}

// TOP is taken out before the expressions are read, so TOP n is never read as an expression. In
// Definition mode no expression is read at all. The INSERT target goes to rewriteExpressions only
// at the top level of an INSERT ... SELECT.
Rewriter::Level Rewriter::rewriteLevel(qsizetype begin, qsizetype end, bool nested) const {
    Level level;
    Pieces list = pieces(begin, end);
    EngineSyntax::Top top = takeTop(list);
    if (m_mode == Mode::Statement)
        level.shape = rewriteExpressions(list, m_tokens, m_syntax, nested, &m_columns,
                                         m_insert.select && !nested ? &m_insert : nullptr);
    // What the reading of expressions left (a statement it could not follow) still gets Jet's &.
    rewriteConcatenations(list);
    collateTerms(list);
    // tail leaves out trailing blanks and semicolons, so that the limit clause goes before them.
    qsizetype tail = list.size();
    while (tail > 0 && list[tail - 1].token >= 0 &&
           (m_tokens[list[tail - 1].token].isSpace() || m_tokens[list[tail - 1].token].isSymbol(";")))
        --tail;
    if (top.count.isEmpty()) {
        for (const Piece& piece : list)
            level.text += piece.text;
        return level;
    }
    // A subquery that reads the outer query's rows gets no tie terms. For example, "SELECT TOP 3
    // Name FROM T ORDER BY Score;" becomes the query text, then the limit clause, then ";".
    if (!(nested && readsOuterRows(begin, end)))
        describeTies(list, tail, top);
    for (qsizetype i = 0; i < tail; ++i)
        top.query += list[i].text;
    level.text = top.query + m_syntax.limitClause(top);
    for (qsizetype i = tail; i < list.size(); ++i)
        level.text += list[i].text;
    return level;
}

} // namespace db::jet
