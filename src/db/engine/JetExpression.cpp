#include "db/engine/JetExpression.h"

#include "base/AppError.h"
#include "db/engine/JetSyntax.h"

#include <QHash>
#include <QSet>

namespace db::jet {

namespace {

// Binding powers, loosest first, in Jet's order of operators.
constexpr int OrPower = 4;
constexpr int AndPower = 5;
constexpr int ComparePower = 7; // = <> < > <= >= Like In Between Is; also the operand of Not
constexpr int ConcatPower = 8;
constexpr int AddPower = 9;
constexpr int ModPower = 10;
constexpr int IntegerDividePower = 11;
constexpr int MultiplyPower = 12;
constexpr int NegatePower = 13;
constexpr int PowerPower = 14;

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

bool isReserved(const Token& token) {
    static const QStringList words = {
        "SELECT",     "FROM",    "WHERE",     "GROUP",      "ORDER",    "BY",        "HAVING",      "AS",
        "ON",         "JOIN",    "INNER",     "OUTER",      "LEFT",     "RIGHT",     "FULL",        "CROSS",
        "SET",        "VALUES",  "ASC",       "DESC",       "DISTINCT", "TOP",       "DISTINCTROW", "PERCENT",
        "UNION",      "ALL",     "LIMIT",     "OFFSET",     "INTO",     "ESCAPE",    "UPDATE",      "DELETE",
        "INSERT",     "CASE",    "WHEN",      "THEN",       "ELSE",     "END",       "COLLATE",     "AND",
        "OR",         "NOT",     "XOR",       "EQV",        "IMP",      "MOD",       "LIKE",        "IS",
        "IN",         "BETWEEN", "TRANSFORM", "PIVOT",      "EXCEPT",   "INTERSECT", "WITH",        "DEFAULT",
        "CONSTRAINT", "PRIMARY", "KEY",       "REFERENCES", "UNIQUE",   "CHECK",     "CREATE",      "ALTER",
        "DROP",       "TABLE",   "INDEX",     "EXISTS"};
    static const QSet<QString> set(words.begin(), words.end());
    return token.kind == TokenKind::Word && set.contains(token.text.toUpper());
}

bool isNumeric(ValueType type) {
    return type == ValueType::Number || type == ValueType::Boolean || type == ValueType::Null;
}

// A value whose comparison case could matter.
bool mayBeText(ValueType type) {
    return type == ValueType::Unknown || type == ValueType::Text;
}

ValueType common(ValueType a, ValueType b) {
    if (a == b || b == ValueType::Null)
        return a;
    return a == ValueType::Null ? b : ValueType::Unknown;
}

// The type of a Jet function's result, from its name (upper case, no $) and its arguments' types.
ValueType functionType(const QString& name, const QList<ValueType>& arguments) {
    static const QHash<QString, ValueType> fixed = [] {
        QHash<QString, ValueType> map;
        auto add = [&map](std::initializer_list<const char*> names, ValueType type) {
            for (const char* n : names)
                map.insert(QLatin1String(n), type);
        };
        add({"LEFT",   "RIGHT",      "MID",         "UCASE",     "LCASE",  "TRIM", "LTRIM",
             "RTRIM",  "SPACE",      "REPLACE",     "CSTR",      "FORMAT", "CHR",  "STR",
             "STRING", "STRREVERSE", "WEEKDAYNAME", "MONTHNAME", "HEX",    "OCT"},
            ValueType::Text);
        add({"LEN",     "INSTR",    "INSTRREV", "YEAR", "MONTH", "DAY",    "HOUR", "MINUTE", "SECOND",
             "WEEKDAY", "DATEDIFF", "DATEPART", "CINT", "CLNG",  "CDBL",   "CSNG", "CCUR",   "CBYTE",
             "VAL",     "INT",      "FIX",      "SGN",  "ABS",   "SQR",    "LOG",  "EXP",    "ROUND",
             "ASC",     "COUNT",    "SUM",      "AVG",  "STDEV", "STDEVP", "VAR",  "VARP",   "STRCOMP"},
            ValueType::Number);
        add({"CBOOL", "ISNULL", "ISNUMERIC", "ISDATE"}, ValueType::Boolean);
        add({"DATE", "NOW", "TIME", "DATEADD", "DATESERIAL", "TIMESERIAL", "CDATE", "CVDATE", "DATEVALUE",
             "TIMEVALUE"},
            ValueType::Date);
        return map;
    }();
    const auto found = fixed.constFind(name);
    if (found != fixed.constEnd())
        return *found;
    auto argument = [&arguments](qsizetype i) {
        return i < arguments.size() ? arguments[i] : ValueType::Unknown;
    };
    if (name == QLatin1String("NZ"))
        return arguments.size() == 2 ? common(argument(0), argument(1)) : ValueType::Unknown;
    if (name == QLatin1String("IIF"))
        return common(argument(1), argument(2));
    if (name == QLatin1String("MIN") || name == QLatin1String("MAX") || name == QLatin1String("FIRST") ||
        name == QLatin1String("LAST"))
        return arguments.size() == 1 ? argument(0) : ValueType::Unknown;
    return ValueType::Unknown;
}

// Two texts side by side must not make the engine's comment mark "--" (Jet reads "a--1" as a minus -1).
QString joined(const QString& left, const QString& right) {
    if (left.endsWith(QLatin1Char('-')) && right.startsWith(QLatin1Char('-')))
        return left + QLatin1Char(' ') + right;
    return left + right;
}

[[noreturn]] void tooDeep() {
    throw base::AppError(QStringLiteral("La requête ne peut pas être lue : une expression y imbrique plus de "
                                        "%1 opérations.")
                             .arg(MaxExpressionHeight));
}

class Parser {
  public:
    Parser(const Pieces& list, const Tokens& tokens, const EngineSyntax& syntax)
        : m_list(list), m_tokens(tokens), m_syntax(syntax) {}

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
        explicit DepthGuard(int& depth) : m_depth(depth) {
            if (++m_depth > MaxExpressionHeight)
                tooDeep();
        }
        ~DepthGuard() { --m_depth; }
        int& m_depth;
    };

