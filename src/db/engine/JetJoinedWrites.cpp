/*
 * Rewrites Jet UPDATE and DELETE statements that name several tables, joined or listed, into
 * single-table statements the engine accepts. JoinReader parses the table expression into its
 * tables, their aliases and the ON conditions, and notes whether any join is outer or right.
 * updateThroughJoins() turns inner joins into UPDATE target SET ... FROM the other tables WHERE
 * the join conditions and the WHERE. It turns a two-table LEFT JOIN into one subquery per
 * assignment. deleteThroughJoins() deletes the target's rows whose row key comes out of a SELECT
 * over the joins. Both return an empty string when the statement needs no rewrite.
 */
#include "db/engine/JetJoinedWrites.h"

#include "base/AppError.h"
#include "db/engine/JetSyntax.h"

#include <QStringList>

namespace db::jet {

namespace {

// One table of the expression: text() writes it back as "name AS alias", qualifier() gives the
// name that qualifies its columns, and answersTo() matches an upper-case unquoted name against the
// bare name or the bare alias.
struct Table {
    QString name;  // as written
    QString alias; // as written; empty when none
    QString bare;  // the name unquoted, upper case
    QString bareAlias;
    QString text() const { return alias.isEmpty() ? name : name + QStringLiteral(" AS ") + alias; }
    QString qualifier() const { return alias.isEmpty() ? name : alias; }
    bool answersTo(const QString& upper) const {
        return upper == bare || (!bareAlias.isEmpty() && upper == bareAlias);
    }
};

// The tables of a FROM clause or of an UPDATE, joined or listed, with the conditions of their joins.
class JoinReader {
  public:
    // m_closing is read as the index of the parenthesis closing the one at each position, which
    // lets nested groups be read by recursion or skipped whole.
    explicit JoinReader(const Tokens& tokens) : m_tokens(tokens), m_closing(matchParentheses(tokens)) {}

    // False when [begin, end) is not a table expression this reader follows.
    bool read(qsizetype begin, qsizetype end) { return sequence(begin, end) == end; }

    // Filled in reading order, one conditions entry per ON. joined is set by any JOIN, outer by
    // any LEFT or RIGHT, right by any RIGHT.
    QList<Table> tables;
    QStringList conditions;
    bool joined = false;
    bool outer = false;
    bool right = false;

  private:
    qsizetype solid(qsizetype i, qsizetype end) const { return nextSolid(m_tokens, i, end); }
    bool word(qsizetype i, qsizetype end, const char* text) const {
        return i < end && m_tokens[i].isWord(text);
    }

    // A table [[AS] alias] or a parenthesised sequence; the index after it, or -1.
    qsizetype item(qsizetype i, qsizetype end) {
        i = solid(i, end);
        if (i >= end)
            return -1;
        // A parenthesised group must hold a whole sequence ending exactly at its closing
        // parenthesis; its tables and conditions go into the same lists as the outer ones.
        if (m_tokens[i].isSymbol("(")) {
            const qsizetype close = m_closing[i];
            if (close >= end || sequence(i + 1, close) != close)
                return -1;
            return close + 1;
        }
        if (!m_tokens[i].isName())
            return -1;
        Table table{m_tokens[i].text, {}, m_tokens[i].name().toUpper(), {}};
        // An alias is a name after AS, or a bare name that is not a join or clause word: "Clients
        // C" gives alias C, while "Clients INNER JOIN" or "Clients SET" give none.
        qsizetype alias = solid(i + 1, end);
        if (word(alias, end, "AS")) {
            alias = solid(alias + 1, end);
            if (alias >= end || !m_tokens[alias].isName())
                return -1;
        } else if (alias >= end || !m_tokens[alias].isName() || isJoinWord(m_tokens[alias])) {
            alias = -1;
        }
        if (alias >= 0) {
            table.alias = m_tokens[alias].text;
            table.bareAlias = m_tokens[alias].name().toUpper();
            i = alias;
        }
        tables.append(table);
        return i + 1;
    }

    static bool isJoinWord(const Token& token) {
        // SET and WHERE are listed because the table list of an UPDATE or of a DELETE stops at
        // them; without them SET would be read as an alias.
        for (const char* text : {"INNER", "LEFT", "RIGHT", "OUTER", "JOIN", "ON", "SET", "WHERE"}) {
            if (token.isWord(text))
                return true;
        }
        return false;
    }

