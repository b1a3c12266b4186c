// Jet's Format() and CStr() as they read on a French system.
#include "base/DateText.h"
#include "db/engine/JetFunctionSupport.h"

#include <QRegularExpression>
#include <cmath>

namespace db::jetfn {

// Built once on first call and shared through the returned reference; index 0 is January, so
// callers index with month() - 1.
const QStringList& monthNames() {
    static const QStringList names =
        QStringLiteral("janvier février mars avril mai juin juillet août septembre "
                       "octobre novembre décembre")
            .split(QLatin1Char(' '));
    return names;
}

const QStringList& monthAbbreviations() {
    static const QStringList names =
        QStringLiteral("janv. févr. mars avr. mai juin juil. août sept. oct. nov. déc.")
            .split(QLatin1Char(' '));
    return names;
}

// Sunday comes first so that date.dayOfWeek() % 7 indexes the list: Qt's 7 for Sunday becomes 0,
// Monday's 1 stays 1.
const QStringList& dayNames() {
    static const QStringList names =
        QStringLiteral("dimanche lundi mardi mercredi jeudi vendredi samedi").split(QLatin1Char(' '));
    return names;
}

const QStringList& dayAbbreviations() {
    static const QStringList names =
        QStringLiteral("dim. lun. mar. mer. jeu. ven. sam.").split(QLatin1Char(' '));
    return names;
}

namespace {

QString numberText(double value) {
    if (std::fabs(value) < 1e15 && value == std::floor(value))
        return QString::number(static_cast<qint64>(value));
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// Anchored at both ends: yyyy-mm-dd alone or followed by one space and hh:mm:ss; a "T" separator
// or a trailing zone does not match.
bool isIsoDate(const QString& text) {
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$"));
    return iso.match(text).hasMatch();
}

// Walks the pattern left to right, taking each run of one letter, case-blind, as one code whose
// length chooses the form. Day, month, year, hour, minute, second and quarter codes are read; any
// other run is copied as written. "dd/mm/yyyy" on the fifth of March 2026 gives "05/03/2026".
QString formatDate(const QDateTime& moment, const QString& pattern) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    const qsizetype n = pattern.size();
    QString out;
    bool afterHour = false; // "m" right after an hour is the minutes
    // Length of the run of c starting at i, compared in lower case, so "MM" and "mm" count alike.
    auto run = [&](qsizetype i, QChar c) {
        qsizetype j = i;
        while (j < n && pattern[j].toLower() == c)
            ++j;
        return j - i;
    };
    auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern[i].toLower();
        // AM/PM is tested before the letter codes so its A, M and P are not read as codes. Before
        // noon the first two letters are copied as written; from noon on PM is written in the case
        // of the first letter.
        if (pattern.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? pattern.mid(i, 2)
                                    : (pattern[i].isUpper() ? QStringLiteral("PM") : QStringLiteral("pm"));
            i += 5;
            continue;
        }
        // A backslash copies the next character as it is; a backslash at the very end falls
        // through and is copied by the last branch.
        if (c == QLatin1Char('\\') && i + 1 < n) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        // Double-quoted text is copied without its quotes; an unclosed quote takes the rest of the
        // pattern.
        if (c == QLatin1Char('"')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? n : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const qsizetype count = run(i, c);
        if (c == QLatin1Char('d')) {
            if (count >= 4)
                out += dayNames()[date.dayOfWeek() % 7];
            else if (count == 3)
                out += dayAbbreviations()[date.dayOfWeek() % 7];
            else
                out += count == 2 ? two(date.day()) : QString::number(date.day());
            afterHour = false;
        } else if (c == QLatin1Char('m') && afterHour && count <= 2) {
            out += count == 2 ? two(time.minute()) : QString::number(time.minute());
            afterHour = false;
        } else if (c == QLatin1Char('m')) {
            if (count >= 4)
                out += monthNames()[date.month() - 1];
            else if (count == 3)
                out += monthAbbreviations()[date.month() - 1];
            else
                out += count == 2 ? two(date.month()) : QString::number(date.month());
        } else if (c == QLatin1Char('y')) {
            // Three or more y give the full year, two the year modulo 100 with a leading zero, and
            // a single y the day of the year, 1 to 366.
            if (count >= 3)
                out += QString::number(date.year());
            else if (count == 2)
                out += two(date.year() % 100);
            else
                out += QString::number(date.dayOfYear());
        } else if (c == QLatin1Char('h')) {
            out += count >= 2 ? two(time.hour()) : QString::number(time.hour());
            afterHour = true;
        } else if (c == QLatin1Char('n')) {
            out += count >= 2 ? two(time.minute()) : QString::number(time.minute());
            afterHour = false;
        } else if (c == QLatin1Char('s')) {
            out += count >= 2 ? two(time.second()) : QString::number(time.second());
            afterHour = false;
        } else if (c == QLatin1Char('q')) {
            // Quarter from the month: (3 - 1) / 3 + 1 = 1 for March, (10 - 1) / 3 + 1 = 4 for
            // October.
            out += QString::number((date.month() - 1) / 3 + 1);
        } else {
            // Separators and other characters are copied as the whole run, which then advances i
            // past it.
            out += pattern.mid(i, count);
        }
        i += count;
    }
    return out;
}

// One section of a number format: literal text around a digit pattern such as "#,##0.00".
QString formatNumber(double value, QString pattern) {
    // A section without any of 0 # . , is returned unchanged, quotes included.
    const qsizetype first = pattern.indexOf(QRegularExpression(QStringLiteral("[0#.,]")));
    if (first < 0)
        return pattern;
    qsizetype last = first;
    // The digit pattern is the unbroken run of 0 # . , from the first one. The text before it
    // becomes the prefix and the text after it the suffix, both written without double quotes.
    while (last < pattern.size() && QStringLiteral("0#.,").contains(pattern[last]))
        ++last;
    QString prefix = pattern.left(first);
    QString suffix = pattern.mid(last);
    const QString digits = pattern.mid(first, last - first);
    // A % anywhere in the section scales the value by 100: 0.125 with "0.00%" gives "12,50%".
    if (pattern.contains(QLatin1Char('%')))
        value *= 100;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    // Every character after the point is a decimal place, each 0 is a forced digit, and a comma in
    // the integer part turns on grouping.
    const int decimals = static_cast<int>(fraction.size());
    const int minimumDecimals = static_cast<int>(fraction.count(QLatin1Char('0')));
    const bool grouping = integerPart.contains(QLatin1Char(','));
    const int minimumIntegers = static_cast<int>(integerPart.count(QLatin1Char('0')));

    // Rounded to the fraction length on the absolute value; QString::number writes a point, which
    // is why whole and part are split on '.' here.
    QString text = QString::number(std::fabs(value), 'f', decimals);
    QString whole = text.section(QLatin1Char('.'), 0, 0);
    QString part = text.section(QLatin1Char('.'), 1);
    // Decimals beyond the forced ones lose their trailing zeros, so 2.5 with "0.##" gives "2,5"
    // rather than "2,50".
    while (part.size() > minimumDecimals && part.endsWith(QLatin1Char('0')))
        part.chop(1);
    // A lone zero integer disappears when no integer digit is forced: 0.5 with "#.##" gives ",5".
    if (whole == QLatin1String("0") && minimumIntegers == 0)
        whole.clear();
    while (whole.size() < minimumIntegers)
        whole.prepend(QLatin1Char('0'));
    // Groups of three digits from the right, split by a space: 1234.5 with "#,##0.00" gives "1
    // 234,50".
    if (grouping) {
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, QLatin1Char(' '));
    }
    QString result = whole;
    if (!part.isEmpty())
        result += QLatin1Char(',') + part;
    // The minus is written only when the rounded digits are not all zero, so -0.001 with "0.00"
    // gives "0,00".
    const bool negative = value < 0 && (result.contains(QRegularExpression(QStringLiteral("[1-9]"))));
    return (negative ? QStringLiteral("-") : QString()) + prefix.remove(QLatin1Char('"')) + result +
           suffix.remove(QLatin1Char('"'));
}

// Matching is case-blind; an unknown name comes back as the pattern itself. "general number" maps
// to an empty pattern, which format() treats as plain display.
QString namedFormat(const QString& name) {
    static const std::pair<const char*, const char*> names[] = {{"short date", "dd/mm/yyyy"},
                                                                {"medium date", "dd-mmm-yy"},
                                                                {"long date", "dddd d mmmm yyyy"},
                                                                {"long time", "hh:nn:ss"},
                                                                {"medium time", "hh:nn"},
                                                                {"short time", "hh:nn"},
                                                                {"fixed", "0.00"},
                                                                {"standard", "#,##0.00"},
                                                                {"percent", "0.00%"},
                                                                {"currency", "#,##0.00 €"},
                                                                {"general number", ""}};
    for (const auto& [jet, pattern] : names) {
        if (name.compare(QLatin1String(jet), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(pattern);
    }
    return name;
}

// Quoted texts and backslash-escaped characters are removed first, so a literal such as \d in a
// number format does not make it a date pattern.
bool isDatePattern(const QString& pattern) {
    static const QRegularExpression dateCodes(QStringLiteral("[dmyhnsqDMYHNSQ]"));
    QString bare = pattern;
    bare.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\\\.")));
    return bare.contains(dateCodes);
}

} // namespace

// Integers print as they are and floats through numberText. A text in ISO date form is converted
// to display form by base::datetext; other texts and blobs come back unchanged.
QString displayText(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return numberText(number(value));
    default: {
        QString source = text(value);
        if (isIsoDate(source))
            return base::datetext::toDisplay(base::datetext::fromIso(source));
        return source;
    }
    }
}

// Tried in order: Null, then "general date" or an empty pattern through displayText, then the
// yes/no, true/false and on/off words, nonzero being true. Date patterns come next, numbers last.
QString format(sqlite3_value* value, const QString& requested) {
    if (isNull(value))
        return {};
    const QString pattern = namedFormat(requested);
    if (requested.compare(QLatin1String("general date"), Qt::CaseInsensitive) == 0 || pattern.isEmpty())
        return displayText(value);
    if (requested.compare(QLatin1String("yes/no"), Qt::CaseInsensitive) == 0)
        return number(value) != 0 ? QStringLiteral("Oui") : QStringLiteral("Non");
    if (requested.compare(QLatin1String("true/false"), Qt::CaseInsensitive) == 0)
        return number(value) != 0 ? QStringLiteral("Vrai") : QStringLiteral("Faux");
    if (requested.compare(QLatin1String("on/off"), Qt::CaseInsensitive) == 0)
        return number(value) != 0 ? QStringLiteral("Actif") : QStringLiteral("Inactif");
    if (isDatePattern(pattern)) {
        const QDateTime moment = dateValue(value);
        // A value that does not read as a date comes back as its text, not an error.
        return moment.isValid() ? formatDate(moment, pattern) : text(value);
    }
    bool numeric = isNumber(value);
    double amount = number(value);
    // A text holding a number with a comma or a point is formatted as that number; any other text
    // is returned unchanged.
    if (!numeric) {
        QString source = text(value).trimmed();
        source.replace(QLatin1Char(','), QLatin1Char('.'));
        amount = source.toDouble(&numeric);
        if (!numeric)
            return text(value);
    }
    // Sections: positive;negative;zero
    const QStringList sections = pattern.split(QLatin1Char(';'));
    // The negative section gets the absolute value, so it shows a sign only if its own text holds
    // one: -5 with "0;(0)" gives "(5)".
    if (amount < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return formatNumber(-amount, sections[1]);
    // The zero section applies only when present and non-empty; otherwise zero goes through the
    // first section.
    if (amount == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return formatNumber(0, sections[2]);
    return formatNumber(amount, sections[0]);
}

} // namespace db::jetfn
