#pragma once

#include "db/engine/JetExpression.h"
#include "db/engine/JetSyntax.h"

// The reading of one Jet expression among the pieces of a level, with Jet's precedence and what the
// translator knows of the operands' types; shared by the reading of a level's clauses.
namespace db::jet {

class StatementColumns;

enum class Op { Logic, Compare, Like, In, Between, Is, Concat, Arithmetic };

struct Operator {
    Op op = Op::Logic;
    Arithmetic arithmetic = Arithmetic::Add;
    int power = 0;
    qsizetype last = 0; // the operator's last piece ("Not Like" takes two)
};

struct Expr {
    enum class Shape { Column, Literal, Primary, Compound };
    QString sql;
    ValueType type = ValueType::Unknown;
    Shape shape = Shape::Primary;
    bool comparison = false; // the engine would group a chain of these otherwise than Jet
    int height = 1;
    QList<EngineSyntax::Operand> concat; // an & chain's operands, extended rather than nested
};

// Thrown while reading pieces that do not form an expression: they are then kept as written.
struct NotAnExpression {};

// A value whose comparison case could matter.
bool mayBeText(ValueType type);

class Parser {
  public:
    Parser(const Pieces& list, const Tokens& tokens, const EngineSyntax& syntax,
           const StatementColumns* columns)
        : m_list(list), m_tokens(tokens), m_syntax(syntax), m_columns(columns) {}

    // The expression that starts at the solid piece from; position() is then just after it.
    Expr parse(qsizetype from) {
        m_pos = from;
        m_depth = 0;
        return expression(0);
    }
    qsizetype position() const { return m_pos; }

    // Helpers shared with the level's reader.
    const Token* tokenAt(qsizetype i) const {
        return i < m_list.size() && m_list[i].token >= 0 ? &m_tokens[m_list[i].token] : nullptr;
    }
    bool isSpace(qsizetype i) const {
        const Token* token = tokenAt(i);
        return token && token->isSpace();
    }
    qsizetype solid(qsizetype i) const {
        while (i < m_list.size() && isSpace(i))
            ++i;
        return i;
    }
    bool wordAt(qsizetype i, const char* word) const {
        const Token* token = tokenAt(i);
        return token && token->isWord(word);
    }
    bool symbolAt(qsizetype i, const char* symbol) const {
        const Token* token = tokenAt(i);
        return token && token->isSymbol(symbol);
    }
    QString text(qsizetype from, qsizetype to) const {
        QString joinedText;
        for (qsizetype i = from; i < to; ++i)
            joinedText += m_list[i].text;
        return joinedText;
    }

    // The operand with the comparison that ignores case, as Jet compares every text.
    QString caseBlind(const Expr& operand) const {
        const QString sql = operand.shape == Expr::Shape::Compound
                                ? QLatin1Char('(') + operand.sql + QLatin1Char(')')
                                : operand.sql;
        return sql + m_syntax.caseBlindCollation();
    }

  private:
    struct DepthGuard {
        explicit DepthGuard(int& depth);
        ~DepthGuard() { --m_depth; }
        int& m_depth;
    };

    Expr expression(int minPower);
    Expr prefix();
    Expr primary(qsizetype at);
    Expr name(qsizetype at);
    bool binaryAt(qsizetype at, Operator& op) const;
    Expr combine(const Operator& op, const Expr& left, const QString& middle, const Expr& right) const;
    QString asText(const Expr& operand) const;
    std::pair<QString, QString> betweenBounds(const Expr& low, const Expr& high) const;
    bool dateArithmetic(const Operator& op, const Expr& left, const Expr& right, Expr& result) const;
    QString dateArgument(const QString& function, const Piece& arguments, ValueType& type) const;
    // Skips the blanks before the next operand and returns them.
    QString blanks() {
        const qsizetype next = solid(m_pos);
        QString spaces = text(m_pos, next);
        m_pos = next;
        return spaces;
    }
    static QString grouped(const Expr& operand) {
        return operand.comparison ? QLatin1Char('(') + operand.sql + QLatin1Char(')') : operand.sql;
    }
    // The height of an operation on operands of these heights; refused past MaxExpressionHeight.
    static int heightOf(int a, int b = 0);

    const Pieces& m_list;
    const Tokens& m_tokens;
    const EngineSyntax& m_syntax;
    const StatementColumns* m_columns;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

} // namespace db::jet
