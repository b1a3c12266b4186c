/*
 * Translates Jet expressions into the engine's SQL by precedence climbing over m_list, a list of
 * pieces that are either single tokens or groups already translated, such as parenthesised
 * argument lists. expression reads an operand with prefix (unary signs, Not) or primary (literals,
 * columns, calls), then keeps taking binary operators found by binaryAt while their binding power
 * reaches its minimum. combine, dateArithmetic, betweenBounds, asText and dateArgument build the
 * output through m_syntax. Each Expr carries an inferred value type, a shape and a tree height
 * alongside its text. The cursor m_pos is shared and advanced by every routine. The nesting count
 * m_depth and the heights are capped at MaxExpressionHeight.
 */
#include "db/engine/JetParser.h"

#include "base/AppError.h"
#include "db/engine/JetColumns.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace db::jet {

namespace {

// Binding powers, loosest first, in Jet's order of operators.
constexpr int OrPower = 4;
constexpr int AndPower = 5;
constexpr int ComparePower = 7; // = <> < > <= >= Like In Between Is; also the operand of Not
// Concatenation binds tighter than every comparison, so a & b = c compares the joined text with c.
constexpr int ConcatPower = 8;
constexpr int AddPower = 9;
constexpr int ModPower = 10;
constexpr int IntegerDividePower = 11;
constexpr int MultiplyPower = 12;
// Negation sits between Multiply and Power: prefix parses -2^2 with minimum 13, so ^ (14) is taken
// inside the sign and gives -(2^2), while -2*3 stops at * (12) and gives (-2)*3.
constexpr int NegatePower = 13;
constexpr int PowerPower = 14;

// Boolean and Null count as numbers, so True + 1 stays a native addition and is typed Number.
bool isNumeric(ValueType type) {
    return type == ValueType::Number || type == ValueType::Boolean || type == ValueType::Null;
}

// Null gives way to the other type and a mismatch is Unknown: (Text, Null) gives Text, (Null,
// Number) gives Number, (Text, Number) gives Unknown.
ValueType common(ValueType a, ValueType b) {
    if (a == b || b == ValueType::Null)
        return a;
    return a == ValueType::Null ? b : ValueType::Unknown;
}

// The type of a Jet function's result, from its name (upper case, no $) and its arguments' types.
ValueType functionType(const QString& name, const QList<ValueType>& arguments) {
    // The table is built once, on the first call. The names listed here have one result type
    // whatever their arguments.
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
    // Reading past the end gives Unknown, so IIf written with fewer than three arguments is typed
    // without indexing out of range.
    auto argument = [&arguments](qsizetype i) {
        return i < arguments.size() ? arguments[i] : ValueType::Unknown;
    };
    // Only the two-argument Nz gets the common type of its value and default; any other count
    // gives Unknown.
    if (name == QLatin1String("NZ"))
        return arguments.size() == 2 ? common(argument(0), argument(1)) : ValueType::Unknown;
    if (name == QLatin1String("IIF"))
        return common(argument(1), argument(2));
    // These aggregates take the type of their single argument, for example Max of a Date column is
    // a Date.
    if (name == QLatin1String("MIN") || name == QLatin1String("MAX") || name == QLatin1String("FIRST") ||
        name == QLatin1String("LAST"))
        return arguments.size() == 1 ? argument(0) : ValueType::Unknown;
    return ValueType::Unknown;
}

// Two texts side by side must not make the engine's comment mark "--" (Jet reads "a--1" as a minus -1).
QString joined(const QString& left, const QString& right) {
    // For example "a-" and "-1" become "a- -1" rather than "a--1".
    if (left.endsWith(QLatin1Char('-')) && right.startsWith(QLatin1Char('-')))
        return left + QLatin1Char(' ') + right;
    return left + right;
}

// Raised both by the nesting count and by the tree height, with the limit written into the French
// message.
[[noreturn]] void tooDeep() {
    throw base::AppError(QStringLiteral("La requête ne peut pas être lue : une expression y imbrique plus de "
                                        "%1 opérations.")
                             .arg(MaxExpressionHeight));
}

} // namespace

// The test ignores case, and only Word tokens can be keywords, so an Identifier token with the
// same text is never one.
bool isKeyword(const Token& token) {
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
    // The set is built once from the list, for constant-time lookups.
    static const QSet<QString> set(words.begin(), words.end());
    return token.kind == TokenKind::Word && set.contains(token.text.toUpper());
}

// Unknown counts as possible text, so operands of unknown type get the case-blind treatment
// whenever the other side may be text too.
bool mayBeText(ValueType type) {
    return type == ValueType::Unknown || type == ValueType::Text;
}

