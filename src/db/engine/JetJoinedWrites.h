#pragma once

#include "db/engine/JetTokenizer.h"

namespace db::jet {

class EngineSyntax;

// Jet's writes through joins, as writes to one table that the engine takes:
//   UPDATE A INNER JOIN B ON c SET A.x = B.y WHERE w  ->  UPDATE A SET x = B.y FROM B WHERE (c) AND (w)
//   DELETE A.* FROM A LEFT JOIN B ON c WHERE w        ->  DELETE FROM A WHERE key IN (SELECT A.key FROM ...)
// and the qualified targets of a plain UPDATE (SET CONTRACT.Title = ...). The result is Jet text still to
// translate; empty when the statement needs none of this. An UPDATE through a LEFT JOIN changes every row of
// the left table, as Jet does; any other outer join is refused with a French base::AppError.
QString updateThroughJoins(const Tokens& tokens, qsizetype updateWord);
QString deleteThroughJoins(const Tokens& tokens, qsizetype deleteWord, const EngineSyntax& syntax);

} // namespace db::jet