    Expr expression(int minPower);
    Expr prefix();
    Expr primary(qsizetype at);
    Expr name(qsizetype at);
    bool binaryAt(qsizetype at, Operator& op) const;
    Expr combine(const Operator& op, const Expr& left, const QString& middle, const Expr& right) const;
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
    static int heightOf(int a, int b = 0) {
        const int height = std::max(a, b) + 1;
        if (height > MaxExpressionHeight)
            tooDeep();
        return height;
    }

    const Pieces& m_list;
    const Tokens& m_tokens;
    const EngineSyntax& m_syntax;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

bool Parser::binaryAt(qsizetype at, Operator& op) const {
    const Token* token = tokenAt(at);
    if (!token)
        return false;
    op.last = at;
    if (token->kind == TokenKind::Symbol) {
        static const std::tuple<const char*, Op, Arithmetic, int> symbols[] = {
            {"^", Op::Arithmetic, Arithmetic::Power, PowerPower},
            {"*", Op::Arithmetic, Arithmetic::Multiply, MultiplyPower},
            {"/", Op::Arithmetic, Arithmetic::Divide, MultiplyPower},
            {"\\", Op::Arithmetic, Arithmetic::IntegerDivide, IntegerDividePower},
            {"+", Op::Arithmetic, Arithmetic::Add, AddPower},
            {"-", Op::Arithmetic, Arithmetic::Subtract, AddPower},
            {"&", Op::Concat, Arithmetic::Add, ConcatPower},
            {"=", Op::Compare, Arithmetic::Add, ComparePower},
            {"<>", Op::Compare, Arithmetic::Add, ComparePower},
            {"<", Op::Compare, Arithmetic::Add, ComparePower},
            {">", Op::Compare, Arithmetic::Add, ComparePower},
            {"<=", Op::Compare, Arithmetic::Add, ComparePower},
            {">=", Op::Compare, Arithmetic::Add, ComparePower},
            {"!=", Op::Compare, Arithmetic::Add, ComparePower},
            {"==", Op::Compare, Arithmetic::Add, ComparePower},
        };
        for (const auto& [symbol, kind, arithmetic, power] : symbols) {
            if (token->isSymbol(symbol)) {
                op.op = kind;
                op.arithmetic = arithmetic;
                op.power = power;
                return true;
            }
        }
        return false;
    }
    qsizetype word = at;
    if (token->isWord("NOT")) { // Not Like, Not In, Not Between
        word = solid(at + 1);
        if (!wordAt(word, "LIKE") && !wordAt(word, "IN") && !wordAt(word, "BETWEEN"))
            return false;
        op.last = word;
    }
    if (wordAt(word, "MOD")) {
        op = {Op::Arithmetic, Arithmetic::Modulo, ModPower, word};
    } else if (wordAt(word, "LIKE")) {
        op = {Op::Like, Arithmetic::Add, ComparePower, word};
    } else if (wordAt(word, "IN")) {
        op = {Op::In, Arithmetic::Add, ComparePower, word};
    } else if (wordAt(word, "BETWEEN")) {
        op = {Op::Between, Arithmetic::Add, ComparePower, word};
    } else if (wordAt(word, "IS") && word == at) {
        op = {Op::Is, Arithmetic::Add, ComparePower, word};
    } else if (wordAt(word, "AND") && word == at) {
        op = {Op::Logic, Arithmetic::Add, AndPower, word};
    } else if (wordAt(word, "OR") && word == at) {
        op = {Op::Logic, Arithmetic::Add, OrPower, word};
    } else {
        return false;
    }
    return true;
}

Expr Parser::expression(int minPower) {
    const DepthGuard guard(m_depth);
    Expr left = prefix();
    for (;;) {
        const qsizetype at = solid(m_pos);
        Operator op;
        if (!binaryAt(at, op) || op.power < minPower)
            break;
        const QString before = text(m_pos, at);
        const QString opText = text(at, op.last + 1);
        m_pos = op.last + 1;
        Expr result;
        result.type = ValueType::Boolean;
        result.shape = Expr::Shape::Compound;
        result.comparison = true;
        if (op.op == Op::Is) { // Is [Not] Null
            qsizetype end = solid(m_pos);
            if (wordAt(end, "NOT"))
                end = solid(end + 1);
            if (!wordAt(end, "NULL"))
                throw NotAnExpression();
            result.sql = grouped(left) + before + text(at, end + 1);
            result.height = heightOf(left.height);
            m_pos = end + 1;
        } else if (op.op == Op::In) {
            const QString after = blanks();
            if (m_pos >= m_list.size() || !m_list[m_pos].group)
                throw NotAnExpression();
            const Piece& list = m_list[m_pos++];
            bool textItems = list.items.isEmpty();
            for (const ValueType item : list.items)
                textItems = textItems || mayBeText(item);
            const bool blind = left.shape != Expr::Shape::Column && mayBeText(left.type) && textItems;
            result.sql = (blind ? caseBlind(left) : grouped(left)) + before + opText + after + list.text;
            result.height = heightOf(left.height, list.height);
        } else if (op.op == Op::Between) {
            const QString after = blanks();
            const Expr low = expression(ConcatPower);
            const qsizetype andWord = solid(m_pos);
            if (!wordAt(andWord, "AND"))
                throw NotAnExpression();
            const QString middle = text(m_pos, andWord + 1);
            m_pos = andWord + 1;
            const QString afterAnd = blanks();
            const Expr high = expression(ConcatPower);
            const bool blind = left.shape != Expr::Shape::Column && mayBeText(left.type) &&
                               (mayBeText(low.type) || mayBeText(high.type));
            result.sql = (blind ? caseBlind(left) : grouped(left)) + before + opText + after + low.sql +
                         middle + afterAnd + high.sql;
            result.height = heightOf(left.height, heightOf(low.height, high.height));
        } else {
            const QString after = blanks();
            const Expr right = expression(op.power + 1);
            result = combine(op, left, before + opText + after, right);
        }
        left = result;
    }
    return left;
}

Expr Parser::combine(const Operator& op, const Expr& left, const QString& middle, const Expr& right) const {
    Expr result;
    result.height = heightOf(left.height, right.height);
    result.shape = Expr::Shape::Compound;
    switch (op.op) {
    case Op::Concat: {
        auto operand = [](const Expr& e) {
            const bool nullFree = e.shape == Expr::Shape::Literal && e.type != ValueType::Null;
            return EngineSyntax::Operand{e.sql, !nullFree};
        };
        result.concat = left.concat.isEmpty() ? QList<EngineSyntax::Operand>{operand(left)} : left.concat;
        result.concat.append(operand(right));
        result.sql = m_syntax.concatenation(result.concat);
        result.type = ValueType::Text;
        result.shape = Expr::Shape::Primary;
        return result;
    }
    case Op::Arithmetic: {
        const bool numbers = isNumeric(left.type) && isNumeric(right.type);
        const bool native =
            numbers && (op.arithmetic == Arithmetic::Add || op.arithmetic == Arithmetic::Subtract ||
                        op.arithmetic == Arithmetic::Multiply);
        if (native) {
            result.sql = joined(left.sql + middle, right.sql);
        } else {
            result.sql = m_syntax.arithmetic(op.arithmetic, left.sql, right.sql);
            result.shape = Expr::Shape::Primary;
        }
        if (numbers || (op.arithmetic != Arithmetic::Add && op.arithmetic != Arithmetic::Subtract &&
                        op.arithmetic != Arithmetic::Multiply))
            result.type = ValueType::Number;
        else if (op.arithmetic == Arithmetic::Add && left.type == ValueType::Text &&
                 right.type == ValueType::Text)
            result.type = ValueType::Text;
        return result;
    }
    case Op::Compare: {
        const bool blind = left.shape != Expr::Shape::Column && right.shape != Expr::Shape::Column &&
                           mayBeText(left.type) && mayBeText(right.type);
        result.sql = joined((blind ? caseBlind(left) : grouped(left)) + middle, grouped(right));
        break;
    }
    case Op::Like:
        result.sql = joined(grouped(left) + middle, grouped(right));
        break;
    default: // And, Or
        result.sql = left.sql + middle + right.sql;
        break;
    }
    result.type = ValueType::Boolean;
    result.comparison = op.op != Op::Logic;
    return result;
}

Expr Parser::prefix() {
    const qsizetype at = solid(m_pos);
    const Token* token = tokenAt(at);
    if (token && (token->isSymbol("-") || token->isSymbol("+") || token->isWord("NOT"))) {
        const bool negation = !token->isWord("NOT");
        m_pos = at + 1;
        const QString sign = m_list[at].text + blanks();
        const Expr operand = expression(negation ? NegatePower : ComparePower);
        Expr result;
        result.sql = joined(sign, operand.sql);
        result.shape = Expr::Shape::Compound;
        result.height = heightOf(operand.height);
        result.type = !negation                         ? ValueType::Boolean
                      : operand.type == ValueType::Null ? ValueType::Null
                      : isNumeric(operand.type)         ? ValueType::Number
                                                        : ValueType::Unknown;
        return result;
    }
    return primary(at);
}

Expr Parser::primary(qsizetype at) {
    if (at >= m_list.size())
        throw NotAnExpression();
    const Piece& piece = m_list[at];
    Expr result;
    result.sql = piece.text;
    if (piece.group) {
        m_pos = at + 1;
        result.type = piece.items.size() == 1 ? piece.items.first() : ValueType::Unknown;
        result.shape = piece.column ? Expr::Shape::Column : Expr::Shape::Primary;
        result.height = heightOf(piece.height);
        return result;
    }
    const Token& token = m_tokens[piece.token];
    m_pos = at + 1;
    switch (token.kind) {
    case TokenKind::String:
    case TokenKind::Date:
    case TokenKind::Number:
        result.type = piece.type;
        result.shape = Expr::Shape::Literal;
        return result;
    case TokenKind::Parameter:
        return result;
    case TokenKind::Identifier:
        return name(at);
    case TokenKind::Word:
        break;
    default:
        throw NotAnExpression();
    }
    const qsizetype next = solid(at + 1);
    const bool call = next < m_list.size() && m_list[next].group;
    if (token.isWord("NULL") || ((token.isWord("TRUE") || token.isWord("FALSE")) && !symbolAt(next, "."))) {
        result.type = token.isWord("NULL") ? ValueType::Null : ValueType::Boolean;
        result.shape = Expr::Shape::Literal;
        return result;
    }
    const bool callable = call && (token.isWord("LEFT") || token.isWord("RIGHT") || token.isWord("EXISTS"));
    if (isReserved(token) && !callable)
        throw NotAnExpression();
    if (!call)
        return name(at);
    QString function = token.text.toUpper();
    if (function.endsWith(QLatin1Char('$')))
        function.chop(1);
    const Piece& arguments = m_list[next];
    result.sql += text(at + 1, next + 1);
    result.type =
        function == QLatin1String("EXISTS") ? ValueType::Boolean : functionType(function, arguments.items);
    result.height = heightOf(arguments.height);
    m_pos = next + 1;
    return result;
}

// A column, qualified or not: [CONTRACT].[Title], C.Title, Title.
Expr Parser::name(qsizetype at) {
    Expr result;
    result.sql = m_list[at].text;
    result.shape = Expr::Shape::Column;
    qsizetype end = at + 1;
    for (;;) {
        const qsizetype dot = solid(end);
        const qsizetype part = solid(dot + 1);
        const Token* token = tokenAt(part);
        if (!symbolAt(dot, ".") || !token || !token->isName())
            break;
        result.sql += text(end, part + 1);
        end = part + 1;
    }
    m_pos = end;
    return result;
}

// The rewriting of one level: its clauses, and in them the expressions.
class LevelReader {
  public:
    LevelReader(Pieces& list, const Tokens& tokens, const EngineSyntax& syntax, bool nested)
        : m_list(list), m_source(list), m_syntax(syntax), m_parser(m_source, tokens, syntax),
          m_nested(nested) {}

