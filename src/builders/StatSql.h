#pragma once

#include "builders/DefinitionFile.h"
#include "builders/QuerySql.h"
#include "builders/StatScript.h"

#include <QString>
#include <QStringList>

namespace builders {

// The two statements of a statistic, as Jet SQL lines.
struct StatSql {
    // Two columns: the reference column (named after the field's column) and STATVALUE.
    QStringList statistic;
    // The listed fields, then the reference column unless it is one of them; with their labels.
    QuerySql list;
    QString referenceLabel;
    bool counts = true;
};

// Builds both statements for the open dossier from the statistics' DataBase.def. Counts count each distinct
// value of the count column once and sums add each counted row once, so that a join to a link table
// inflates neither; the filter chain stands in one pair of parentheses so that an OU never lets another
// dossier's rows in. Throws AppError for a definition without its dossier line or a filter whose value
// cannot be written (see FilterCondition).
StatSql BuildStatSql(const StatScript& script, const DataBaseDefinition& definition, int dossierId);

// The FROM expression without the joins whose head names none of the needed tables (nor any table that
// joins a needed one to the others).
QString PruneJoins(const QString& from, QStringList needed);

} // namespace builders
