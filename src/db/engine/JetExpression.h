#pragma once

#include "db/engine/JetSchema.h"
#include "db/engine/JetTokenizer.h"

#include <QStringList>

namespace db::jet {

class EngineSyntax;
class StatementColumns;

// One element of a statement at one level of parentheses: a token as rewritten, a whole parenthesised
// group, or an expression already rewritten.
struct Piece {
    QString text;
    qsizetype token = -1; // the source token; -1 for a group or a rewritten expression
    ValueType type = ValueType::Unknown;
    bool literal = false; // a literal, which & need not guard against Null
    bool column = false;  // a plain column (or a group holding only one), which brings its own comparison
    bool group = false;
    QList<ValueType> items; // a group's comma-separated items; Unknown where one is not a lone expression
    int height = 0;         // how deep the operations inside a group nest
};
using Pieces = QList<Piece>;

// An expression may nest this many operations, as many as the engine takes.
constexpr int MaxExpressionHeight = 1000;

// What one level of parentheses holds, for the expression around it.
struct LevelShape {
    QList<ValueType> items; // see Piece::items
    bool column = false;    // a lone plain column
    int height = 0;
};

// The columns an INSERT writes, in order.
struct InsertColumns {
    QString table;
    QStringList columns;
};

// Reads the expressions of one level with Jet's precedence and rewrites those whose meaning differs in the
// engine: & and + on texts, / \ Mod ^, and comparisons of texts that no column gives a case-blind rule.
// What is not an expression (keywords, table names, *) stays as it is. nested: the level is inside
// parentheses (a subquery's select list then passes its case-blind rule on to the query around it).
// Throws base::AppError (French text) when an expression nests deeper than MaxExpressionHeight.
// columns (may be null) gives the types of the columns the statement names.
// insert (may be null): the columns that the select list of INSERT ... SELECT fills, in order.
LevelShape rewriteExpressions(Pieces& list, const Tokens& tokens, const EngineSyntax& syntax, bool nested,
                              const StatementColumns* columns, const InsertColumns* insert = nullptr);

// A value of type valueType written into table.column, of type columnType: Jet's conversion for the column
// where the engine would store the value as it comes (a text into a date or number column, a date into a
// number column, any text, whose length the column bounds).
QString storedAs(const EngineSyntax& syntax, const QString& value, ValueType valueType, ValueType columnType,
                 const QString& table, const QString& column);

// A word that structures a statement (SELECT, FROM, AS, AND, ...), never the name of a column.
bool isKeyword(const Token& token);

} // namespace db::jet
