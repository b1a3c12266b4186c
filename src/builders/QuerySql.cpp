/*
 * Turns a query script into SQL clause lines and column labels. Each field line gives a select
 * column, a label and, when its marker names a sort word, an ORDER BY term. Filter and link lines
 * are joined into one condition chain through FilterCondition, which is then combined with the
 * definition's dossier condition. The ScriptWords passed in decide which link and sort words are
 * recognised.
 */
#include "builders/QuerySql.h"

#include "base/AppError.h"
#include "builders/FieldLine.h"
#include "builders/FilterCondition.h"
#include "builders/QueryScript.h"

namespace builders {

namespace {

// The chain of filters and links, empty when the script has no filter.
QString filterChain(const QStringList& filters, const ScriptWords& words) {
    QString chain;
    for (const QString& line : filters) {
        // Links are matched exactly against the words. Any other line is parsed as a filter, and
        // FilterCondition::sql may throw AppError for its value.
        if (line == words.andLink)
            chain += QStringLiteral(" AND ");
        else if (line == words.orLink)
            chain += QStringLiteral(" OR ");
        else {
            const FilterCondition condition = FilterCondition::parse(line);
            chain += condition.sql(condition.field.selectColumn());
        }
    }
    return chain;
}

// " ASC", " DESC" or nothing, from the sort marker that follows the reference.
QString sortDirection(const FieldLine& field, const ScriptWords& words) {
    const QString tail = field.tail();
    const qsizetype open = tail.indexOf(QLatin1Char('{'));
    // The search for "}" starts after "{". When there is no "{", the open<0 test returns before
    // the result is used.
    const qsizetype close = tail.indexOf(QLatin1Char('}'), open + 1);
    if (open < 0 || close < 0)
        return {};
    // Example: a tail "[Ref]{Croissant}" gives the word "Croissant", so " ASC" when that is the
    // ascending word. "{}" gives an empty word and no sort.
    const QString word = tail.mid(open + 1, close - open - 1);
    if (word == words.ascending)
        return QStringLiteral(" ASC");
    if (word == words.descending)
        return QStringLiteral(" DESC");
    return {};
}

} // namespace

QuerySql BuildQuerySql(const QString& scriptText, int dossierId, const DataBaseDefinition& definition,
                       const ScriptWords& words) {
    const QueryScript script = QueryScript::parse(scriptText);
    if (script.fields.isEmpty())
        throw base::AppError(QStringLiteral("La requête ne sélectionne aucun champ."));
    QuerySql result;
    QStringList columns;
    QStringList sorts;
    for (const QString& line : script.fields) {
        const FieldLine field(line);
        if (!field.hasReference())
            throw base::AppError(QStringLiteral("Le champ « %1 » n'a pas de référence.").arg(line));
        columns << field.selectColumn();
        result.labels << field.label();
        const QString direction = sortDirection(field, words);
        if (!direction.isEmpty())
            sorts << field.sortColumn() + direction;
    }
    const QString columnList = columns.join(QStringLiteral(", "));
    const QString select = QStringLiteral("SELECT ") + columnList;
    result.lines << select << QStringLiteral("FROM ") + definition.fromExpression();
    QStringList conditions;
    const QString chain = filterChain(script.filters, words);
    if (!chain.isEmpty())
        conditions << QLatin1Char('(') + chain + QLatin1Char(')');
    if (definition.hasDossierColumn())
        conditions << definition.dossierCondition(dossierId);
    if (!conditions.isEmpty())
        result.lines << QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Grouping on every column gives distinct rows, however many links a contract has.
    result.lines << QStringLiteral("GROUP BY ") + columnList;
    if (!sorts.isEmpty())
        result.lines << QStringLiteral("ORDER BY ") + sorts.join(QStringLiteral(", "));
    return result;
}

} // namespace builders
