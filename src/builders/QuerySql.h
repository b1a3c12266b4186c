#pragma once

#include "builders/DefinitionFile.h"
#include "builders/ScriptWords.h"

#include <QString>
#include <QStringList>

namespace builders {

// The SQL of a query script, one clause per line, and the label shown over each column.
struct QuerySql {
    QStringList lines;
    QStringList labels;

    QString text() const { return lines.join(QLatin1Char('\n')); }
};

// SELECT the fields' columns, FROM line 2 of the definition, WHERE the filter chain, in one pair of
// parentheses so that an OU never lets rows of another dossier in, AND line 4 = the dossier, GROUP BY the
// selected columns, ORDER BY the sorted fields. Throws AppError for a script without fields or with a
// filter that cannot be written (see FilterCondition).
QuerySql BuildQuerySql(const QString& script, int dossierId, const DataBaseDefinition& definition,
                       const ScriptWords& words = ScriptWords::query());

} // namespace builders
