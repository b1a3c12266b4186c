/*
 * Helpers shared by the Jet functions registered on an SQLite connection: reading arguments as
 * text, number or date, and setting results and French errors. Moments are held as UTC QDateTime
 * values and converted to and from Jet day numbers counted from 30/12/1899. dateValue() tries in
 * turn a number, ISO text, display text, a month-first form and a time alone. define() registers
 * one function and throws base::AppError when the engine refuses it.
 */
#include "db/engine/JetFunctionSupport.h"

#include "base/AppError.h"
#include "base/DateText.h"
#include "db/engine/EngineErrors.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace db::jetfn {

QString text(sqlite3_value* value) {
    // sqlite3_value_text is called before sqlite3_value_bytes, so the byte count is that of the
    // UTF-8 form just produced; a null pointer gives a null QString.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return utf8 ? QString::fromUtf8(utf8, sqlite3_value_bytes(value)) : QString();
}

bool isNull(sqlite3_value* value) {
    return sqlite3_value_type(value) == SQLITE_NULL;
}

bool isNumber(sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

double number(sqlite3_value* value) {
    return sqlite3_value_double(value);
}

qint64 maximumTextBytes(sqlite3_context* context) {
    // Passing -1 reads the connection's SQLITE_LIMIT_LENGTH without changing it.
    return sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LENGTH, -1);
}

void textTooLong(sqlite3_context* context, const char* function) {
    resultError(context,
                QStringLiteral("Texte trop long : le résultat de %1 dépasserait la longueur maximale "
                               "d'une valeur (%2 octets).")
                    .arg(QLatin1String(function))
                    .arg(maximumTextBytes(context)));
}

void resultText(sqlite3_context* context, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // A result over the limit becomes an error instead of text. SQLITE_TRANSIENT makes the engine
    // copy the bytes, since utf8 goes away on return.
    if (utf8.size() > maximumTextBytes(context)) {
        textTooLong(context, "la fonction");
        return;
    }
    sqlite3_result_text64(context, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                          SQLITE_TRANSIENT, SQLITE_UTF8);
}

void resultBoolean(sqlite3_context* context, bool value) {
    sqlite3_result_int(context, value ? -1 : 0);
}

void resultError(sqlite3_context* context, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_error(context, utf8.constData(), static_cast<int>(utf8.size()));
}

QDateTime momentOf(const QDate& date, const QTime& time) {
    return QDateTime(date, time, Qt::UTC);
}

namespace {
const QDateTime& dayZero() {
    // Day number 0 of Jet's count, so day 1 is 31/12/1899.
    static const QDateTime zero = momentOf(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}
} // namespace

QDateTime fromJetDayNumber(double days) {
    // Non-finite numbers and those past three million days give an invalid moment. floor keeps the
    // day fraction positive and it is rounded to whole seconds: -1.25 gives whole -2 and 0.75 of a
    // day, 18:00 on 28/12/1899.
    if (!std::isfinite(days) || std::fabs(days) > 3e6)
        return {};
    const double whole = std::floor(days);
    const auto seconds = static_cast<qint64>(std::llround((days - whole) * 86400.0));
    return dayZero().addDays(static_cast<qint64>(whole)).addSecs(seconds);
}

double toJetDayNumber(const QDateTime& moment) {
    const qint64 days = dayZero().date().daysTo(moment.date());
    // Whole days from day zero plus the time as a fraction of 86 400 000 ms: noon on 31/12/1899
    // gives 1.5.
    return static_cast<double>(days) + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime dateValue(sqlite3_value* value) {
    if (isNumber(value))
        return fromJetDayNumber(number(value));
    const QString source = text(value).trimmed();
    QDate isoDate;
    QTime isoTime;
    bool hasTime = false;
    if (base::datetext::parseIso(source, isoDate, isoTime, hasTime))
        return momentOf(isoDate, isoTime);
    const QDateTime shown = base::datetext::fromDisplayMoment(source);
    if (shown.isValid())
        return momentOf(shown.date(), shown.time());
    // Jet reads dd/mm/yyyy first, and a date that cannot be day-first (12/31/2026) month-first.
    static const QRegularExpression monthFirst(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(.*)$"));
    const QRegularExpressionMatch swapped = monthFirst.match(source);
    // The first two numbers are swapped only when the second exceeds 12: "12/31/2026" is retried
    // as "31/12/2026". A day-first reading was already tried above.
    if (swapped.hasMatch() && swapped.captured(2).toInt() > 12) {
        const QDateTime dayFirst =
            base::datetext::fromDisplayMoment(swapped.captured(2) + QLatin1Char('/') + swapped.captured(1) +
                                              QLatin1Char('/') + swapped.captured(3));
        if (dayFirst.isValid())
            return momentOf(dayFirst.date(), dayFirst.time());
    }
    static const QRegularExpression timeAlone(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch m = timeAlone.match(source);
    if (m.hasMatch()) {
        const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        // A time alone lands on day zero, Jet's date part 0; an out-of-range time such as 25:00
        // gives an invalid moment.
        return time.isValid() ? momentOf(dayZero().date(), time) : QDateTime();
    }
    return {};
}

double roundHalfEven(double value) {
    // std::nearbyint follows the current rounding mode, by default to nearest with halves to even:
    // 2.5 gives 2, 3.5 gives 4.
    return std::nearbyint(value);
}

void define(sqlite3* handle, const char* name, int arguments,
            void (*function)(sqlite3_context*, int, sqlite3_value**), bool deterministic) {
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    const int rc = sqlite3_create_function_v2(handle, name, arguments, flags, nullptr, function, nullptr,
                                              nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw base::AppError(engineErrorText(handle, rc));
}

bool anyNull(sqlite3_context* context, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) {
            sqlite3_result_null(context);
            return true;
        }
    }
    return false;
}

// A count argument (LEFT, MID, SPACE): negative counts are an error in Jet.
bool readCount(sqlite3_context* context, sqlite3_value* value, qsizetype& count) {
    // Rounded before the bounds test, so 2.5 counts as 2, and -0.4 rounds to -0, which is not
    // below 0 and passes as 0.
    const double amount = roundHalfEven(number(value));
    if (amount < 0 || amount > std::numeric_limits<int>::max()) {
        resultError(context, QStringLiteral("Argument ou appel de procédure incorrect."));
        return false;
    }
    count = static_cast<qsizetype>(amount);
    return true;
}

bool readNumber(sqlite3_context* context, sqlite3_value* value, double& amount) {
    if (isNumber(value)) {
        amount = number(value);
        return true;
    }
    QString source = text(value).trimmed();
    // A decimal comma becomes a point before parsing, so " 3,5 " reads as 3.5; the error quotes
    // the text as given.
    source.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    amount = source.toDouble(&ok);
    if (!ok)
        resultError(context,
                    QStringLiteral("Type incompatible : « %1 » n'est pas un nombre.").arg(text(value)));
    return ok;
}

} // namespace db::jetfn