// The count is raised on every expression call, and the limit throws before the parse goes any
// deeper.
Parser::DepthGuard::DepthGuard(int& depth) : m_depth(depth) {
    if (++m_depth > MaxExpressionHeight)
        tooDeep();
}

// A node is one above its taller child: children of heights 3 and 5 give 6, and 6 above the limit
// throws.
int Parser::heightOf(int a, int b) {
    const int height = std::max(a, b) + 1;
    if (height > MaxExpressionHeight)
        tooDeep();
    return height;
}

// Fills op with its kind, arithmetic, binding power and last token. It returns false, leaving the
// expression to end, when the token at `at` starts no binary operator.
bool Parser::binaryAt(qsizetype at, Operator& op) const {
    const Token* token = tokenAt(at);
    if (!token)
        return false;
    // Set before the checks so one-token operators end at `at`; the Not forms move it on to their
    // second word.
    op.last = at;
    if (token->kind == TokenKind::Symbol) {
        // Rows whose kind is not Op::Arithmetic carry Add, which combine never reads for those
        // kinds.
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
    // Not counts as infix only before Like, In or Between. Any other Not after an operand ends the
    // expression here.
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

// Precedence climbing. The right operand is parsed with a minimum one above the operator's power,
// so a - b - c groups as (a - b) - c. In a + b * c, the call for b's side sees * at 12 ≥ 10 and
// binds b * c first.
Expr Parser::expression(int minPower) {
    const DepthGuard guard(m_depth);
    Expr left = prefix();
    for (;;) {
        const qsizetype at = solid(m_pos);
        Operator op;
        if (!binaryAt(at, op) || op.power < minPower)
            break;
        // The blanks between the left operand and the operator are carried into the output so the
        // spacing stays as written.
        const QString before = text(m_pos, at);
        const QString opText = text(at, op.last + 1);
        m_pos = op.last + 1;
        Expr result;
        // Defaults for the Is, In and Between branches; the last branch replaces the whole result
        // with combine's.
        result.type = ValueType::Boolean;
        result.shape = Expr::Shape::Compound;
        result.comparison = true;
        // The text is kept as written once Null follows, after an optional Not; anything else
        // throws NotAnExpression.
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
            // In must be followed by a group piece. An empty item list counts as text, and so does
            // any item that may be text.
            const QString after = blanks();
            if (m_pos >= m_list.size() || !m_list[m_pos].group)
                throw NotAnExpression();
            const Piece& list = m_list[m_pos++];
            bool textItems = list.items.isEmpty();
            for (const ValueType item : list.items)
                textItems = textItems || mayBeText(item);
            // Case-blind only when the left side is no plain column and may be text, as in 'abc'
            // In ('ABC').
            const bool blind = left.shape != Expr::Shape::Column && mayBeText(left.type) && textItems;
            result.sql = (blind ? caseBlind(left) : grouped(left)) + before + opText + after + list.text;
            result.height = heightOf(left.height, list.height);
        } else if (op.op == Op::Between) {
            const QString after = blanks();
            // Bounds are parsed at ConcatPower so they stop at And: in x Between 1 And 2 And y,
            // low reads 1 and stops before the And, whose power 5 is below 8.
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
            const auto [first, last] = betweenBounds(low, high);
            result.sql = (blind ? caseBlind(left) : grouped(left)) + before + opText + after + first +
                         middle + afterAnd + last;
            // The height counts both bounds as well as the tested value.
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
        // An operand is flagged as possibly Null unless it is a literal other than Null.
        auto operand = [this](const Expr& e) {
            const bool nullFree = e.shape == Expr::Shape::Literal && e.type != ValueType::Null;
            return EngineSyntax::Operand{asText(e), !nullFree};
        };
        // A chain a & b & c reuses the left list, giving one concatenation of three operands
        // rather than nested ones.
        result.concat = left.concat.isEmpty() ? QList<EngineSyntax::Operand>{operand(left)} : left.concat;
        result.concat.append(operand(right));
        result.sql = m_syntax.concatenation(result.concat);
        result.type = ValueType::Text;
        result.shape = Expr::Shape::Primary;
        return result;
    }
    case Op::Arithmetic: {
        if (dateArithmetic(op, left, right, result))
            return result;
        const bool numbers = isNumeric(left.type) && isNumeric(right.type);
        // Only +, - and * on numeric operands are written as they stand; /, \, Mod and ^, and any
        // mix with non-numbers, go through m_syntax.arithmetic.
        const bool native =
            numbers && (op.arithmetic == Arithmetic::Add || op.arithmetic == Arithmetic::Subtract ||
                        op.arithmetic == Arithmetic::Multiply);
        if (native) {
            result.sql = joined(left.sql + middle, right.sql);
        } else {
            result.sql = m_syntax.arithmetic(op.arithmetic, left.sql, right.sql);
            result.shape = Expr::Shape::Primary;
        }
        // Number when both sides are numeric or the operator is /, \, Mod or ^. Text when + joins
        // two Texts. Otherwise the type stays at Expr's default.
        if (numbers || (op.arithmetic != Arithmetic::Add && op.arithmetic != Arithmetic::Subtract &&
                        op.arithmetic != Arithmetic::Multiply))
            result.type = ValueType::Number;
        else if (op.arithmetic == Arithmetic::Add && left.type == ValueType::Text &&
                 right.type == ValueType::Text)
            result.type = ValueType::Text;
        return result;
    }
    case Op::Compare: {
        // A date against a number compares Jet's day numbers.
        auto side = [this](const Expr& e, const Expr& other) {
            return e.type == ValueType::Date && other.type == ValueType::Number ? m_syntax.dayNumber(e.sql)
                                                                                : grouped(e);
        };
        // Case-blind only when neither side is a plain column and both may be text, for example
        // 'abc' = 'ABC'.
        const bool blind = left.shape != Expr::Shape::Column && right.shape != Expr::Shape::Column &&
                           mayBeText(left.type) && mayBeText(right.type);
        result.sql = joined((blind ? caseBlind(left) : side(left, right)) + middle, side(right, left));
        break;
    }
    // Like reads its left side the way the user sees it, so a number or date is matched as
    // displayed text.
    case Op::Like:
        result.sql = joined(asText(left) + middle, grouped(right));
        break;
    default: // And, Or
        result.sql = left.sql + middle + right.sql;
        break;
    }
    result.type = ValueType::Boolean;
    // And and Or are the only Boolean results not marked as comparisons; Concat and Arithmetic
    // have already returned.
    result.comparison = op.op != Op::Logic;
    return result;
}

// Jet takes the bounds of Between in either order: literals are put in order here, other bounds by the
// engine.
std::pair<QString, QString> Parser::betweenBounds(const Expr& low, const Expr& high) const {
    // Between 10 And 1 becomes 1 and 10; numeric literals are compared as doubles and date
    // literals by their written text.
    const bool literals = low.shape == Expr::Shape::Literal && high.shape == Expr::Shape::Literal;
    if (literals && low.type == ValueType::Number && high.type == ValueType::Number)
        return low.sql.toDouble() > high.sql.toDouble() ? std::pair(high.sql, low.sql)
                                                        : std::pair(low.sql, high.sql);
    if (literals && low.type == ValueType::Date && high.type == ValueType::Date)
        return low.sql > high.sql ? std::pair(high.sql, low.sql) : std::pair(low.sql, high.sql);
    // A bound written once must stay once: a parameter is bound by its place.
    static const QRegularExpression parameter(QStringLiteral("[?:@]"));
    // Null bounds and bounds holding ?, : or @ stay as written, because smaller and larger would
    // each repeat both bounds.
    if (low.type == ValueType::Null || high.type == ValueType::Null || low.sql.contains(parameter) ||
        high.sql.contains(parameter))
        return {low.sql, high.sql};
    // Otherwise each output bound comes from both inputs, with the low bound case-blind when both
    // may be text.
    const bool text = mayBeText(low.type) && mayBeText(high.type);
    const QString lowSql = text ? caseBlind(low) : grouped(low);
    return {m_syntax.smaller(lowSql, grouped(high)), m_syntax.larger(lowSql, grouped(high))};
}

// A date or a number read as text, as Jet reads it for & and Like: the way the user sees it.
QString Parser::asText(const Expr& operand) const {
    // Other types, text included, are passed on grouped as they are.
    if (operand.type == ValueType::Date || operand.type == ValueType::Number)
        return m_syntax.displayText(operand.sql);
    return grouped(operand);
}

// Dates are numbers of days to Jet: a date plus or minus days is a date, the difference of two dates a
// number of days. False when neither operand is a date.
bool Parser::dateArithmetic(const Operator& op, const Expr& left, const Expr& right, Expr& result) const {
    // date + 3 and 3 + date both add 3 days to the date. date - date gives a Number of days and
    // date - 3 a Date. 3 - date returns false, so it falls back to plain arithmetic.
    const bool leftDate = left.type == ValueType::Date, rightDate = right.type == ValueType::Date;
    if (op.arithmetic == Arithmetic::Add && leftDate != rightDate) {
        result.sql = leftDate ? m_syntax.dateArithmetic(DateArithmetic::AddDays, left.sql, right.sql)
                              : m_syntax.dateArithmetic(DateArithmetic::AddDays, right.sql, left.sql);
        result.type = ValueType::Date;
    } else if (op.arithmetic == Arithmetic::Subtract && leftDate) {
        result.sql = m_syntax.dateArithmetic(
            rightDate ? DateArithmetic::DaysBetween : DateArithmetic::SubtractDays, left.sql, right.sql);
        result.type = rightDate ? ValueType::Number : ValueType::Date;
    } else {
        return false;
    }
    result.shape = Expr::Shape::Primary;
    return true;
}

// A conversion of a date to a number (CDbl, CLng, ...) reads its day number; Int and Fix of a date keep the
// date without its time. The call in the engine's forms, or an empty text when the argument is no date.
QString Parser::dateArgument(const QString& function, const Piece& arguments, ValueType& type) const {
    // Needs exactly one Date argument and a text ending in ')'; mid then drops the first and last
    // characters, so "(d)" gives "d".
    if (arguments.items.size() != 1 || arguments.items.first() != ValueType::Date ||
        !arguments.text.endsWith(QLatin1Char(')')))
        return {};
    const QString date = arguments.text.mid(1, arguments.text.size() - 2);
    // Int and Fix change the result type to Date through the caller's reference.
    if (function == QLatin1String("INT") || function == QLatin1String("FIX")) {
        type = ValueType::Date;
        return m_syntax.functionName(QStringLiteral("DATEVALUE")) + QLatin1Char('(') + date +
               QLatin1Char(')');
    }
    static const QStringList conversions = {QStringLiteral("CDBL"), QStringLiteral("CSNG"),
                                            QStringLiteral("CCUR"), QStringLiteral("CLNG"),
                                            QStringLiteral("CINT")};
    // Any other function gives an empty text, and primary then keeps the call as written.
    if (!conversions.contains(function))
        return {};
    return m_syntax.functionName(function) + QLatin1Char('(') + m_syntax.dayNumber(date) + QLatin1Char(')');
}

// Unary -, + and Not. Not parses its operand at ComparePower, so Not a = b negates the whole
// comparison, while Not a And b stays (Not a) And b.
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
        // Not gives Boolean. A sign keeps Null, turns numeric operands into Number and makes
        // anything else Unknown.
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
    // A group takes its type only when it holds exactly one item, and a group flagged as a column
    // keeps the Column shape.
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
    // A parameter keeps Expr's default type and shape.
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
    // Null and Boolean literal words are checked before the keyword test.
    if (token.isWord("NULL") || (piece.literal && piece.type == ValueType::Boolean)) {
        result.type = token.isWord("NULL") ? ValueType::Null : ValueType::Boolean;
        result.shape = Expr::Shape::Literal;
        return result;
    }
    // Left, Right and Exists are keywords but pass as calls when a group follows them.
    const bool callable = call && (token.isWord("LEFT") || token.isWord("RIGHT") || token.isWord("EXISTS"));
    if (isKeyword(token) && !callable)
        throw NotAnExpression();
    // A word with no group after it is read as a column name.
    if (!call)
        return name(at);
    QString function = token.text.toUpper();
    // A trailing $ is dropped for typing, so Left$ is typed as LEFT, while the output text keeps
    // the word as written.
    if (function.endsWith(QLatin1Char('$')))
        function.chop(1);
    const Piece& arguments = m_list[next];
    result.type =
        function == QLatin1String("EXISTS") ? ValueType::Boolean : functionType(function, arguments.items);
    const QString converted = dateArgument(function, arguments, result.type);
    // A date conversion replaces the whole call; otherwise the call is the word plus the text
    // through its argument group.
    result.sql = converted.isEmpty() ? result.sql + text(at + 1, next + 1) : converted;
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
    QString qualifier;
    QString column = m_tokens[m_list[at].token].name();
    // Each loop takes one ".name" step. For A.B.C the qualifier ends as B and the column as C, so
    // only the last two parts reach the type lookup.
    for (;;) {
        const qsizetype dot = solid(end);
        const qsizetype part = solid(dot + 1);
        const Token* token = tokenAt(part);
        if (!symbolAt(dot, ".") || !token || !token->isName())
            break;
        result.sql += text(end, part + 1);
        qualifier = column;
        column = token->name();
        end = part + 1;
    }
    m_pos = end;
    // Without m_columns the column keeps Expr's default type.
    if (m_columns)
        result.type = m_columns->type(qualifier, column);
    return result;
}

} // namespace db::jet
