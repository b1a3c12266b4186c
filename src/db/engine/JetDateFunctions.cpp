// Jet's date functions on the connection. Dates are ISO text in the database; a result keeps a time part
// only when it is not midnight, as stored dates do.
#include "base/Clock.h"
#include "base/DateText.h"
#include "db/engine/JetFunctionSupport.h"

#include <cmath>

namespace db::jetfn {

namespace {

// Jet's interval codes. Any other text is Invalid and is reported by badInterval.
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second, Invalid };

Interval interval(sqlite3_value* value) {
    const QString name = text(value).trimmed().toLower();
    // Codes are matched whole after trimming and lower-casing, so "YYYY" is Year but "yy" is
    // Invalid.
    static const std::pair<const char*, Interval> names[] = {
        {"yyyy", Interval::Year},   {"q", Interval::Quarter}, {"m", Interval::Month},
        {"y", Interval::DayOfYear}, {"d", Interval::Day},     {"w", Interval::Weekday},
        {"ww", Interval::Week},     {"h", Interval::Hour},    {"n", Interval::Minute},
        {"s", Interval::Second}};
    for (const auto& [jet, kind] : names) {
        if (name == QLatin1String(jet))
            return kind;
    }
    return Interval::Invalid;
}

// An invalid moment, such as the empty one addInterval returns for Invalid, becomes Jet's
// out-of-range error instead of a text.
void resultDate(sqlite3_context* context, const QDateTime& moment) {
    if (!moment.isValid())
        resultError(context, QStringLiteral("Date hors des limites permises."));
    else
        resultText(context, base::datetext::toIso(moment));
}

// Returns true once the error is set, so the caller returns without setting another result.
bool badInterval(sqlite3_context* context, Interval kind) {
    if (kind != Interval::Invalid)
        return false;
    resultError(context,
                QStringLiteral("Intervalle de date incorrect (yyyy, q, m, y, d, w, ww, h, n ou s)."));
    return true;
}

// Reads a date argument; false (with the error or Null set) when there is none to work on.
bool readDate(sqlite3_context* context, sqlite3_value* value, QDateTime& moment) {
    if (isNull(value)) {
        sqlite3_result_null(context);
        return false;
    }
    moment = dateValue(value);
    if (!moment.isValid()) {
        resultError(context,
                    QStringLiteral("Type incompatible : « %1 » n'est pas une date.").arg(text(value)));
        return false;
    }
    return true;
}

// Day 0 is 30 December 1899, so 1 January 1900 is day 2 and earlier dates are negative.
qint64 dayNumber(const QDateTime& moment) {
    return QDate(1899, 12, 30).daysTo(moment.date());
}

// Seconds since that day zero, with milliseconds dropped. Moments before it are negative, which is
// why the hour and minute counts divide with floorDiv.
qint64 secondNumber(const QDateTime& moment) {
    return dayNumber(moment) * 86400 + moment.time().msecsSinceStartOfDay() / 1000;
}

// Division rounded down rather than toward zero. floorDiv(-1, 3600) is -1 where -1 / 3600 is 0, so
// a second before day zero still lies in the hour before.
qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Weekday counted from the given first day (1 = Sunday ... 7 = Saturday), as 1 to 7.
int weekday(const QDate& date, int firstDay) {
    // Qt numbers Monday 1 ... Sunday 7, and % 7 + 1 turns this into Sunday 1 ... Saturday 7. For
    // example, Monday becomes 2, and with firstDay 2 it gives (2 - 2 + 7) % 7 + 1 = 1.
    const int sundayBased = date.dayOfWeek() % 7 + 1;
    return (sundayBased - firstDay + 7) % 7 + 1;
}

int firstDayArgument(int argc, sqlite3_value** argv, int index) {
    if (index >= argc || isNull(argv[index]))
        return 1;
    const int day = sqlite3_value_int(argv[index]);
    // A missing or Null argument means Sunday, and so does any value outside 1 to 7 (0 included).
    return day >= 1 && day <= 7 ? day : 1;
}

void jetNow(sqlite3_context* context, int, sqlite3_value**) {
    const QDateTime now = base::clock::now();
    // Milliseconds are dropped, so the result holds whole seconds like stored times.
    resultDate(context,
               momentOf(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
}

void jetDate(sqlite3_context* context, int, sqlite3_value**) {
    resultDate(context, momentOf(base::clock::today(), QTime(0, 0)));
}

void jetTime(sqlite3_context* context, int, sqlite3_value**) {
    resultText(context, base::datetext::timeText(base::clock::now().time()));
}

// One SQL function per part reader, each with a single date argument. A Null date gives Null
// through readDate.
template <int (*part)(const QDateTime&)> void datePart(sqlite3_context* context, int, sqlite3_value** argv) {
    QDateTime moment;
    if (readDate(context, argv[0], moment))
        sqlite3_result_int(context, part(moment));
}

int yearOf(const QDateTime& m) {
    return m.date().year();
}
int monthOf(const QDateTime& m) {
    return m.date().month();
}
int dayOf(const QDateTime& m) {
    return m.date().day();
}
int hourOf(const QDateTime& m) {
    return m.time().hour();
}
int minuteOf(const QDateTime& m) {
    return m.time().minute();
}
int secondOf(const QDateTime& m) {
    return m.time().second();
}

void jetWeekday(sqlite3_context* context, int argc, sqlite3_value** argv) {
    QDateTime moment;
    if (readDate(context, argv[0], moment))
        sqlite3_result_int(context, weekday(moment.date(), firstDayArgument(argc, argv, 1)));
}

// The caller keeps count whole and within 1e7, which keeps count * 3 and the int casts in range.
QDateTime addInterval(const QDateTime& moment, Interval kind, qint64 count) {
    switch (kind) {
    case Interval::Year:
        return momentOf(moment.date().addYears(static_cast<int>(count)), moment.time());
    case Interval::Quarter:
        return momentOf(moment.date().addMonths(static_cast<int>(count * 3)), moment.time());
    case Interval::Month: // Qt, like Jet, keeps the day within the new month: 31/01 + 1 month = 28/02
        return momentOf(moment.date().addMonths(static_cast<int>(count)), moment.time());
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
        // y, d and w all add calendar days, with the time kept.
        return moment.addDays(count);
    case Interval::Week:
        return moment.addDays(count * 7);
    case Interval::Hour:
        return moment.addSecs(count * 3600);
    case Interval::Minute:
        return moment.addSecs(count * 60);
    case Interval::Second:
        return moment.addSecs(count);
    case Interval::Invalid:
        break;
    }
    return {};
}

void jetDateAdd(sqlite3_context* context, int, sqlite3_value** argv) {
    const Interval kind = interval(argv[0]);
    if (badInterval(context, kind))
        return;
    // The interval is checked before anything else, so a bad interval is an error even when the
    // other arguments are Null. A Null count then gives Null before the date is read.
    if (isNull(argv[1])) {
        sqlite3_result_null(context);
        return;
    }
    QDateTime moment;
    if (!readDate(context, argv[2], moment))
        return;
    // Rounded half to even: 2.5 adds 2 and 3.5 adds 4.
    const double count = roundHalfEven(number(argv[1]));
    if (std::fabs(count) > 1e7) {
        resultError(context, QStringLiteral("Date hors des limites permises."));
        return;
    }
    resultDate(context, addInterval(moment, kind, static_cast<qint64>(count)));
}

// The day number of the week's first day, divided by 7 and rounded down. Every day of one week
// therefore gives the same index, and consecutive weeks differ by 1.
qint64 weekIndex(const QDateTime& moment, int firstDay) {
    const qint64 day = dayNumber(moment);
    return floorDiv(day - (weekday(moment.date(), firstDay) - 1), 7);
}

void jetDateDiff(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const Interval kind = interval(argv[0]);
    if (badInterval(context, kind))
        return;
    QDateTime from, to;
    if (!readDate(context, argv[1], from) || !readDate(context, argv[2], to))
        return;
    qint64 result = 0;
    switch (kind) {
    case Interval::Year:
        // Year, quarter and month count the boundaries crossed, not the time elapsed: 31/12/2020
        // to 01/01/2021 is 1 year and 1 month.
        result = to.date().year() - from.date().year();
        break;
    case Interval::Quarter:
        result = (to.date().year() * 4 + (to.date().month() - 1) / 3) -
                 (from.date().year() * 4 + (from.date().month() - 1) / 3);
        break;
    case Interval::Month:
        result =
            (to.date().year() * 12 + to.date().month()) - (from.date().year() * 12 + from.date().month());
        break;
    case Interval::DayOfYear:
    case Interval::Day:
        result = dayNumber(to) - dayNumber(from);
        break;
    case Interval::Weekday:
        // w counts whole 7-day spans, with the division truncated toward zero. ww, by contrast,
        // counts week boundaries.
        result = (dayNumber(to) - dayNumber(from)) / 7;
        break;
    case Interval::Week:
        result =
            weekIndex(to, firstDayArgument(argc, argv, 3)) - weekIndex(from, firstDayArgument(argc, argv, 3));
        break;
    case Interval::Hour:
        // Hours and minutes also count boundaries: 10:59:59 to 11:00:00 is 1 hour and 1 minute.
        result = floorDiv(secondNumber(to), 3600) - floorDiv(secondNumber(from), 3600);
        break;
    case Interval::Minute:
        result = floorDiv(secondNumber(to), 60) - floorDiv(secondNumber(from), 60);
        break;
    case Interval::Second:
        result = secondNumber(to) - secondNumber(from);
        break;
    case Interval::Invalid:
        break;
    }
    sqlite3_result_int64(context, result);
}

void jetDatePart(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const Interval kind = interval(argv[0]);
    if (badInterval(context, kind))
        return;
    QDateTime moment;
    if (!readDate(context, argv[1], moment))
        return;
    const QDate date = moment.date();
    const int firstDay = firstDayArgument(argc, argv, 2);
    int result = 0;
    switch (kind) {
    case Interval::Year:
        result = date.year();
        break;
    case Interval::Quarter:
        result = (date.month() - 1) / 3 + 1;
        break;
    case Interval::Month:
        result = date.month();
        break;
    case Interval::DayOfYear:
        result = date.dayOfYear();
        break;
    case Interval::Day:
        result = date.day();
        break;
    case Interval::Weekday:
        result = weekday(date, firstDay);
        break;
    case Interval::Week: // the week holding 1 January is the first
        // Adds the offset of 1 January within its week to the days before the date. For example,
        // with weeks starting on Sunday and 1 January a Tuesday (weekday 3), 7 January gives (6 +
        // 2) / 7 + 1 = 2.
        result = (date.dayOfYear() - 1 + weekday(QDate(date.year(), 1, 1), firstDay) - 1) / 7 + 1;
        break;
    case Interval::Hour:
        result = moment.time().hour();
        break;
    case Interval::Minute:
        result = moment.time().minute();
        break;
    case Interval::Second:
        result = moment.time().second();
        break;
    case Interval::Invalid:
        break;
    }
    sqlite3_result_int(context, result);
}

void jetDateSerial(sqlite3_context* context, int, sqlite3_value** argv) {
    for (int i = 0; i < 3; ++i) {
        if (isNull(argv[i])) {
            sqlite3_result_null(context);
            return;
        }
    }
    const double year = roundHalfEven(number(argv[0]));
    const double month = roundHalfEven(number(argv[1]));
    const double day = roundHalfEven(number(argv[2]));
    // These bounds keep the int casts and the QDate arithmetic within range before months and days
    // carry over.
    if (std::fabs(year) > 10000 || std::fabs(month) > 120000 || std::fabs(day) > 4e6) {
        resultError(context, QStringLiteral("Date hors des limites permises."));
        return;
    }
    int fullYear = static_cast<int>(year);
    // Years 0 to 29 become 2000 to 2029, and 30 to 99 become 1930 to 1999: 5 is 2005 and 75 is
    // 1975. Negative years and years from 100 on are kept as given.
    if (fullYear >= 0 && fullYear < 100)
        fullYear += fullYear < 30 ? 2000 : 1900;
    // Months and days beyond their range carry over, as in Jet: DateSerial(2007, 2, 31) is 3 March.
    const QDate date =
        QDate(fullYear, 1, 1).addMonths(static_cast<int>(month) - 1).addDays(static_cast<qint64>(day) - 1);
    resultDate(context, momentOf(date, QTime(0, 0)));
}

void jetCDate(sqlite3_context* context, int, sqlite3_value** argv) {
    QDateTime moment;
    if (readDate(context, argv[0], moment))
        resultDate(context, moment);
}

void jetDateValue(sqlite3_context* context, int, sqlite3_value** argv) {
    QDateTime moment;
    // Keeps only the date, at midnight.
    if (readDate(context, argv[0], moment))
        resultDate(context, momentOf(moment.date(), QTime(0, 0)));
}

void jetTimeValue(sqlite3_context* context, int, sqlite3_value** argv) {
    QDateTime moment;
    // Gives only the time part, as a time text.
    if (readDate(context, argv[0], moment))
        resultText(context, base::datetext::timeText(moment.time()));
}

// A number of days added to or taken from a date: a number, or a text holding one (decimal comma or point).
bool readDays(sqlite3_context* context, sqlite3_value* value, double& days) {
    if (isNull(value)) {
        sqlite3_result_null(context);
        return false;
    }
    if (isNumber(value)) {
        days = number(value);
        return true;
    }
    QString source = text(value).trimmed();
    // The comma becomes a point, so "1,5" reads as 1.5 days.
    source.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    days = source.toDouble(&ok);
    // A text that is not a number, or one that reads as infinite or NaN, gives the type error and
    // false.
    if (!ok || !std::isfinite(days))
        resultError(context,
                    QStringLiteral("Type incompatible : « %1 » n'est pas un nombre.").arg(text(value)));
    return ok && std::isfinite(days);
}

// A number of days as Jet gives it: whole when it is, with the time as a fraction otherwise.
void resultDays(sqlite3_context* context, double days) {
    // Rounds to the nearest second. For example, 2.0000001 days becomes exactly 2 and is given as
    // the integer 2, while 0.5 stays a fraction.
    const double whole = std::round(days * 86400.0) / 86400.0;
    if (whole == std::trunc(whole) && std::fabs(whole) < 9e15)
        sqlite3_result_int64(context, static_cast<qint64>(whole));
    else
        sqlite3_result_double(context, whole);
}

// date + days and date - days (sign -1): Jet adds to its day number, the time included.
template <int Sign> void jetDatePlus(sqlite3_context* context, int, sqlite3_value** argv) {
    QDateTime moment;
    double days = 0;
    if (!readDate(context, argv[0], moment) || !readDays(context, argv[1], days))
        return;
    // The days are added to the fractional day number, time included: 1.5 days after 10:00 gives
    // 22:00 on the next day.
    resultDate(context, fromJetDayNumber(toJetDayNumber(moment) + Sign * days));
}

void jetDaysBetween(sqlite3_context* context, int, sqlite3_value** argv) {
    QDateTime later, earlier;
    if (readDate(context, argv[0], later) && readDate(context, argv[1], earlier))
        resultDays(context, toJetDayNumber(later) - toJetDayNumber(earlier));
}

void jetDayNumber(sqlite3_context* context, int, sqlite3_value** argv) {
    QDateTime moment;
    if (readDate(context, argv[0], moment))
        resultDays(context, toJetDayNumber(moment));
}

} // namespace

void registerDateFunctions(sqlite3* handle) {
    define(handle, "jet_now", 0, jetNow, false);
    define(handle, "jet_date", 0, jetDate, false);
    define(handle, "jet_time", 0, jetTime, false);
    define(handle, "jet_year", 1, datePart<yearOf>);
    define(handle, "jet_month", 1, datePart<monthOf>);
    define(handle, "jet_day", 1, datePart<dayOf>);
    define(handle, "jet_hour", 1, datePart<hourOf>);
    define(handle, "jet_minute", 1, datePart<minuteOf>);
    define(handle, "jet_second", 1, datePart<secondOf>);
    define(handle, "jet_weekday", 1, jetWeekday);
    define(handle, "jet_weekday", 2, jetWeekday);
    define(handle, "jet_dateadd", 3, jetDateAdd);
    for (int arguments = 3; arguments <= 5; ++arguments)
        define(handle, "jet_datediff", arguments, jetDateDiff);
    for (int arguments = 2; arguments <= 4; ++arguments)
        define(handle, "jet_datepart", arguments, jetDatePart);
    define(handle, "jet_dateserial", 3, jetDateSerial);
    define(handle, "jet_cdate", 1, jetCDate);
    // CVDate is the same function as CDate.
    define(handle, "jet_cvdate", 1, jetCDate);
    define(handle, "jet_datevalue", 1, jetDateValue);
    define(handle, "jet_timevalue", 1, jetTimeValue);
    define(handle, "jet_date_plus", 2, jetDatePlus<1>);
    define(handle, "jet_date_minus", 2, jetDatePlus<-1>);
    define(handle, "jet_days_between", 2, jetDaysBetween);
    define(handle, "jet_day_number", 1, jetDayNumber);
}

} // namespace db::jetfn
