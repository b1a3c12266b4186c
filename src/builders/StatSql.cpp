/*
 * Builds the two SQL statements of a statistic from its script and the definition's FROM
 * expression. BuildStatSql gathers the tables that the reference, value, count and filter columns
 * need, and has PruneJoins drop the joins that bring in none of them. It then writes a counting or
 * summing statement over the pruned FROM and a list statement over the full one. whereText
 * supplies the WHERE clause both statements share.
 */
#include "builders/StatSql.h"

#include "base/AppError.h"
#include "builders/FieldLine.h"
#include "builders/FilterCondition.h"
#include "builders/ScriptWords.h"

#include <algorithm>

namespace builders {

namespace {

QString tableOf(const QString& tableColumn) {
    // With no dot, indexOf gives -1 and left(-1) returns the whole string, so a bare name is its
    // own table.
    return tableColumn.left(tableColumn.indexOf(QLatin1Char('.'))).trimmed();
}

bool containsName(const QStringList& names, const QString& name) {
    return names.contains(name, Qt::CaseInsensitive);
}

void addName(QStringList& names, const QString& name) {
    if (!name.isEmpty() && !containsName(names, name))
        names << name;
}

// The text between the first occurrence of start and the next "." after it.
QString nameAfter(const QString& segment, const QString& start) {
    const qsizetype at = segment.indexOf(start, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const qsizetype from = at + start.size();
    const qsizetype dot = segment.indexOf(QLatin1Char('.'), from);
    // Example: in "INNER JOIN B ON A.X = B.Y)", the start "ON " gives "A" and the start "= " gives
    // "B".
    return dot < 0 ? QString() : segment.mid(from, dot - from).trimmed();
}

QString whereText(const StatScript& script, const DataBaseDefinition& definition, int dossierId,
                  const ScriptWords& words) {
    QStringList conditions;
    const FieldLine reference(script.referenceLine);
    // Rows whose text reference is empty are left out, and so are null ones, since the comparison
    // is then not true.
    if (reference.kind() == FieldKind::Text)
        conditions << reference.selectColumn() + QLatin1String("<>''");
    if (!script.filters.isEmpty()) {
        QString chain;
        for (const QString& line : script.filters) {
            // Link lines are compared trimmed and become AND or OR; any other line is parsed as a
            // condition on its field's sort column.
            if (line.trimmed() == words.andLink) {
                chain += QLatin1String(" AND ");
            } else if (line.trimmed() == words.orLink) {
                chain += QLatin1String(" OR ");
            } else {
                const FilterCondition filter = FilterCondition::parse(line);
                chain += filter.sql(filter.field.sortColumn());
            }
        }
        conditions << QLatin1Char('(') + chain + QLatin1Char(')');
    }
    if (!definition.dossierColumn().isEmpty())
        conditions << definition.dossierColumn() + QLatin1Char('=') + QString::number(dossierId);
    return conditions.isEmpty() ? QString()
                                : QLatin1String("WHERE ") + conditions.join(QLatin1String(" AND "));
}

} // namespace

QString PruneJoins(const QString& from, QStringList needed) {
    // A needed name is cut after its first underscore before matching, so "A_B" is looked for as
    // "B".
    for (QString& name : needed) {
        const qsizetype underscore = name.indexOf(QLatin1Char('_'));
        if (underscore >= 0)
            name = name.mid(underscore + 1);
    }
    QStringList segments;
    qsizetype start = 0;
    // Each segment runs up to and including a ")", which gives one piece per join clause. Any tail
    // after the last parenthesis is kept as a segment of its own.
    for (qsizetype i = 0; i < from.size(); ++i) {
        if (from[i] == QLatin1Char(')')) {
            segments << from.mid(start, i - start + 1);
            start = i + 1;
        }
    }
    if (start < from.size())
        segments << from.mid(start);

    // A join is needed when it brings a needed table in: then so is the table it joins it to.
    for (bool added = true; added;) {
        // The passes repeat until one adds no table, so a table reached through several joins
        // pulls in each table on the way.
        added = false;
        for (const QString& segment : std::as_const(segments)) {
            for (qsizetype n = 0; n < needed.size(); ++n) {
                if (!segment.contains(needed[n] + QLatin1Char('.'), Qt::CaseInsensitive))
                    continue;
                const QString joined = nameAfter(segment, QStringLiteral("= "));
                if (joined.isEmpty() || !containsName(needed, joined))
                    continue;
                const QString to = nameAfter(segment, QStringLiteral("ON "));
                if (!to.isEmpty() && !containsName(needed, to)) {
                    needed << to;
                    added = true;
                }
            }
        }
    }

    int removed = 0;
    // Segments are walked from the end so that removeAt does not shift the ones still to visit. A
    // segment is kept when its part before " ON " names a needed table.
    for (qsizetype i = segments.size() - 1; i >= 0; --i) {
        const qsizetype on = segments[i].indexOf(QLatin1String(" ON "), 0, Qt::CaseInsensitive);
        const QString head = on < 0 ? segments[i] : segments[i].left(on + 1);
        const bool named = std::any_of(needed.cbegin(), needed.cend(), [&](const QString& name) {
            return head.contains(name, Qt::CaseInsensitive);
        });
        if (!named) {
            segments.removeAt(i);
            ++removed;
        }
    }
    // Each removed join leaves an opening parenthesis too many at the front.
    if (removed > 1 && !segments.isEmpty())
        segments[0].remove(0, removed - 1);
    QString result = segments.join(QString());
    if (!result.endsWith(QLatin1Char(')')) && result.count(QLatin1Char('(')) > result.count(QLatin1Char(')')))
        result += QLatin1Char(')');
    return result;
}

StatSql BuildStatSql(const StatScript& script, const DataBaseDefinition& definition, int dossierId) {
    if (!definition.hasDossierColumn())
        throw base::AppError(
            QStringLiteral("Le fichier de définition des statistiques doit avoir au moins 4 lignes."));
    const ScriptWords words = ScriptWords::statistics();
    const FieldLine reference(script.referenceLine);
    const QString column = reference.selectColumn();
    const QString countColumn = definition.countColumn();
    // An older script with no value column counts the definition's count column.
    const QString valueColumn = script.valueColumn.isEmpty() ? countColumn : script.valueColumn;
    StatSql sql;
    sql.counts = IsCountColumn(valueColumn);
    sql.referenceLabel = reference.label();

    // The reference table and the dossier column's table are always kept. The count column's table
    // is added only for a sum, where its ids keep each counted row distinct.
    QStringList needed{reference.table(), tableOf(definition.dossierColumn())};
    addName(needed, tableOf(valueColumn));
    if (!sql.counts)
        addName(needed, tableOf(countColumn));
    for (const QString& line : script.filters) {
        if (!words.isLink(line.trimmed()))
            addName(needed, FieldLine(line).table());
    }
    const QString where = whereText(script, definition, dossierId, words);
    const QString pruned = QLatin1String("FROM ") + PruneJoins(definition.fromExpression(), needed);

    // COUNT(DISTINCT value) counts each value once per reference group, however many rows the
    // joins repeat it in.
    if (sql.counts) {
        sql.statistic << QLatin1String("SELECT DISTINCT ") + column + QLatin1String(", COUNT(DISTINCT ") +
                             valueColumn + QLatin1String(") AS STATVALUE")
                      << pruned;
        if (!where.isEmpty())
            sql.statistic << where;
        sql.statistic << QLatin1String("GROUP BY ") + column << QLatin1String("ORDER BY ") + column;
    } else {
        // Each contract once in its group, whatever the joins repeat, then the sum.
        sql.statistic << QLatin1String("SELECT STATKEY AS [") + reference.column() +
                             QLatin1String("], SUM(STATNUM) AS STATVALUE")
                      << QLatin1String("FROM (SELECT DISTINCT ") + column + QLatin1String(" AS STATKEY, ") +
                             countColumn + QLatin1String(" AS STATID, ") + valueColumn +
                             QLatin1String(" AS STATNUM ") + pruned +
                             (where.isEmpty() ? QString() : QLatin1Char(' ') + where) + QLatin1Char(')')
                      << QStringLiteral("GROUP BY STATKEY") << QStringLiteral("ORDER BY STATKEY");
    }

    QStringList columns;
    for (const QString& line : script.fields) {
        const FieldLine field(line);
        columns << field.selectColumn();
        sql.list.labels << field.label();
    }
    // The reference column is appended unless a listed field already selects it (in any case), so
    // the list can be grouped and ordered by it.
    if (!containsName(columns, column)) {
        columns << column;
        sql.list.labels << sql.referenceLabel;
    }
    // The list is ordered by the reference first, then by each field marked {Croissant} or
    // {Décroissant}, in field order; unmarked fields add nothing.
    QString order = QLatin1String("ORDER BY ") + column;
    for (const QString& line : script.fields) {
        const FieldLine field(line);
        if (field.tail() == QLatin1Char('{') + words.ascending + QLatin1Char('}'))
            order += QLatin1String(", ") + field.sortColumn() + QLatin1String(" ASC");
        else if (field.tail() == QLatin1Char('{') + words.descending + QLatin1Char('}'))
            order += QLatin1String(", ") + field.sortColumn() + QLatin1String(" DESC");
    }
    // Unlike the statistic, the list runs over the unpruned FROM. Its GROUP BY over every listed
    // column folds duplicate rows into one.
    sql.list.lines << QLatin1String("SELECT ") + columns.join(QLatin1String(", "))
                   << QLatin1String("FROM ") + definition.fromExpression();
    if (!where.isEmpty())
        sql.list.lines << where;
    sql.list.lines << QLatin1String("GROUP BY ") + columns.join(QLatin1String(", ")) << order;
    return sql;
}

} // namespace builders
