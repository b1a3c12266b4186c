/*
 * Turns Jet's TRANSFORM ... PIVOT statement into a grouped SELECT built from token positions.
 * partsOf finds SELECT, FROM, GROUP, PIVOT and the optional IN list at the top level, and throws a
 * French AppError when one of them is missing or misplaced. crosstabValuesQuery builds from those
 * positions the query of the pivot's distinct values, used only when there is no IN list. crosstab
 * adds one column per value, each holding the calculation with every aggregate wrapped in IIf so
 * that only that value's rows count. Without an IN list, crosstab depends on the values that the
 * query from crosstabValuesQuery returns.
 */
#include "db/engine/JetCrosstab.h"

#include "base/AppError.h"

namespace db::jet {

namespace {

[[noreturn]] void unreadable(const Tokens& tokens, const QString& what) {
    throw base::AppError(
        QStringLiteral("L'analyse croisée (TRANSFORM … PIVOT) ne peut pas être lue : %1.\r%2")
            .arg(what, joinTokens(tokens, 0, tokens.size()).trimmed()));
}

// The parts of a crosstab, as token ranges.
struct Parts {
    // listOpen and listClose stay -1 when there is no IN list. pivotEnd is then end, so the pivot
    // expression runs to the end of the statement.
    qsizetype select = 0, from = 0, pivot = 0, pivotEnd = 0, listOpen = -1, listClose = -1, end = 0;
};

Parts partsOf(const Tokens& tokens, qsizetype transformWord) {
    Parts parts;
    parts.end = tokens.size();
    // Trailing spaces and semicolons are left out, so the IN list's closing parenthesis can be
    // required to be the last solid token.
    while (parts.end > 0 && (tokens[parts.end - 1].isSpace() || tokens[parts.end - 1].isSymbol(";")))
        --parts.end;
    parts.select = findTopLevel(tokens, transformWord + 1, parts.end, "SELECT");
    // A calculation must also stand between TRANSFORM and SELECT: TRANSFORM directly followed by
    // SELECT is rejected.
    if (parts.select == parts.end || nextSolid(tokens, transformWord + 1, parts.select) == parts.select)
        unreadable(tokens, QStringLiteral("TRANSFORM doit être suivi d'un calcul puis d'une requête SELECT"));
    parts.pivot = findTopLevel(tokens, parts.select, parts.end, "PIVOT");
    if (parts.pivot == parts.end)
        unreadable(tokens, QStringLiteral("la clause PIVOT manque"));
    parts.from = findTopLevel(tokens, parts.select, parts.pivot, "FROM");
    // FROM and GROUP are searched for only between SELECT and PIVOT, so both must come before the
    // PIVOT clause.
    if (parts.from == parts.pivot || findTopLevel(tokens, parts.select, parts.pivot, "GROUP") == parts.pivot)
        unreadable(tokens,
                   QStringLiteral("la requête SELECT doit avoir une clause FROM et une clause GROUP BY"));
    parts.pivotEnd = findTopLevel(tokens, parts.pivot + 1, parts.end, "IN");
    if (parts.pivotEnd < parts.end) {
        parts.listOpen = nextSolid(tokens, parts.pivotEnd + 1, parts.end);
        if (parts.listOpen == parts.end || !tokens[parts.listOpen].isSymbol("("))
            unreadable(tokens, QStringLiteral("la liste IN de PIVOT doit être entre parenthèses"));
        const QList<qsizetype> closing = matchParentheses(tokens);
        // matchParentheses gives, at an opening parenthesis's index, the index of its matching
        // closing one.
        parts.listClose = closing[parts.listOpen];
        if (parts.listClose >= parts.end || nextSolid(tokens, parts.listClose + 1, parts.end) != parts.end)
            unreadable(tokens, QStringLiteral("la liste IN de PIVOT n'est pas fermée"));
    }
    if (nextSolid(tokens, parts.pivot + 1, parts.pivotEnd) == parts.pivotEnd)
        unreadable(tokens, QStringLiteral("PIVOT doit être suivi d'une expression"));
    return parts;
}

// A column name for a value, as Jet names the crosstab's columns.
QString columnName(const Tokens& value) {
    QString name;
    for (const Token& token : value) {
        // String and date tokens give their value rather than their quoted text, so the item
        // 'Nord' names a column Nord.
        if (token.kind == TokenKind::String)
            name += token.value;
        else if (token.kind == TokenKind::Date)
            name += token.value;
        else
            name += token.text;
    }
    name = name.trimmed();
    // Brackets become parentheses because the name is later placed inside [...]. An empty name
    // becomes <>.
    name.replace(QLatin1Char(']'), QLatin1Char(')')).replace(QLatin1Char('['), QLatin1Char('('));
    return name.isEmpty() ? QStringLiteral("<>") : name;
}

// Only these aggregate words are wrapped with the pivot test; any other function in the
// calculation is copied unchanged.
bool isAggregate(const Token& token) {
    for (const char* name :
         {"SUM", "COUNT", "AVG", "MIN", "MAX", "FIRST", "LAST", "STDEV", "STDEVP", "VAR", "VARP"}) {
        if (token.isWord(name))
            return true;
    }
    return false;
}

} // namespace

QString crosstabValuesQuery(const Tokens& tokens, qsizetype transformWord) {
    const Parts parts = partsOf(tokens, transformWord);
    // With an IN list the values are already known, so no query is needed.
    if (parts.listOpen >= 0)
        return {};
    const qsizetype groupBy = findTopLevel(tokens, parts.from, parts.pivot, "GROUP");
    const QString pivot = joinTokens(tokens, parts.pivot + 1, parts.pivotEnd).trimmed();
    // The values come from the crosstab's own FROM and WHERE, up to GROUP, so only rows the
    // crosstab groups count. For example, TRANSFORM Sum(Q) SELECT R FROM T WHERE A GROUP BY R
    // PIVOT Y gives SELECT DISTINCT Y FROM T WHERE A ORDER BY 1.
    return QStringLiteral("SELECT DISTINCT ") + pivot + QLatin1Char(' ') +
           joinTokens(tokens, parts.from, groupBy).trimmed() + QStringLiteral(" ORDER BY 1");
}

QString crosstab(const Tokens& tokens, qsizetype transformWord, const QStringList& values) {
    const Parts parts = partsOf(tokens, transformWord);
    QList<Tokens> items;
    if (parts.listOpen >= 0) {
        qsizetype start = parts.listOpen + 1;
        int depth = 0;
        // Splits the list on commas at depth 0, and the closing parenthesis ends the last item. IN
        // ('a', f(1, 2)) gives the two items 'a' and f(1, 2).
        for (qsizetype i = start; i <= parts.listClose; ++i) {
            if (i < parts.listClose && tokens[i].isSymbol("("))
                ++depth;
            else if (i < parts.listClose && tokens[i].isSymbol(")"))
                --depth;
            else if (i == parts.listClose || (depth == 0 && tokens[i].isSymbol(","))) {
                items.append(tokens.mid(start, i - start));
                start = i + 1;
            }
        }
    } else {
        for (const QString& value : values)
            items.append(tokenize(value));
    }
    const QString pivot =
        QLatin1Char('(') + joinTokens(tokens, parts.pivot + 1, parts.pivotEnd).trimmed() + QLatin1Char(')');
    QStringList columns;
    for (const Tokens& item : items) {
        const QString value = joinTokens(item, 0, item.size()).trimmed();
        // An empty item, as in IN (a,,b), adds no column.
        if (value.isEmpty())
            continue;
        // Each aggregate of the calculation counts only the rows of this value.
        const QList<qsizetype> closing = matchParentheses(tokens);
        QString calculation;
        // Copies the calculation token by token, replacing each aggregate call with a version that
        // tests the pivot.
        for (qsizetype i = transformWord + 1; i < parts.select; ++i) {
            const qsizetype open = nextSolid(tokens, i + 1, parts.select);
            if (isAggregate(tokens[i]) && open < parts.select && tokens[open].isSymbol("(") &&
                closing[open] < parts.select) {
                const QString argument = joinTokens(tokens, open + 1, closing[open]).trimmed();
                // A Null value is tested with Is Null, because comparing with = Null is never
                // true.
                const QString kept = value.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0
                                         ? pivot + QStringLiteral(" Is Null")
                                         : pivot + QStringLiteral(" = ") + value;
                // With pivot Y and value 'Nord', Sum(Q) becomes Sum(IIf((Y) = 'Nord', Q, Null)),
                // and Count(*) becomes Count(IIf(..., 1, Null)). The aggregate then skips the Null
                // given for other values' rows.
                calculation += tokens[i].text + QStringLiteral("(IIf(") + kept + QStringLiteral(", ") +
                               (argument == QLatin1String("*") ? QStringLiteral("1") : argument) +
                               QStringLiteral(", Null))");
                // Resumes after the aggregate's closing parenthesis, since the loop's increment
                // then moves to the next token.
                i = closing[open];
                continue;
            }
            calculation += tokens[i].text;
        }
        columns << calculation.trimmed() + QStringLiteral(" AS [") + columnName(item) + QLatin1Char(']');
    }
    QString select = joinTokens(tokens, parts.select, parts.from).trimmed();
    if (!columns.isEmpty())
        select += QStringLiteral(", ") + columns.join(QStringLiteral(", "));
    // Keeps whatever stood before TRANSFORM, then the SELECT list with the new columns, then
    // everything from FROM up to PIVOT (GROUP BY included). The PIVOT clause itself is dropped.
    return joinTokens(tokens, 0, transformWord) + select + QLatin1Char(' ') +
           joinTokens(tokens, parts.from, parts.pivot).trimmed();
}

} // namespace db::jet
