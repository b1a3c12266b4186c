// Jet's text, conversion and test functions on the connection. A Null argument gives Null, as in Jet,
// unless the function is there to handle it (NZ, ISNULL).
#include "db/engine/JetFunctionSupport.h"

#include <QStringMatcher>
#include <cmath>
#include <cstring>
#include <limits>

namespace db::jetfn {

namespace {

// Null is tested directly rather than through anyNull, because a Null first argument is the case
// Nz handles. Nz(Null, 0) gives 0, and Nz(5, 0) gives the 5 as it was passed.
void jetNz(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (!isNull(argv[0]))
        sqlite3_result_value(context, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(context, argv[1]);
    else
        resultText(context, QString()); // in a query, Jet's Nz without a default gives an empty text
}

void jetIsNull(sqlite3_context* context, int, sqlite3_value** argv) {
    resultBoolean(context, isNull(argv[0]));
}

void jetUCase(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (!anyNull(context, argc, argv))
        resultText(context, displayText(argv[0]).toUpper());
}

void jetLCase(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (!anyNull(context, argc, argv))
        resultText(context, displayText(argv[0]).toLower());
}

// The length counts the UTF-16 units of the displayed text, so a character outside the basic plane
// counts as two.
void jetLen(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (!anyNull(context, argc, argv))
        sqlite3_result_int64(context, displayText(argv[0]).size());
}

// At most count characters are taken: Left("Bonjour", 3) gives "Bon", and a count beyond the
// length gives the whole text.
void jetLeft(sqlite3_context* context, int argc, sqlite3_value** argv) {
    qsizetype count = 0;
    if (!anyNull(context, argc, argv) && readCount(context, argv[1], count))
        resultText(context, displayText(argv[0]).left(count));
}

void jetRight(sqlite3_context* context, int argc, sqlite3_value** argv) {
    qsizetype count = 0;
    if (!anyNull(context, argc, argv) && readCount(context, argv[1], count))
        resultText(context, displayText(argv[0]).right(count));
}

void jetMid(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(context, argc, argv))
        return;
    qsizetype start = 0;
    if (!readCount(context, argv[1], start))
        return;
    // Jet's positions start at 1, so a start of 0 or less is refused with Jet's invalid-call
    // message.
    if (start < 1) {
        resultError(context, QStringLiteral("Argument ou appel de procédure incorrect."));
        return;
    }
    // A count of -1 makes QString::mid take the rest, which serves the two-argument form.
    // Mid("Bonjour", 4) gives "jour", and Mid("Bonjour", 4, 2) gives "jo".
    qsizetype count = -1;
    if (argc > 2 && !readCount(context, argv[2], count))
        return;
    resultText(context, displayText(argv[0]).mid(start - 1, count));
}

// InStr([start,] text, sought[, compare]): compare 0 is exact, otherwise (and by default in a query)
// without regard to case.
void jetInStr(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(context, argc, argv))
        return;
    qsizetype start = 1;
    int first = 0;
    // With three or more arguments the first is the start. With two, the text and the sought text
    // come first and start stays 1.
    if (argc >= 3) {
        if (!readCount(context, argv[0], start))
            return;
        if (start < 1) {
            resultError(context, QStringLiteral("Argument ou appel de procédure incorrect."));
            return;
        }
        first = 1;
    }
    // Only an explicit fourth argument of 0 compares exactly.
    const Qt::CaseSensitivity sensitivity =
        argc == 4 && sqlite3_value_int(argv[3]) == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString haystack = displayText(argv[first]);
    const QString needle = displayText(argv[first + 1]);
    // A start past the end of the text finds nothing, so the answer is 0.
    if (start > haystack.size()) {
        sqlite3_result_int(context, 0);
        return;
    }
    // indexOf counts from 0 and gives -1 when the text is absent, so adding 1 gives Jet's 1-based
    // position or 0. InStr(3, "abcabc", "a") searches from index 2, finds index 3 and gives 4.
    sqlite3_result_int64(context, haystack.indexOf(needle, start - 1, sensitivity) + 1);
}

// One pass over the text whatever the lengths: the result is built piece by piece, never shifted in place.
void jetReplace(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(context, argc, argv))
        return;
    const QString source = displayText(argv[0]);
    const QString sought = displayText(argv[1]);
    // An empty sought text would match at every position without advancing from, so the loop would
    // never end; the source is returned unchanged instead.
    if (sought.isEmpty()) {
        resultText(context, source);
        return;
    }
    const QString replacement = displayText(argv[2]);
    // The engine's text limit in bytes. It is checked after each replacement, so a growing result
    // is stopped before the whole text is built.
    const qint64 limit = maximumTextBytes(context);
    // Matching ignores case: Replace("aXbx", "x", "yy") gives "ayybyy".
    const QStringMatcher matcher(sought, Qt::CaseInsensitive);
    QString result;
    result.reserve(source.size());
    qsizetype from = 0;
    for (qsizetype at = matcher.indexIn(source, 0); at >= 0; at = matcher.indexIn(source, from)) {
        result.append(QStringView(source).mid(from, at - from));
        result.append(replacement);
        from = at + sought.size();
        if (result.size() > limit) { // each character takes at least one byte
            textTooLong(context, "Replace");
            return;
        }
    }
    result.append(QStringView(source).mid(from));
    resultText(context, result);
}

