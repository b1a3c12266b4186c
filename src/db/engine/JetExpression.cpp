/*
 * Rewrites the expressions of one query level within a list of pieces and reports that level's
 * shape. LevelReader reads a copy of the list, tracks which clause it is in, hands each expression
 * to the Parser, and collects either the original pieces or one replacement piece into a new list
 * that replaces the caller's at the end. Values assigned in SET, and values inserted through
 * INSERT ... SELECT, are converted to their target column's stored form through storedAs. Select
 * items compared under DISTINCT, UNION or nesting get the case-blind rule. Each comma-separated
 * item contributes a type and height to LevelShape.
 */
#include "db/engine/JetExpression.h"

#include "db/engine/JetColumns.h"
#include "db/engine/JetParser.h"

namespace db::jet {

namespace {

// The rewriting of one level: its clauses, and in them the expressions.
class LevelReader {
  public:
    LevelReader(Pieces& list, const Tokens& tokens, const EngineSyntax& syntax, bool nested,
                const StatementColumns* columns, const InsertColumns* insert)
        : m_list(list), m_source(list), m_syntax(syntax), m_parser(m_source, tokens, syntax, columns),
          m_columns(columns), m_insert(insert), m_nested(nested) {}

    LevelShape read();

  private:
    enum class Clause { Other, SelectList, Set };

    void noteItem(const Expr* expression);
    void closeItem();
    qsizetype assignmentTarget(qsizetype at, QString& qualifier, QString& column) const;
    QString selectItem(const Expr& expression, qsizetype end) const;

