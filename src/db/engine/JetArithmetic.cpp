// Jet's arithmetic operators on the connection, for the operands whose type the translator cannot tell:
// Null gives Null, a text holding a number counts as that number, + between two texts joins them, and a
// zero divisor is an error rather than an empty result.
#include "db/engine/JetFunctionSupport.h"
#include "db/engine/JetSyntax.h"

#include <cmath>
#include <limits>

namespace db::jetfn {

namespace {

using jet::Arithmetic;

// An operand is held either as a 64-bit integer (whole) or as a double; value() gives it as a
// double for the mixed and overflowing cases.
struct Number {
    bool whole = true;
    qint64 integer = 0;
    double real = 0;

    double value() const { return whole ? static_cast<double>(integer) : real; }
};

void resultNumber(sqlite3_context* context, double value) {
    // Infinity or NaN, as from 1e308 * 10, becomes the overflow error instead of a result.
    if (!std::isfinite(value))
        resultError(context, QStringLiteral("Dépassement de capacité."));
    else
        sqlite3_result_double(context, value);
}

// An operand as a number; a text is read with a decimal comma or point. False (with the error set) when
// it is not a number.
bool readOperand(sqlite3_context* context, sqlite3_value* value, Number& number) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        number = {true, sqlite3_value_int64(value), 0};
        return true;
    case SQLITE_FLOAT:
        number = {false, 0, sqlite3_value_double(value)};
        return true;
    case SQLITE_TEXT: {
        // Texts are trimmed and tried first as a whole number, then as a real with every comma
        // turned into a point. " 3,5 " gives 3.5, while "1,234.5" becomes "1.234.5" and is
        // refused.
        QString source = text(value).trimmed();
        bool ok = false;
        const qint64 integer = source.toLongLong(&ok);
        if (ok) {
            number = {true, integer, 0};
            return true;
        }
        source.replace(QLatin1Char(','), QLatin1Char('.'));
        const double real = source.toDouble(&ok);
        if (ok && std::isfinite(real)) {
            number = {false, 0, real};
            return true;
        }
        break;
    }
    default:
        break;
    }
    resultError(context, QStringLiteral("Type incompatible : « %1 » n'est pas un nombre.").arg(text(value)));
    return false;
}

bool readOperands(sqlite3_context* context, sqlite3_value** argv, Number& left, Number& right) {
    // Null on either side gives a Null result and false, so the caller stops without an error.
    // When the left operand fails, the right one is never read.
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(context);
        return false;
    }
    return readOperand(context, argv[0], left) && readOperand(context, argv[1], right);
}

// An operand of \ and Mod, rounded to a whole number as Jet rounds it.
bool wholeOperand(sqlite3_context* context, const Number& number, qint64& whole) {
    if (number.whole) {
        whole = number.integer;
        return true;
    }
    const double rounded = roundHalfEven(number.real);
    // The negated test also catches NaN. The 9.2e18 bound lies just below 2^63, so the cast that
    // follows stays within qint64.
    if (!(std::fabs(rounded) < 9.2e18)) {
        resultError(context, QStringLiteral("Dépassement de capacité."));
        return false;
    }
    whole = static_cast<qint64>(rounded);
    return true;
}

bool zeroDivisor(sqlite3_context* context, double divisor) {
    if (divisor != 0)
        return false;
    resultError(context, QStringLiteral("Division par zéro."));
    return true;
}

