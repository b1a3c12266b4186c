#pragma once

#include "db/engine/JetTokenizer.h"

namespace db::jet {

class EngineSyntax;

// Jet's data definition statements (CREATE TABLE, ALTER TABLE ADD/DROP, DROP TABLE, CREATE INDEX,
// DROP INDEX ... ON) in the engine's forms. Returns an empty text for any other statement.
QString translateDdl(const Tokens& tokens, const EngineSyntax& syntax);
// One column definition, tokens [begin, end) ("Title TEXT(50) NOT NULL"), in the engine's forms.
QString translateColumnDefinition(const Tokens& tokens, qsizetype begin, qsizetype end,
                                  const EngineSyntax& syntax);

} // namespace db::jet