    // m_list is the caller's list and is overwritten only at the end of read(). m_source is the
    // copy the parser reads, so building the output never disturbs parsing.
    Pieces& m_list;
    Pieces m_source;
    const EngineSyntax& m_syntax;
    Parser m_parser;
    const StatementColumns* m_columns;
    const InsertColumns* m_insert;
    int m_selectItem = 0; // the place of the current item in its select list
    bool m_nested;
    bool m_assigned = false; // the next expression is the value of an assignment of SET
    QString m_targetQualifier, m_targetColumn;
    bool m_distinct = false;
    bool m_union = false;
    LevelShape m_shape;
    // The current comma-separated item: how many parts it has (expressions or unparsed pieces),
    // and the type and column flag of its last part.
    int m_itemParts = 0;
    ValueType m_itemType = ValueType::Unknown;
    bool m_itemColumn = false;
};

// Called once per part. The shape's height becomes the highest height of any expression on the
// level.
void LevelReader::noteItem(const Expr* expression) {
    ++m_itemParts;
    m_itemType = expression ? expression->type : ValueType::Unknown;
    m_itemColumn = expression && expression->shape == Expr::Shape::Column;
    if (expression)
        m_shape.height = std::max(m_shape.height, expression->height);
}

void LevelReader::closeItem() {
    m_shape.items.append(m_itemParts == 1 ? m_itemType : ValueType::Unknown);
    m_shape.column = m_shape.items.size() == 1 && m_itemParts == 1 && m_itemColumn;
    m_itemParts = 0;
    m_itemColumn = false;
}

// "Name =" or "T.Name =" that opens an assignment of UPDATE ... SET: the index of its "=", or -1; the
// column's qualifier and name.
qsizetype LevelReader::assignmentTarget(qsizetype at, QString& qualifier, QString& column) const {
    // The first token must be a non-keyword name. Each "." followed by a name shifts the previous
    // name into qualifier, so "a.b.c =" yields qualifier b and column c.
    const Token* token = m_parser.tokenAt(at);
    if (!token || !token->isName() || isKeyword(*token))
        return -1;
    qualifier.clear();
    column = token->name();
    qsizetype i = m_parser.solid(at + 1);
    while (m_parser.symbolAt(i, ".")) {
        const Token* part = m_parser.tokenAt(m_parser.solid(i + 1));
        if (!part || !part->isName())
            return -1;
        qualifier = column;
        column = part->name();
        i = m_parser.solid(m_parser.solid(i + 1) + 1);
    }
    return m_parser.symbolAt(i, "=") ? i : -1;
}

// A select-list item that DISTINCT, UNION or an outer query compares: it takes the case-blind rule, and
// keeps the name the engine would have given it.
QString LevelReader::selectItem(const Expr& expression, qsizetype end) const {
    // Columns, literals and expressions that cannot be text are returned as they are, and so is
    // every item when no DISTINCT, UNION or nesting applies.
    if (!(m_distinct || m_union || m_nested) || expression.shape == Expr::Shape::Column ||
        expression.shape == Expr::Shape::Literal || !mayBeText(expression.type))
        return expression.sql;
    const qsizetype next = m_parser.solid(end);
    const Token* token = m_parser.tokenAt(next);
    // If AS or a non-keyword name follows, the item already has a name. Otherwise the wrapped
    // expression is named after its own SQL so that the result column keeps that name.
    const bool named = token && (token->isWord("AS") || (token->isName() && !isKeyword(*token)));
    QString sql = m_parser.caseBlind(expression);
    if (!named)
        sql += QStringLiteral(" AS ") + m_syntax.quoteName(expression.sql);
    return sql;
}

LevelShape LevelReader::read() {
    // A UNION anywhere on the level puts every select list on it under the case-blind rule.
    for (qsizetype i = 0; i < m_source.size(); ++i)
        m_union = m_union || m_parser.wordAt(i, "UNION");
    Pieces out;
    Clause clause = Clause::Other;
    bool itemStart = true;
    for (qsizetype i = 0; i < m_source.size();) {
        const Token* token = m_parser.tokenAt(i);
        if (m_parser.isSpace(i)) {
            out.append(m_source[i++]);
            continue;
        }
        // A comma closes the item in every clause. In a select list it also advances the position
        // used to match INSERT columns.
        if (token && token->isSymbol(",")) {
            closeItem();
            if (clause == Clause::SelectList)
                ++m_selectItem;
            out.append(m_source[i++]);
            itemStart = true;
            continue;
        }
        // A keyword followed by "." is a qualifier, not a clause word.
        if (token && token->kind == TokenKind::Word && isKeyword(*token) &&
            !m_parser.symbolAt(m_parser.solid(i + 1), ".")) {
            if (token->isWord("SELECT")) {
                clause = Clause::SelectList;
                m_selectItem = 0;
                const qsizetype next = m_parser.solid(i + 1);
                m_distinct = m_parser.wordAt(next, "DISTINCT") || m_parser.wordAt(next, "DISTINCTROW");
                itemStart = true;
            } else if (token->isWord("SET")) {
                clause = Clause::Set;
                itemStart = true;
                out.append(m_source[i++]);
                continue;
            } else if (!token->isWord("DISTINCT") && !token->isWord("DISTINCTROW") && !token->isWord("ALL") &&
                       !token->isWord("NOT") && !token->isWord("EXISTS") && !token->isWord("LEFT") &&
                       !token->isWord("RIGHT")) {
                clause = Clause::Other;
            }
        }
        // At the start of a SET item, "col =" is copied verbatim, and the next expression becomes
        // the assigned value.
        if (clause == Clause::Set && itemStart) {
            const qsizetype equals = assignmentTarget(i, m_targetQualifier, m_targetColumn);
            if (equals >= 0) {
                for (; i <= equals; ++i)
                    out.append(m_source[i]);
                itemStart = false;
                m_assigned = true;
                continue;
            }
        }
        Expr expression;
        qsizetype end = i + 1;
        try {
            expression = m_parser.parse(i);
            end = m_parser.position();
        } catch (const NotAnExpression&) {
            m_assigned = false;
            noteItem(nullptr);
            out.append(m_source[i++]);
            if (clause != Clause::SelectList)
                itemStart = false;
            continue;
        }
        noteItem(&expression);
        QString sql =
            clause == Clause::SelectList && itemStart ? selectItem(expression, end) : expression.sql;
        // For INSERT INTO t (c1, c2) SELECT ..., the k-th select item is stored as the k-th listed
        // column. Items beyond the list are left as they are.
        if (clause == Clause::SelectList && itemStart && m_insert && m_columns &&
            m_selectItem < m_insert->columns.size()) {
            const QString& column = m_insert->columns[m_selectItem];
            sql =
                storedAs(m_syntax, expression.sql, expression.type, m_columns->type(m_insert->table, column),
                         m_columns->table(m_insert->table, column), column);
        }
        if (clause == Clause::Set && m_assigned && m_columns) {
            const QString table = m_columns->table(m_targetQualifier, m_targetColumn);
            sql = storedAs(m_syntax, sql, expression.type, m_columns->type(m_targetQualifier, m_targetColumn),
                           table, m_targetColumn);
        }
        m_assigned = false;
        itemStart = false;
        // Unchanged text keeps the original pieces with their own data. Changed text becomes one
        // piece carrying the expression's type, column flag and height.
        if (sql == m_parser.text(i, end)) {
            for (; i < end; ++i)
                out.append(m_source[i]);
            continue;
        }
        Piece piece;
        piece.text = sql;
        piece.type = expression.type;
        piece.column = expression.shape == Expr::Shape::Column;
        piece.height = expression.height;
        out.append(piece);
        i = end;
    }
    // The last item has no comma to close it.
    closeItem();
    m_list = out;
    return m_shape;
}

} // namespace

// With no table, or with a NULL value, no conversion is made. A date column keeps a date value and
// passes anything else to storedValue. Number and boolean columns first turn a date into its day
// number. Text values always go through storedValue, and other column types are left as they are.
QString storedAs(const EngineSyntax& syntax, const QString& value, ValueType valueType, ValueType columnType,
                 const QString& table, const QString& column) {
    if (table.isEmpty() || valueType == ValueType::Null)
        return value;
    switch (columnType) {
    case ValueType::Date:
        return valueType == ValueType::Date ? value : syntax.storedValue(value, table, column);
    case ValueType::Number:
    case ValueType::Boolean:
        return syntax.storedValue(valueType == ValueType::Date ? syntax.dayNumber(value) : value, table,
                                  column);
    case ValueType::Text:
        return syntax.storedValue(value, table, column);
    default:
        return value;
    }
}

// Replaces list with the rewritten pieces and returns the level's shape.
LevelShape rewriteExpressions(Pieces& list, const Tokens& tokens, const EngineSyntax& syntax, bool nested,
                              const StatementColumns* columns, const InsertColumns* insert) {
    return LevelReader(list, tokens, syntax, nested, columns, insert).read();
}

} // namespace db::jet