void jetSpace(sqlite3_context* context, int argc, sqlite3_value** argv) {
    qsizetype count = 0;
    if (anyNull(context, argc, argv) || !readCount(context, argv[0], count))
        return;
    // The count is checked against the engine's text limit before anything is allocated.
    if (count > maximumTextBytes(context)) {
        textTooLong(context, "Space");
        return;
    }
    // Written straight into the engine's buffer: a long run of blanks is allocated once.
    char* blanks = static_cast<char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(count) + 1));
    // The block is one byte larger than needed so that Space(0) still gets one: sqlite3_malloc64
    // returns a null pointer for 0 bytes, which would be reported here as out of memory.
    if (!blanks) {
        sqlite3_result_error_nomem(context);
        return;
    }
    std::memset(blanks, ' ', static_cast<size_t>(count));
    // Passing sqlite3_free as the destructor hands the block to the engine, which frees it. The
    // length is given explicitly, so no terminator is written.
    sqlite3_result_text64(context, blanks, static_cast<sqlite3_uint64>(count), sqlite3_free, SQLITE_UTF8);
}

void jetCStr(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (!anyNull(context, argc, argv))
        resultText(context, displayText(argv[0]));
}

// Only a Null value gives Null. A Null format is ignored, and the value is then shown as CStr
// shows it.
void jetFormat(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    resultText(context, argc > 1 && !isNull(argv[1]) ? format(argv[0], text(argv[1])) : displayText(argv[0]));
}

// A numeric argument of a conversion; text is read with a point or a comma.
template <qint64 Low, qint64 High>
void jetCInteger(sqlite3_context* context, int argc, sqlite3_value** argv) {
    double amount = 0;
    if (anyNull(context, argc, argv) || !readNumber(context, argv[0], amount))
        return;
    const double rounded = roundHalfEven(amount);
    // The negated test also refuses a NaN, since a NaN fails both comparisons. CInt(40000) is
    // refused here with the overflow message.
    if (!(rounded >= static_cast<double>(Low) && rounded <= static_cast<double>(High))) {
        resultError(context, QStringLiteral("Dépassement de capacité."));
        return;
    }
    sqlite3_result_int64(context, static_cast<qint64>(rounded));
}

// CSng and CCur are registered on this function too, so all three give the double as read.
void jetCDbl(sqlite3_context* context, int argc, sqlite3_value** argv) {
    double amount = 0;
    if (!anyNull(context, argc, argv) && readNumber(context, argv[0], amount))
        sqlite3_result_double(context, amount);
}

void jetCBool(sqlite3_context* context, int argc, sqlite3_value** argv) {
    double amount = 0;
    if (!anyNull(context, argc, argv) && readNumber(context, argv[0], amount))
        resultBoolean(context, amount != 0);
}

