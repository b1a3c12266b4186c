#pragma once

#include <QString>
#include <QStringList>

namespace builders {

struct QueryResult;

// The text form as exported: Windows-1252, CR LF. Throws AppError when the file cannot be written.
void WriteQueryText(const QString& path, const QueryResult& result);
// The page as shown and exported: UTF-8 (as its header declares), CR LF.
void WriteHtmlLines(const QString& path, const QStringList& lines);

// Where a result page is written before it is shown ("Tmp.Html"): a folder of the user's own in the
// temporary folder, so that two users of one machine never share it. Throws AppError when it cannot be made.
QString ResultPagePath(const QString& fileName);

} // namespace builders
