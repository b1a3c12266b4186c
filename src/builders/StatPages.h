#pragma once

#include "builders/QueryResult.h"
#include "builders/StatResult.h"

#include <QString>
#include <QStringList>

namespace builders {

// The statistics page, line by line: the reference label and "Nombre" as headings, one row per value that
// is not empty, then the TOTAL cells. Titles, labels and values are escaped for HTML.
QStringList StatisticPageLines(const QString& title, const StatResult& result);

// The statistics table as a result (the reference label and "Nombre", one row per value), for its text form.
QueryResult StatisticTable(const StatResult& result);

// "EXECUTION IMPOSSIBLE DE LA REQUETE : "title" " then the engine's error text.
QString StatExecutionMessage(const QString& title, const QString& error);

} // namespace builders