// Val reads the number at the start of a text, skipping blanks, and stops at the first other character.
void jetVal(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(context, argc, argv))
        return;
    // A value that is already numeric is returned unchanged, whether integer or real.
    if (isNumber(argv[0])) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    // Blanks are skipped anywhere, and the scan stops at the first character that cannot continue
    // a number. " 1 2.5e3x" collects 12.5e3 and gives 12500.
    QString digits;
    bool point = false, exponent = false;
    for (const QChar c : text(argv[0])) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            continue;
        // A sign is kept only at the start or right after the exponent mark. A point is kept only
        // once and only before any exponent. Only ASCII digits count.
        const bool sign = c == QLatin1Char('+') || c == QLatin1Char('-');
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (sign && (digits.isEmpty() || digits.endsWith(QLatin1Char('e'))))
            digits += c;
        else if (c == QLatin1Char('.') && !point && !exponent)
            point = true, digits += c;
        else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && !exponent && !digits.isEmpty())
            exponent = true, digits += QLatin1Char('e');
        else
            break;
    }
    while (!digits.isEmpty() && !digits.back().isDigit() && digits.back() != QLatin1Char('.'))
        digits.chop(1);
    const double amount = digits.toDouble();
    // Without a point or an exponent the result is an integer when its size is under 9e15.
    // Otherwise, and for texts such as "3.5" or "1e3", the result is real.
    if (!point && !exponent && std::fabs(amount) < 9e15)
        sqlite3_result_int64(context, static_cast<qint64>(amount));
    else
        sqlite3_result_double(context, amount);
}

double roundedDown(double amount) {
    return std::floor(amount);
}

double roundedTowardZero(double amount) {
    return std::trunc(amount);
}

// Int (rounded down) and Fix (rounded toward zero); an integer stays as it is.
template <double (*whole)(double)> void jetWhole(sqlite3_context* context, int argc, sqlite3_value** argv) {
    double amount = 0;
    if (anyNull(context, argc, argv) || !readNumber(context, argv[0], amount))
        return;
    // An integer argument is already whole and is returned as is. Anything else, text included, is
    // read as a number and rounded: Int(-2.5) gives -3, and Fix(-2.5) gives -2.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        sqlite3_result_value(context, argv[0]);
    else
        sqlite3_result_double(context, whole(amount));
}

void jetSgn(sqlite3_context* context, int argc, sqlite3_value** argv) {
    double amount = 0;
    if (!anyNull(context, argc, argv) && readNumber(context, argv[0], amount))
        sqlite3_result_int(context, amount > 0 ? 1 : (amount < 0 ? -1 : 0));
}

} // namespace

void registerTextFunctions(sqlite3* handle) {
    define(handle, "jet_nz", 1, jetNz);
    define(handle, "jet_nz", 2, jetNz);
    define(handle, "jet_isnull", 1, jetIsNull);
    define(handle, "jet_ucase", 1, jetUCase);
    define(handle, "jet_lcase", 1, jetLCase);
    define(handle, "jet_len", 1, jetLen);
    define(handle, "jet_left", 2, jetLeft);
    define(handle, "jet_right", 2, jetRight);
    define(handle, "jet_mid", 2, jetMid);
    define(handle, "jet_mid", 3, jetMid);
    for (int arguments = 2; arguments <= 4; ++arguments)
        define(handle, "jet_instr", arguments, jetInStr);
    define(handle, "jet_replace", 3, jetReplace);
    define(handle, "jet_space", 1, jetSpace);
    define(handle, "jet_cstr", 1, jetCStr);
    define(handle, "jet_format", 1, jetFormat);
    define(handle, "jet_format", 2, jetFormat);
    // The template bounds are the ranges of CInt and CLng; a rounded value outside them is an
    // overflow error.
    define(handle, "jet_cint", 1, jetCInteger<-32768, 32767>);
    define(handle, "jet_clng", 1, jetCInteger<-2147483648LL, 2147483647LL>);
    define(handle, "jet_cdbl", 1, jetCDbl);
    define(handle, "jet_csng", 1, jetCDbl);
    define(handle, "jet_ccur", 1, jetCDbl);
    define(handle, "jet_cbool", 1, jetCBool);
    define(handle, "jet_val", 1, jetVal);
    define(handle, "jet_int", 1, jetWhole<roundedDown>);
    define(handle, "jet_fix", 1, jetWhole<roundedTowardZero>);
    define(handle, "jet_sgn", 1, jetSgn);
}

} // namespace db::jetfn
