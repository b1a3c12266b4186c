// Jet's functions on characters and names: codes of the Windows code page of the users (Chr, Asc),
// repeated, compared and reversed texts, and the French names of months and days.
#include "base/Win1252.h"
#include "db/engine/FrenchText.h"
#include "db/engine/JetFunctionSupport.h"

#include <cmath>
#include <cstring>

namespace db::jetfn {

namespace {

void invalidArgument(sqlite3_context* context) {
    resultError(context, QStringLiteral("Argument ou appel de procédure incorrect."));
}

// A whole number argument, rounded as Jet rounds it; false (with the error set) when it is not a number.
bool readWhole(sqlite3_context* context, sqlite3_value* value, qint64& whole) {
    double amount = 0;
    if (!readNumber(context, value, amount))
        return false;
    const double rounded = roundHalfEven(amount);
    if (!(std::fabs(rounded) < 9e15)) {
        resultError(context, QStringLiteral("Dépassement de capacité."));
        return false;
    }
    whole = static_cast<qint64>(rounded);
    return true;
}

void jetChr(sqlite3_context* context, int argc, sqlite3_value** argv) {
    qint64 code = 0;
    if (anyNull(context, argc, argv) || !readWhole(context, argv[0], code))
        return;
    if (code < 0 || code > 255) {
        invalidArgument(context);
        return;
    }
    resultText(context, base::win1252::decode(QByteArray(1, static_cast<char>(code))));
}

void jetAsc(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(context, argc, argv))
        return;
    const QString source = displayText(argv[0]);
    if (source.isEmpty()) {
        invalidArgument(context);
        return;
    }
    const QByteArray code = base::win1252::encode(source.left(source.at(0).isHighSurrogate() ? 2 : 1));
    sqlite3_result_int(context, code.isEmpty() ? 63 : static_cast<unsigned char>(code.at(0)));
}

// String(count, character): the character given, or its code, repeated.
void jetString(sqlite3_context* context, int argc, sqlite3_value** argv) {
    qsizetype count = 0;
    if (anyNull(context, argc, argv) || !readCount(context, argv[0], count))
        return;
    QString character;
    if (isNumber(argv[1])) {
        qint64 code = 0;
        if (!readWhole(context, argv[1], code))
            return;
        character = base::win1252::decode(QByteArray(1, static_cast<char>(code & 0xFF)));
    } else {
        const QString source = text(argv[1]);
        if (source.isEmpty()) {
            invalidArgument(context);
            return;
        }
        character = source.left(source.at(0).isHighSurrogate() ? 2 : 1);
    }
    if (static_cast<qint64>(count) * character.toUtf8().size() > maximumTextBytes(context)) {
        textTooLong(context, "String");
        return;
    }
    resultText(context, character.repeated(count));
}

// StrComp(a, b[, comparison]): -1, 0 or 1; comparison 0 compares the characters' codes, 1 (and the
// default, as Jet compares texts in a query) ignores case.
void jetStrComp(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(context, argc, argv))
        return;
    const QByteArray a = displayText(argv[0]).toUtf8(), b = displayText(argv[1]).toUtf8();
    int order = 0;
    if (argc > 2 && number(argv[2]) == 0)
        order = std::strcmp(a.constData(), b.constData());
    else
        order = french::compare(a.constData(), static_cast<int>(a.size()), b.constData(),
                                static_cast<int>(b.size()));
    sqlite3_result_int(context, order < 0 ? -1 : (order > 0 ? 1 : 0));
}

// InStrRev(text, sought[, start[, comparison]]): the position of the last occurrence that starts at or
// before start (-1: the end), 0 when there is none; case ignored unless comparison is 0.
void jetInStrRev(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(context, argc, argv))
        return;
    const QString source = displayText(argv[0]), sought = displayText(argv[1]);
    qint64 start = -1;
    if (argc > 2 && !readWhole(context, argv[2], start))
        return;
    if (start == 0 || start < -1) {
        invalidArgument(context);
        return;
    }
    const Qt::CaseSensitivity sensitivity =
        argc > 3 && number(argv[3]) == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (start > source.size()) {
        sqlite3_result_int(context, 0);
        return;
    }
    if (sought.isEmpty()) {
        sqlite3_result_int64(context, start == -1 ? source.size() : start);
        return;
    }
    const qsizetype last = start == -1 ? source.size() - sought.size() : start - sought.size();
    const qsizetype found = last < 0 ? -1 : source.lastIndexOf(sought, last, sensitivity);
    sqlite3_result_int64(context, found + 1);
}

void jetStrReverse(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (anyNull(context, argc, argv))
        return;
    const QList<uint> characters = displayText(argv[0]).toUcs4();
    QList<uint> reversed(characters.rbegin(), characters.rend());
    resultText(context,
               QString::fromUcs4(reinterpret_cast<const char32_t*>(reversed.constData()), reversed.size()));
}

bool readAbbreviated(sqlite3_context* context, int argc, sqlite3_value** argv, bool& abbreviated) {
    double flag = 0;
    if (argc > 1 && !isNull(argv[1]) && !readNumber(context, argv[1], flag))
        return false;
    abbreviated = flag != 0;
    return true;
}

void jetMonthName(sqlite3_context* context, int argc, sqlite3_value** argv) {
    qint64 month = 0;
    bool abbreviated = false;
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    if (!readWhole(context, argv[0], month) || !readAbbreviated(context, argc, argv, abbreviated))
        return;
    if (month < 1 || month > 12) {
        invalidArgument(context);
        return;
    }
    resultText(context, (abbreviated ? monthAbbreviations() : monthNames()).at(month - 1));
}

// WeekdayName(day[, abbreviated[, first day]]): day 1 is the first day of the week, Monday on a French
// system unless first day says otherwise (1 Sunday ... 7 Saturday, 0 the system's).
void jetWeekdayName(sqlite3_context* context, int argc, sqlite3_value** argv) {
    qint64 day = 0, first = 0;
    bool abbreviated = false;
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    if (!readWhole(context, argv[0], day) || !readAbbreviated(context, argc, argv, abbreviated) ||
        (argc > 2 && !isNull(argv[2]) && !readWhole(context, argv[2], first)))
        return;
    if (day < 1 || day > 7 || first < 0 || first > 7) {
        invalidArgument(context);
        return;
    }
    const qint64 firstIndex = first == 0 ? 1 : first - 1; // index in the names, Sunday 0
    resultText(context, (abbreviated ? dayAbbreviations() : dayNames()).at((firstIndex + day - 1) % 7));
}

} // namespace

void registerCharacterFunctions(sqlite3* handle) {
    define(handle, "jet_chr", 1, jetChr);
    define(handle, "jet_asc", 1, jetAsc);
    define(handle, "jet_string", 2, jetString);
    define(handle, "jet_strcomp", 2, jetStrComp);
    define(handle, "jet_strcomp", 3, jetStrComp);
    for (int arguments = 2; arguments <= 4; ++arguments)
        define(handle, "jet_instrrev", arguments, jetInStrRev);
    define(handle, "jet_strreverse", 1, jetStrReverse);
    for (int arguments = 1; arguments <= 2; ++arguments)
        define(handle, "jet_monthname", arguments, jetMonthName);
    for (int arguments = 1; arguments <= 3; ++arguments)
        define(handle, "jet_weekdayname", arguments, jetWeekdayName);
}

} // namespace db::jetfn