template <Arithmetic Operation> void jetArithmetic(sqlite3_context* context, int, sqlite3_value** argv) {
    if (Operation == Arithmetic::Add && sqlite3_value_type(argv[0]) == SQLITE_TEXT &&
        sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        // The byte counts are summed as 64-bit so two large counts cannot overflow int before the
        // limit check.
        const qint64 bytes = qint64(sqlite3_value_bytes(argv[0])) + sqlite3_value_bytes(argv[1]);
        if (bytes > maximumTextBytes(context)) {
            textTooLong(context, "+");
            return;
        }
        QByteArray joined(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                          sqlite3_value_bytes(argv[0]));
        joined.append(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])),
                      sqlite3_value_bytes(argv[1]));
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because joined is freed on return.
        sqlite3_result_text64(context, joined.constData(), static_cast<sqlite3_uint64>(joined.size()),
                              SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    // A text and a number, or two numbers, take the numeric path: "3" + 4 gives 7, while "a" + 4
    // is a type error.
    Number left, right;
    if (!readOperands(context, argv, left, right))
        return;
    qint64 whole = 0;
    switch (Operation) {
    case Arithmetic::Add:
        // The sum stays an integer while both operands are whole and it fits. Otherwise the double
        // sum is used: 9e18 + 9e18 overflows qint64 and yields 1.8e19.
        if (left.whole && right.whole && !__builtin_add_overflow(left.integer, right.integer, &whole))
            sqlite3_result_int64(context, whole);
        else
            resultNumber(context, left.value() + right.value());
        return;
    case Arithmetic::Subtract:
        if (left.whole && right.whole && !__builtin_sub_overflow(left.integer, right.integer, &whole))
            sqlite3_result_int64(context, whole);
        else
            resultNumber(context, left.value() - right.value());
        return;
    case Arithmetic::Multiply:
        if (left.whole && right.whole && !__builtin_mul_overflow(left.integer, right.integer, &whole))
            sqlite3_result_int64(context, whole);
        else
            resultNumber(context, left.value() * right.value());
        return;
    case Arithmetic::Divide:
        // 0 / 0 is reported as overflow and any other zero divisor as division by zero. The
        // quotient is always a double, so 6 / 3 gives 2.0.
        if (left.value() == 0 && right.value() == 0)
            resultError(context, QStringLiteral("Dépassement de capacité."));
        else if (!zeroDivisor(context, right.value()))
            resultNumber(context, left.value() / right.value());
        return;
    case Arithmetic::IntegerDivide:
    case Arithmetic::Modulo: {
        qint64 dividend = 0, divisor = 0;
        if (!wholeOperand(context, left, dividend) || !wholeOperand(context, right, divisor) ||
            zeroDivisor(context, static_cast<double>(divisor)))
            return;
        if (divisor == -1) // the one quotient that can leave the range
            sqlite3_result_int64(context, Operation == Arithmetic::Modulo ? 0 : -dividend);
        else
            sqlite3_result_int64(context,
                                 Operation == Arithmetic::Modulo ? dividend % divisor : dividend / divisor);
        return;
    }
    case Arithmetic::Power: {
        const double base = left.value(), exponent = right.value();
        // A negative base with a fractional exponent, such as (-8)^0.5, or zero to a negative
        // power, is refused before std::pow would give NaN or infinity. Overflow such as 10^400
        // still reaches resultNumber's check.
        if ((base < 0 && exponent != std::trunc(exponent)) || (base == 0 && exponent < 0)) {
            resultError(context, QStringLiteral("Argument ou appel de procédure incorrect."));
            return;
        }
        resultNumber(context, std::pow(base, exponent));
        return;
    }
    }
}

} // namespace

// Each name takes exactly two arguments and is bound to one instantiation of jetArithmetic.
void registerArithmetic(sqlite3* handle) {
    define(handle, "jet_add", 2, jetArithmetic<Arithmetic::Add>);
    define(handle, "jet_subtract", 2, jetArithmetic<Arithmetic::Subtract>);
    define(handle, "jet_multiply", 2, jetArithmetic<Arithmetic::Multiply>);
    define(handle, "jet_divide", 2, jetArithmetic<Arithmetic::Divide>);
    define(handle, "jet_integer_divide", 2, jetArithmetic<Arithmetic::IntegerDivide>);
    define(handle, "jet_mod", 2, jetArithmetic<Arithmetic::Modulo>);
    define(handle, "jet_power", 2, jetArithmetic<Arithmetic::Power>);
}

} // namespace db::jetfn
