#pragma once

#include "builders/QueryResult.h"
#include "builders/StatSql.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class SqliteConnection;
}

namespace builders {

// One row of the statistics table: the reference value and its count or sum, as stored and as shown.
struct StatRow {
    QString label;     // the reference value as displayed (yes/no as "Oui"/"Non", dates dd/mm/yyyy)
    QVariant value;    // null for a sum over no number
    QString valueText; // empty for a null value
};

// What a statistic gives: the statistics table, its total, and the list of the underlying rows.
struct StatResult {
    StatSql sql;
    QString referenceName; // the column part of the reference field, which names the chart's labels
    QList<StatRow> rows;
    // The rows' values added exactly and rounded once, ties to even.
    qint64 total = 0;
    QueryResult list;
};

// Runs both statements of the script on the open dossier. Throws AppError on any failure.
StatResult ComputeStatistic(db::SqliteConnection& connection, const QString& scriptText,
                            const DataBaseDefinition& definition, int dossierId);

// Adds the values exactly and rounds the sum once to the nearest whole number, ties to even.
qint64 StatTotal(const QList<StatRow>& rows);

} // namespace builders
