/*
 * Routes a Jet statement by its first solid token to the matching translation and returns engine
 * SQL. translate tokenizes once and sends CREATE/ALTER/DROP to translateDdl. It expands TRANSFORM
 * through crosstab, turns SELECT ... INTO into CREATE TABLE ... AS, and rewrites UPDATE and DELETE
 * through joins into new statement texts that are translated again. What remains goes through
 * Rewriter.rewriteAll, and a text the routing does not take is returned unchanged. analyseSelect
 * separately recognises the narrow single-table SELECT described by SelectShape.
 */
#include "db/engine/JetDialect.h"

#include "base/AppError.h"
#include "db/engine/JetCrosstab.h"
#include "db/engine/JetDdl.h"
#include "db/engine/JetJoinedWrites.h"
#include "db/engine/JetRewriter.h"
#include "db/engine/JetSyntax.h"

namespace db::jet {

namespace {

// Jet's "DELETE * FROM t" and "DELETE t.* FROM t" name what they delete; the engine takes "DELETE FROM t".
Tokens withoutDeleteTarget(const Tokens& tokens, qsizetype deleteWord) {
    // If no top-level FROM follows DELETE, or FROM comes right after it, the tokens are returned
    // as they are. Otherwise everything in between becomes one space: "DELETE t.* FROM t WHERE x"
    // becomes "DELETE FROM t WHERE x".
    const qsizetype from = findTopLevel(tokens, deleteWord + 1, tokens.size(), {"FROM"});
    if (from == tokens.size() || nextSolid(tokens, deleteWord + 1) == from)
        return tokens;
    Tokens trimmed = tokens.mid(0, deleteWord + 1);
    trimmed.append({TokenKind::Space, QStringLiteral(" "), {}});
    trimmed.append(tokens.mid(from));
    return trimmed;
}

// Jet's make-table query "SELECT ... INTO t FROM ..." becomes "CREATE TABLE t AS SELECT ... FROM ...".
QString makeTable(const Tokens& tokens, qsizetype selectWord, const EngineSyntax& syntax,
                  const Schema* schema) {
    // The search returns whichever of INTO or FROM comes first at top level, so an INTO that comes
    // after FROM is not treated as a make-table target.
    const qsizetype into = findTopLevel(tokens, selectWord, tokens.size(), {"INTO", "FROM"});
    if (into == tokens.size() || !tokens[into].isWord("INTO"))
        return {};
    const qsizetype name = nextSolid(tokens, into + 1);
    if (name == tokens.size() || !tokens[name].isName())
        return {};
    // Drops INTO and the table name, keeping the tokens before INTO and those from the first solid
    // token after the name.
    Tokens rest = tokens.mid(0, into);
    rest.append(tokens.mid(nextSolid(tokens, name + 1)));
    const QString table =
        tokens[name].kind == TokenKind::Identifier ? syntax.quoteName(tokens[name].value) : tokens[name].text;
    // Only the part from SELECT onward is rewritten; translate puts back the tokens that precede
    // it.
    return QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" AS ") +
           Rewriter(rest, syntax, schema).rewrite(selectWord, rest.size());
}

bool isName(const Tokens& tokens, qsizetype i) {
    return i < tokens.size() && tokens[i].isName();
}

} // namespace

QString translate(const QString& jetSql, const EngineSyntax& syntax, const Schema* schema) {
    Tokens tokens = tokenize(jetSql);
    const qsizetype first = nextSolid(tokens, 0);
    // An empty or blank text is returned as given.
    if (first == tokens.size())
        return jetSql;
    const Token& head = tokens[first];
    if (head.isWord("CREATE") || head.isWord("ALTER") || head.isWord("DROP")) {
        const QString ddl = translateDdl(tokens, syntax);
        // DDL that translateDdl does not recognise falls back to the original text.
        return ddl.isEmpty() ? jetSql : ddl;
    }
    if (head.isWord("TRANSFORM")) {
        // A non-empty crosstabValuesQuery result is refused with an AppError that asks for an
        // explicit PIVOT ... IN list. Only crosstabs that pass this check are expanded.
        if (!crosstabValuesQuery(tokens, first).isEmpty())
            throw base::AppError(
                QStringLiteral("L'analyse croisée (TRANSFORM … PIVOT) doit donner ses colonnes : écrivez "
                               "PIVOT expression IN (valeur1, valeur2, …).\r%1")
                    .arg(jetSql.trimmed()));
        // The crosstab comes back as text and is translated again from the start.
        return translate(crosstab(tokens, first), syntax, schema);
    }
    if (head.isWord("SELECT")) {
        const QString table = makeTable(tokens, first, syntax, schema);
        if (!table.isEmpty())
            return joinTokens(tokens, 0, first) + table;
    } else if (head.isWord("UPDATE")) {
        // A non-empty result is a new statement text that is translated again from the start; an
        // empty one means the tokens are kept as they are.
        const QString single = updateThroughJoins(tokens, first);
        if (!single.isEmpty())
            return translate(single, syntax, schema);
    } else if (head.isWord("DELETE")) {
        const QString single = deleteThroughJoins(tokens, first, syntax);
        if (!single.isEmpty())
            return translate(single, syntax, schema);
        // Only DELETE statements not rewritten through joins reach this step.
        tokens = withoutDeleteTarget(tokens, first);
    } else if (!head.isWord("INSERT") && !head.isWord("UPDATE") && !head.isSymbol("(")) {
        return jetSql;
    }
    return Rewriter(tokens, syntax, schema).rewriteAll();
}