    // item { (INNER|LEFT|RIGHT) [OUTER] JOIN item ON condition | , item }; the index where it stops.
    qsizetype sequence(qsizetype begin, qsizetype end) {
        qsizetype i = item(begin, end);
        while (i >= 0) {
            const qsizetype next = solid(i, end);
            if (next >= end)
                return end;
            if (m_tokens[next].isSymbol(",")) {
                i = item(next + 1, end);
                continue;
            }
            // Any token other than a comma or a join word ends the sequence there; read() then
            // fails unless that index is the end of its range.
            const bool inner = word(next, end, "INNER");
            if (!inner && !word(next, end, "LEFT") && !word(next, end, "RIGHT"))
                return next;
            joined = true;
            // The flags accumulate over every join, so one LEFT among inner joins makes outer true
            // for the whole expression.
            outer = outer || !inner;
            right = right || word(next, end, "RIGHT");
            qsizetype join = solid(next + 1, end);
            if (word(join, end, "OUTER"))
                join = solid(join + 1, end);
            if (!word(join, end, "JOIN"))
                return -1;
            i = item(join + 1, end);
            const qsizetype on = i < 0 ? end : solid(i, end);
            if (!word(on, end, "ON"))
                return -1;
            // The condition runs to the next join of this level or to the end of it.
            qsizetype stop = on + 1;
            // The condition runs up to the next INNER, LEFT or RIGHT. A parenthesised group is
            // skipped whole, so such a word inside a subquery does not end it. min(..., end - 1)
            // keeps the step from passing the range.
            while (stop < end && !word(stop, end, "INNER") && !word(stop, end, "LEFT") &&
                   !word(stop, end, "RIGHT")) {
                stop = m_tokens[stop].isSymbol("(") ? std::min(m_closing[stop], end - 1) + 1 : stop + 1;
            }
            QString condition;
            // Token texts are joined as written, so whitespace tokens are kept inside the
            // condition and only its ends are trimmed.
            for (qsizetype k = on + 1; k < stop; ++k)
                condition += m_tokens[k].text;
            conditions.append(condition.trimmed());
            i = stop;
        }
        return -1;
    }