    LevelShape read();

  private:
    enum class Clause { Other, SelectList, Set };

    void noteItem(const Expr* expression);
    void closeItem();
    qsizetype assignmentTarget(qsizetype at) const;
    QString selectItem(const Expr& expression, qsizetype end) const;

    Pieces& m_list;
    Pieces m_source;
    const EngineSyntax& m_syntax;
    Parser m_parser;
    bool m_nested;
    bool m_distinct = false;
    bool m_union = false;
    LevelShape m_shape;
    int m_itemParts = 0;
    ValueType m_itemType = ValueType::Unknown;
    bool m_itemColumn = false;
};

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

// "Name =" or "T.Name =" that opens an assignment of UPDATE ... SET: the index of its "=", or -1.
qsizetype LevelReader::assignmentTarget(qsizetype at) const {
    const Token* token = m_parser.tokenAt(at);
    if (!token || !token->isName() || isReserved(*token))
        return -1;
    qsizetype i = m_parser.solid(at + 1);
    while (m_parser.symbolAt(i, ".")) {
        const Token* part = m_parser.tokenAt(m_parser.solid(i + 1));
        if (!part || !part->isName())
            return -1;
        i = m_parser.solid(m_parser.solid(i + 1) + 1);
    }
    return m_parser.symbolAt(i, "=") ? i : -1;
}

// A select-list item that DISTINCT, UNION or an outer query compares: it takes the case-blind rule, and
// keeps the name the engine would have given it.
QString LevelReader::selectItem(const Expr& expression, qsizetype end) const {
    if (!(m_distinct || m_union || m_nested) || expression.shape == Expr::Shape::Column ||
        expression.shape == Expr::Shape::Literal || !mayBeText(expression.type))
        return expression.sql;
    const qsizetype next = m_parser.solid(end);
    const Token* token = m_parser.tokenAt(next);
    const bool named = token && (token->isWord("AS") || (token->isName() && !isReserved(*token)));
    QString sql = m_parser.caseBlind(expression);
    if (!named)
        sql += QStringLiteral(" AS ") + m_syntax.quoteName(expression.sql);
    return sql;
}

LevelShape LevelReader::read() {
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
        if (token && token->isSymbol(",")) {
            closeItem();
            out.append(m_source[i++]);
            itemStart = true;
            continue;
        }
        if (token && token->kind == TokenKind::Word && isReserved(*token) &&
            !m_parser.symbolAt(m_parser.solid(i + 1), ".")) {
            if (token->isWord("SELECT")) {
                clause = Clause::SelectList;
                const qsizetype next = m_parser.solid(i + 1);
                m_distinct = m_parser.wordAt(next, "DISTINCT") || m_parser.wordAt(next, "DISTINCTROW");
                itemStart = true;
            } else if (token->isWord("SET")) {
                clause = Clause::Set;
                itemStart = true;
            } else if (!token->isWord("DISTINCT") && !token->isWord("DISTINCTROW") && !token->isWord("ALL") &&
                       !token->isWord("NOT") && !token->isWord("EXISTS") && !token->isWord("LEFT") &&
                       !token->isWord("RIGHT")) {
                clause = Clause::Other;
            }
        }
        if (clause == Clause::Set && itemStart) {
            const qsizetype equals = assignmentTarget(i);
            if (equals >= 0) {
                for (; i <= equals; ++i)
                    out.append(m_source[i]);
                itemStart = false;
                continue;
            }
        }
        Expr expression;
        qsizetype end = i + 1;
        try {
            expression = m_parser.parse(i);
            end = m_parser.position();
        } catch (const NotAnExpression&) {
            noteItem(nullptr);
            out.append(m_source[i++]);
            if (clause != Clause::SelectList)
                itemStart = false;
            continue;
        }
        noteItem(&expression);
        const QString sql =
            clause == Clause::SelectList && itemStart ? selectItem(expression, end) : expression.sql;
        itemStart = false;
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
    closeItem();
    m_list = out;
    return m_shape;
}

} // namespace

LevelShape rewriteExpressions(Pieces& list, const Tokens& tokens, const EngineSyntax& syntax, bool nested) {
    return LevelReader(list, tokens, syntax, nested).read();
}

} // namespace db::jet