QString translate(const QString& jetSql, const Schema* schema) {
    return translate(jetSql, sqliteSyntax(), schema);
}

// Any departure from the accepted shape returns a default SelectShape with singleTable false. So
// does any exception thrown while tokenizing or rewriting, since everything is caught below.
SelectShape analyseSelect(const QString& jetSql, const Schema* schema) {
    SelectShape shape;
    try {
        const Tokens tokens = tokenize(jetSql);
        const qsizetype end = tokens.size();
        auto next = [&](qsizetype i) { return nextSolid(tokens, i + 1); };
        qsizetype i = nextSolid(tokens, 0);
        if (i == end || !tokens[i].isWord("SELECT"))
            return {};
        i = next(i);
        // Only the word immediately after SELECT is checked for these.
        for (const char* word : {"DISTINCT", "DISTINCTROW", "TOP", "ALL"}) {
            if (i < end && tokens[i].isWord(word))
                return {};
        }
        if (i < end && tokens[i].isSymbol("*")) {
            shape.star = true;
            i = next(i);
        } else {
            // Each pass reads one item. "[CONTRACT].[Title] AS T" gives column Title and alias T,
            // while "c.*" sets star and adds no column. A function call stops the item at "(",
            // which is neither a comma nor FROM, so the FROM check below fails.
            for (;;) {
                // [qualifier.]column [[AS] alias], or qualifier.*
                if (!isName(tokens, i) || tokens[i].isWord("FROM"))
                    return {};
                QString column = tokens[i].name();
                i = next(i);
                while (i < end && tokens[i].isSymbol(".")) {
                    i = next(i);
                    if (i < end && tokens[i].isSymbol("*")) {
                        column.clear();
                        shape.star = true;
                    } else if (isName(tokens, i)) {
                        column = tokens[i].name();
                    } else {
                        return {};
                    }
                    i = next(i);
                }
                QString alias;
                if (i < end && tokens[i].isWord("AS")) {
                    i = next(i);
                    if (!isName(tokens, i))
                        return {};
                    alias = tokens[i].name();
                    i = next(i);
                } else if (isName(tokens, i) && !tokens[i].isWord("FROM")) {
                    alias = tokens[i].name();
                    i = next(i);
                }
                if (!column.isEmpty())
                    shape.columns.append({column, alias});
                if (i < end && tokens[i].isSymbol(",")) {
                    i = next(i);
                    continue;
                }
                break;
            }
        }
        if (i == end || !tokens[i].isWord("FROM"))
            return {};
        i = next(i);
        if (!isName(tokens, i))
            return {};
        shape.table = tokens[i].name();
        i = next(i);
        if (i < end && tokens[i].isWord("AS")) {
            i = next(i);
            if (!isName(tokens, i))
                return {};
            shape.tableAlias = tokens[i].name();
            i = next(i);
        } else if (isName(tokens, i)) {
            // A bare name after the table is its alias only if it is not a clause or join keyword.
            bool keyword = false;
            for (const char* word :
                 {"WHERE", "ORDER", "GROUP", "HAVING", "UNION", "LEFT", "RIGHT", "INNER", "JOIN"})
                keyword = keyword || tokens[i].isWord(word);
            if (!keyword) {
                shape.tableAlias = tokens[i].name();
                i = next(i);
            }
        }
        qsizetype stop = end;
        // Trailing spaces and semicolons are excluded, so "... ORDER BY x;" ends at x.
        while (stop > i && (tokens[stop - 1].isSpace() || tokens[stop - 1].isSymbol(";")))
            --stop;
        const qsizetype order = findTopLevel(tokens, i, stop, {"ORDER"});
        // GROUP, HAVING, UNION, JOIN or INTO anywhere at top level disqualifies the query. A comma
        // after the table fails later, at the ORDER check.
        if (findTopLevel(tokens, i, stop, {"GROUP", "HAVING", "UNION", "JOIN", "INTO"}) != stop)
            return {};
        const Rewriter rewriter(tokens, sqliteSyntax(), schema);
        if (i < stop && tokens[i].isWord("WHERE")) {
            // order equals stop when no ORDER follows, so the condition then runs to the end.
            shape.where = rewriter.rewrite(i + 1, order).trimmed();
            i = order;
        }
        if (i < stop) {
            const qsizetype by = next(i);
            if (!tokens[i].isWord("ORDER") || by >= stop || !tokens[by].isWord("BY"))
                return {};
            const QString terms = rewriter.rewrite(i, stop);
            // The rewritten terms still begin with ORDER BY. That prefix is cut by the length of
            // the source ORDER BY tokens, which relies on the rewriter leaving them unchanged.
            shape.orderBy = terms.mid(joinTokens(tokens, i, by + 1).size()).trimmed();
        }
        shape.singleTable = true;
        return shape;
    } catch (...) {
        return {};
    }
}

} // namespace db::jet
