// Jet's numeric and test functions on the connection, and its choices (Switch, Choose). A Null argument
// gives Null, as in Jet, except where the function tests for it.
#include "db/engine/JetFunctionSupport.h"

#include <cmath>

namespace db::jetfn {

namespace {

void resultNumber(sqlite3_context* context, double value) {
    if (!std::isfinite(value))
        resultError(context, QStringLiteral("Dépassement de capacité."));
    else if (value == std::trunc(value) && std::fabs(value) < 9e15)
        sqlite3_result_int64(context, static_cast<qint64>(value));
    else
        sqlite3_result_double(context, value);
}

void invalidArgument(sqlite3_context* context) {
    resultError(context, QStringLiteral("Argument ou appel de procédure incorrect."));
}

template <double (*function)(double), bool (*allowed)(double)>
void mathFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    double amount = 0;
    if (anyNull(context, argc, argv) || !readNumber(context, argv[0], amount))
        return;
    if (!allowed(amount))
        invalidArgument(context);
    else
        resultNumber(context, function(amount));
}

bool any(double) {
    return true;
}
bool notNegative(double value) {
    return value >= 0;
}
bool positive(double value) {
    return value > 0;
}

void jetAbs(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_int64(argv[0]) != INT64_MIN) {
        sqlite3_result_int64(context, std::llabs(sqlite3_value_int64(argv[0])));
        return;
    }
    mathFunction<std::fabs, any>(context, argc, argv);
}

// Jet rounds halves to the even neighbour, at the given number of decimals, reading the value as it is
// written (2,675 has its 5 in the third decimal even though the double holds 2.67499...).
void jetRound(sqlite3_context* context, int argc, sqlite3_value** argv) {
    double amount = 0, places = 0;
    if (anyNull(context, argc, argv) || !readNumber(context, argv[0], amount) ||
        (argc > 1 && !readNumber(context, argv[1], places)))
        return;
    if (places < 0 || places > 15) {
        invalidArgument(context);
        return;
    }
    const int decimals = static_cast<int>(places);
    bool ok = false;
    const double written = QString::number(amount, 'g', 15).toDouble(&ok);
    const double scale = std::pow(10.0, decimals);
    const double scaled = (ok ? written : amount) * scale;
    const double rounded = roundHalfEven(QString::number(scaled, 'g', 15).toDouble()) / scale;
    if (decimals == 0 || sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        resultNumber(context, rounded);
    else
        sqlite3_result_double(context, rounded);
}

bool readsAsNumber(sqlite3_value* value) {
    if (isNumber(value))
        return true;
    if (isNull(value))
        return false;
    QString source = text(value).trimmed();
    source.remove(QChar(0x00A0)).remove(QChar(0x202F)).remove(QLatin1Char(' '));
    source.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    source.toDouble(&ok);
    return ok;
}

void jetIsNumeric(sqlite3_context* context, int, sqlite3_value** argv) {
    resultBoolean(context, readsAsNumber(argv[0]));
}

void jetIsDate(sqlite3_context* context, int, sqlite3_value** argv) {
    // A number is a day number to Jet's functions, but IsDate tells whether a text reads as a date.
    const bool date = sqlite3_value_type(argv[0]) == SQLITE_TEXT && dateValue(argv[0]).isValid();
    resultBoolean(context, date);
}

// Str writes a number with a point and a leading blank where the sign of a negative number goes.
void jetStr(sqlite3_context* context, int argc, sqlite3_value** argv) {
    double amount = 0;
    if (anyNull(context, argc, argv) || !readNumber(context, argv[0], amount))
        return;
    QString written = sqlite3_value_type(argv[0]) == SQLITE_INTEGER
                          ? QString::number(sqlite3_value_int64(argv[0]))
                          : QString::number(amount, 'g', 15);
    if (amount >= 0)
        written.prepend(QLatin1Char(' '));
    resultText(context, written);
}

bool isTrue(sqlite3_value* value) {
    if (isNull(value))
        return false;
    if (isNumber(value))
        return number(value) != 0;
    bool ok = false;
    const double amount = text(value).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && amount != 0;
}

// Switch(condition1, value1, condition2, value2, ...): the value of the first true condition, else Null.
void jetSwitch(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (argc == 0 || argc % 2 != 0) {
        invalidArgument(context);
        return;
    }
    for (int i = 0; i < argc; i += 2) {
        if (isTrue(argv[i])) {
            sqlite3_result_value(context, argv[i + 1]);
            return;
        }
    }
    sqlite3_result_null(context);
}

// Choose(index, value1, value2, ...): the index-th value (rounded down), Null out of range.
void jetChoose(sqlite3_context* context, int argc, sqlite3_value** argv) {
    double index = 0;
    if (argc < 2) {
        invalidArgument(context);
        return;
    }
    if (anyNull(context, 1, argv) || !readNumber(context, argv[0], index))
        return;
    const double whole = std::floor(index);
    if (whole < 1 || whole > argc - 1)
        sqlite3_result_null(context);
    else
        sqlite3_result_value(context, argv[static_cast<int>(whole)]);
}

} // namespace

void registerNumberFunctions(sqlite3* handle) {
    define(handle, "jet_abs", 1, jetAbs);
    define(handle, "jet_sqr", 1, mathFunction<std::sqrt, notNegative>);
    define(handle, "jet_log", 1, mathFunction<std::log, positive>);
    define(handle, "jet_exp", 1, mathFunction<std::exp, any>);
    define(handle, "jet_round", 1, jetRound);
    define(handle, "jet_round", 2, jetRound);
    define(handle, "jet_isnumeric", 1, jetIsNumeric);
    define(handle, "jet_isdate", 1, jetIsDate);
    define(handle, "jet_str", 1, jetStr);
    define(handle, "jet_switch", -1, jetSwitch);
    define(handle, "jet_choose", -1, jetChoose);
}

} // namespace db::jetfn
