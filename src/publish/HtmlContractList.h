#pragma once

#include <QString>

namespace publish {

struct HtmlJob;

// The WHERE clause of the complete list of a dossier.
QString FullListWhere(int dossierId);

// Empties the folder and writes the list of the contracts the WHERE clause selects, in the sort order of the
// contract list (the data folder's sort file), as "index.htm", with the sheet of each contract ("fich" + Id +
// ".htm") behind it. Throws AppError when the statement fails or a page cannot be written.
void WriteContractList(HtmlJob& job, const QString& whereClause);

} // namespace publish