    const Tokens& m_tokens;
    const QList<qsizetype> m_closing;
};

// With several conditions each is parenthesised before joining with AND, so an OR inside one keeps
// its meaning; a lone condition stays bare.
QString conditionsText(const QStringList& conditions) {
    QStringList parts;
    for (const QString& condition : conditions)
        parts << (conditions.size() == 1 ? condition : QLatin1Char('(') + condition + QLatin1Char(')'));
    return parts.join(QStringLiteral(" AND "));
}

} // namespace

QString updateThroughJoins(const Tokens& tokens, qsizetype updateWord) {
    // Without a top-level SET, or when the tables before it do not parse, the result is empty.
    const qsizetype end = statementEnd(tokens);
    const qsizetype set = findTopLevel(tokens, updateWord + 1, end, {"SET"});
    if (set == end)
        return {};
    JoinReader joins(tokens);
    if (!joins.read(updateWord + 1, set) || joins.tables.isEmpty())
        return {};
    const qsizetype where = findTopLevel(tokens, set + 1, end, {"WHERE"});
    // The assignments, their targets without the table that qualifies them.
    QString target;
    QStringList assignments;
    bool changed = joins.joined || joins.tables.size() > 1;
    // Splits the SET list at commas outside parentheses, so the commas of a function call stay
    // inside one assignment.
    for (qsizetype start = set + 1; start < where;) {
        qsizetype stop = start;
        for (int depth = 0; stop < where && !(depth == 0 && tokens[stop].isSymbol(",")); ++stop)
            depth += tokens[stop].isSymbol("(") ? 1 : tokens[stop].isSymbol(")") ? -1 : 0;
        qsizetype first = nextSolid(tokens, start, stop);
        const qsizetype dot = nextSolid(tokens, first + 1, stop);
        // A target written as T.Col loses its qualifier. The first qualifier seen chooses the
        // target table, and any qualifier forces the rewrite even for a single table.
        if (first < stop && tokens[first].isName() && dot < stop && tokens[dot].isSymbol(".")) {
            if (target.isEmpty())
                target = tokens[first].name().toUpper();
            first = dot + 1;
            changed = true;
        }
        assignments << joinTokens(tokens, first, stop).trimmed();
        start = stop + 1;
    }
    // A single unjoined table with no qualified target needs no rewrite.
    if (!changed)
        return {};
    qsizetype targetIndex = 0;
    // The target stays the first table when no qualifier named one or none matches.
    for (qsizetype i = 0; i < joins.tables.size(); ++i) {
        if (joins.tables[i].answersTo(target)) {
            targetIndex = i;
            break;
        }
    }
    // Only the left table of a two-table LEFT JOIN can be written. A RIGHT join, more tables or
    // another target throws base::AppError with the statement appended.
    if (joins.outer) {
        // A LEFT JOIN changes every row of its left table, those without a match too.
        if (joins.right || joins.tables.size() != 2 || targetIndex != 0)
            throw base::AppError(
                QStringLiteral("La mise à jour à travers cette jointure externe n'est pas prise en charge : "
                               "seule la table de gauche d'un LEFT JOIN entre deux tables peut être mise à "
                               "jour.\r%1")
                    .arg(joinTokens(tokens, 0, tokens.size()).trimmed()));
        // Each value is read from the join of the row changed with its matches, or with one row of Nulls
        // when it has none, as Jet reads it.
        const QString matches = QStringLiteral(" FROM (SELECT 1) AS jet_one LEFT JOIN ") +
                                joins.tables[1].text() + QStringLiteral(" ON ") + joins.conditions.value(0);
        // The text up to the first = is kept. "Col = expr" becomes "Col = (SELECT expr FROM
        // (SELECT 1) AS jet_one LEFT JOIN B ON cond)", so expr sees the second table's columns or
        // Nulls.
        QStringList values;
        for (const QString& assignment : assignments) {
            const qsizetype equals = assignment.indexOf(QLatin1Char('='));
            values << assignment.left(equals + 1) + QStringLiteral(" (SELECT ") +
                          assignment.mid(equals + 1).trimmed() + matches + QLatin1Char(')');
        }
        QString sql = joinTokens(tokens, 0, updateWord + 1) + QLatin1Char(' ') + joins.tables[0].text() +
                      QStringLiteral(" SET ") + values.join(QStringLiteral(", "));
        // The WHERE is evaluated inside the same join through EXISTS, so its references to the
        // second table resolve there.
        if (where < end)
            sql += QStringLiteral(" WHERE EXISTS (SELECT 1") + matches + QStringLiteral(" WHERE ") +
                   joinTokens(tokens, where + 1, end).trimmed() + QLatin1Char(')');
        return sql;
    }
    // Inner or listed tables: the others move to FROM, and every ON condition plus the WHERE goes
    // to WHERE. "UPDATE A INNER JOIN B ON A.k = B.k SET A.x = B.y WHERE B.z > 0" gives "UPDATE A
    // SET x = B.y FROM B WHERE (A.k = B.k) AND (B.z > 0)".
    QStringList others;
    for (qsizetype i = 0; i < joins.tables.size(); ++i) {
        if (i != targetIndex)
            others << joins.tables[i].text();
    }
    QStringList conditions = joins.conditions;
    if (where < end)
        conditions << joinTokens(tokens, where + 1, end).trimmed();
    QString sql = joinTokens(tokens, 0, updateWord + 1) + QLatin1Char(' ') +
                  joins.tables[targetIndex].text() + QStringLiteral(" SET ") +
                  assignments.join(QStringLiteral(", "));
    if (!others.isEmpty())
        sql += QStringLiteral(" FROM ") + others.join(QStringLiteral(", "));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditionsText(conditions);
    return sql;
}

QString deleteThroughJoins(const Tokens& tokens, qsizetype deleteWord, const EngineSyntax& syntax) {
    const qsizetype end = statementEnd(tokens);
    const qsizetype from = findTopLevel(tokens, deleteWord + 1, end, {"FROM"});
    if (from == end)
        return {};
    const qsizetype where = findTopLevel(tokens, from + 1, end, {"WHERE"});
    JoinReader joins(tokens);
    // A single unjoined table needs no rewrite, so the result is empty.
    if (!joins.read(from + 1, where) || (!joins.joined && joins.tables.size() < 2))
        return {};
    // DELETE T.* FROM ... names the table it deletes from; DELETE * FROM ... the first one.
    QString target;
    // A name right after DELETE names the target, as T in "DELETE T.* FROM"; "*" is not a name, so
    // DELETE * FROM keeps the first table.
    const qsizetype first = nextSolid(tokens, deleteWord + 1, from);
    if (first < from && tokens[first].isName())
        target = tokens[first].name().toUpper();
    qsizetype targetIndex = 0;
    for (qsizetype i = 0; i < joins.tables.size(); ++i) {
        if (joins.tables[i].answersTo(target)) {
            targetIndex = i;
            break;
        }
    }
    const Table& table = joins.tables[targetIndex];
    const QString key = syntax.rowKey();
    // The outer DELETE uses the table's name, while the subquery selects qualifier().key over the
    // FROM text, so aliases keep working inside it. With key the row key from syntax, "DELETE o.*
    // FROM Orders AS o INNER JOIN C ON c1" gives "DELETE FROM Orders WHERE key IN (SELECT o.key
    // FROM Orders AS o INNER JOIN C ON c1)".
    QString sql = joinTokens(tokens, 0, deleteWord + 1) + QStringLiteral(" FROM ") + table.name +
                  QStringLiteral(" WHERE ") + key + QStringLiteral(" IN (SELECT ") + table.qualifier() +
                  QLatin1Char('.') + key + QStringLiteral(" FROM ") +
                  joinTokens(tokens, from + 1, where).trimmed();
    if (where < end)
        sql += QStringLiteral(" WHERE ") + joinTokens(tokens, where + 1, end).trimmed();
    // This parenthesis closes the IN subquery, after the WHERE placed inside it.
    return sql + QLatin1Char(')');
}

} // namespace db::jet
