#pragma once

#include <QStringList>

namespace search {

// The statement behind the search result, as lines: the contract columns, the joins that bring in people
// and companies, a WHERE line and an ORDER BY line that callers replace. DISTINCT folds the repeated rows
// of a contract with several parties.
QStringList SearchQueryLines();

} // namespace search
