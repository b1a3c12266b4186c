#pragma once

#include "db/engine/JetSchema.h"
#include "db/engine/JetTokenizer.h"

namespace db::jet {

// The columns a statement can name: those of the tables it names, directly or through their aliases.
class StatementColumns {
  public:
    // schema may be null: every column is then of unknown type.
    StatementColumns(const Tokens& tokens, const Schema* schema);

    // The type of a column, qualified by a table or alias (empty when not qualified); Unknown when the
    // statement's tables hold no such column or disagree on its type.
    ValueType type(const QString& qualifier, const QString& column) const;
    // The table that holds the column; empty when the statement's tables hold no such column, or several.
    QString table(const QString& qualifier, const QString& column) const;

  private:
    QHash<QString, QHash<QString, ValueType>> m_tables; // by upper-case table name
    QHash<QString, QString> m_aliases;                  // upper-case alias to upper-case table name
};

} // namespace db::jet
