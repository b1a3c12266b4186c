/*
 * Reads the select list of one SELECT statement and guesses each item's type. It hands the item's
 * expression, up to any AS alias, to a Rewriter built on the SQLite syntax and the schema.
 */
#include "db/engine/JetSelectTypes.h"

#include "db/engine/JetRewriter.h"
#include "db/engine/JetSyntax.h"

namespace db::jet {

QList<ValueType> selectTypes(const QString& jetSql, const Schema* schema) {
    try {
        const Tokens tokens = tokenize(jetSql);
        const qsizetype end = tokens.size();
        qsizetype i = nextSolid(tokens, 0);
        if (i == end || !tokens[i].isWord("SELECT"))
            return {};
        i = nextSolid(tokens, i + 1);
        for (const char* word : {"DISTINCT", "DISTINCTROW", "ALL"}) {
            if (i < end && tokens[i].isWord(word))
                i = nextSolid(tokens, i + 1);
        }
        if (i < end && tokens[i].isWord("TOP")) {
            // TOP takes one count token, which is skipped before a possible PERCENT.
            i = nextSolid(tokens, nextSolid(tokens, i + 1) + 1);
            if (i < end && tokens[i].isWord("PERCENT"))
                i = nextSolid(tokens, i + 1);
        }
        const qsizetype from = findTopLevel(tokens, i, end, {"FROM", "INTO"});
        const Rewriter rewriter(tokens, sqliteSyntax(), schema);
        QList<ValueType> types;
        for (qsizetype start = i; start < from;) {
            qsizetype stop = start;
            // An item ends at the first comma outside parentheses, so Max(a, b) stays one item.
            for (int depth = 0; stop < from && !(depth == 0 && tokens[stop].isSymbol(",")); ++stop) {
                depth += tokens[stop].isSymbol("(") ? 1 : tokens[stop].isSymbol(")") ? -1 : 0;
            }
            // The item's expression ends before its alias: "expression AS name".
            const qsizetype as = findTopLevel(tokens, start, stop, {"AS"});
            // * or T.*: as many columns as the table has.
            qsizetype last = as;
            while (last > start && tokens[last - 1].isSpace())
                --last;
            const qsizetype first = nextSolid(tokens, start, as);
            // A star, alone or after a name and a dot, means the column count can't be known here,
            // so the whole list is given up.
            if (last > start && tokens[last - 1].isSymbol("*") &&
                (first == last - 1 ||
                 (last - 2 > first && tokens[nextSolid(tokens, first + 1, as)].isSymbol("."))))
                return {};
            const LevelShape shape = rewriter.shape(start, as);
            // An item whose shape holds no type, or several, counts as Unknown, so there is still
            // one entry per item.
            types.append(shape.items.size() == 1 ? shape.items.first() : ValueType::Unknown);
            start = stop + 1;
        }
        return types;
    } catch (...) {
        return {};
    }
}

} // namespace db::jet
