#pragma once

#include <QString>
#include <QStringList>

namespace publish {

// The SQL of a report's ".rpt" file: its first line (a caption, not SQL) dropped, then, each only when
// given, the line holding "WHERE" replaced by "WHERE " + where and the line holding "ORDER BY" by
// "ORDER BY " + orderBy. Lines joined with line breaks. A file that cannot be read, or that lacks the
// line a given clause must replace, throws AppError in French naming the file.
QString LoadSqlTemplate(const QString& file, const QString& where, const QString& orderBy);

// The detail datasets of the contract sheet, one clause per line; their "WHERE" line is replaced.
QStringList ReportQueryPeopleLines();
QStringList ReportQueryCompanyLines();
QStringList ReportQueryImgLines();
QStringList ReportQueryFileLines();
QStringList ReportQueryEventLines();

} // namespace publish
