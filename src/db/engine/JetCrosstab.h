#pragma once

#include "db/engine/JetTokenizer.h"

#include <QStringList>

namespace db::jet {

// Jet's crosstab query, TRANSFORM aggregate SELECT ... GROUP BY ... PIVOT expression [IN (values)], as the
// grouped SELECT it stands for: one column per value of the pivot, holding the aggregate of its rows. The
// values are those of the IN list, or the values given (the pivot's distinct values, sorted) when there is
// none. Returns Jet text still to translate. Throws base::AppError (French text) when the statement is not
// a crosstab this reader follows.
QString crosstab(const Tokens& tokens, qsizetype transformWord, const QStringList& values = {});

// The query of the pivot's distinct values, in Jet text, for a crosstab without an IN list; empty when the
// crosstab has its list.
QString crosstabValuesQuery(const Tokens& tokens, qsizetype transformWord);

} // namespace db::jet
