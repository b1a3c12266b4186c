/*
 * Converts dates and moments between the dd/MM/yyyy display form, ISO storage text and Jet SQL
 * literals. Display text is parsed with regular expressions and a two-digit year window, while ISO
 * text is read at fixed positions through digitsAt. Both parsers hand date and time to wallClock.
 * When writing, a moment at exactly midnight is treated as a bare date, so a date alone reads back
 * unchanged.
 */
#include "base/DateText.h"

#include <QRegularExpression>

namespace base::datetext {

QString toDisplay(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString toDisplay(const QDateTime& moment) {
    if (!moment.isValid())
        return {};
    QString text = toDisplay(moment.date());
    // A moment at exactly midnight is written as a bare date: 25/03/2007 00:00:00 shows as
    // "25/03/2007".
    if (moment.time() != QTime(0, 0))
        text += QLatin1Char(' ') + timeText(moment.time());
    return text;
}

namespace {
// A year typed with two digits is taken in the window 1930-2029, as the system's date entry does.
int fullYear(const QString& digits) {
    const int year = digits.toInt();
    if (digits.size() != 2)
        return year;
    // Example: "07" gives 2007, "29" gives 2029, "30" gives 1930; four digits pass through
    // unchanged.
    return year < 30 ? 2000 + year : 1900 + year;
}
} // namespace

QDate fromDisplay(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    // QDate gives an invalid date for impossible parts such as 31/02/2007, which callers take as a
    // failed entry.
    return QDate(fullYear(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
}

QDateTime fromDisplayMoment(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    const QDate date(fullYear(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
    // Time groups that are absent capture empty text, which toInt reads as 0, so a bare date gives
    // midnight and a missing seconds field gives 0.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return {};
    return wallClock(date, time);
}

QString timeText(const QTime& time) {
    return time.toString(QStringLiteral("hh:mm:ss"));
}

QString toIso(const QDate& date) {
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString toIso(const QDateTime& moment) {
    if (!moment.isValid())
        return {};
    QString text = toIso(moment.date());
    if (moment.time() != QTime(0, 0))
        text += QLatin1Char(' ') + timeText(moment.time());
    return text;
}

namespace {
// Reads count digits at position pos; -1 when one of them is not a digit.
int digitsAt(const QString& text, int pos, int count) {
    // The bounds check comes first, so text that is too short yields -1 instead of being read past
    // its end.
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (int i = pos; i < pos + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}
} // namespace

bool parseIso(const QString& text, QDate& date, QTime& time, bool& hasTime) {
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    // The separator checks come after the digit checks: a valid day proves the text has at least
    // ten characters, so text[4] and text[7] exist.
    if (year < 0 || month < 0 || day < 0 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return false;
    date = QDate(year, month, day);
    time = QTime(0, 0);
    hasTime = false;
    if (text.size() > 10) {
        const QChar separator = text[10];
        const int hour = digitsAt(text, 11, 2);
        const int minute = digitsAt(text, 14, 2);
        if ((separator != QLatin1Char(' ') && separator != QLatin1Char('T')) || hour < 0 || minute < 0 ||
            text.size() < 16 || text[13] != QLatin1Char(':'))
            return false;
        int second = 0;
        // Seconds sit at positions 17-18 after a colon at 16; with 17 or 18 characters digitsAt
        // returns -1 and parsing fails.
        if (text.size() > 16) {
            second = digitsAt(text, 17, 2);
            if (text[16] != QLatin1Char(':') || second < 0)
                return false;
            // Fractions of a second are accepted and dropped.
            if (text.size() > 19 && text[19] != QLatin1Char('.'))
                return false;
        }
        time = QTime(hour, minute, second);
        hasTime = true;
    }
    // Well-shaped but impossible text such as month 13 or hour 25 fails here, since QDate and
    // QTime refuse those values.
    return date.isValid() && time.isValid();
}

QDateTime fromIso(const QString& text) {
    QDate date;
    QTime time;
    bool hasTime = false;
    // parseIso accepts no surrounding spaces, so the text is trimmed first.
    if (!parseIso(text.trimmed(), date, time, hasTime))
        return {};
    return wallClock(date, time);
}

QDateTime wallClock(const QDate& date, const QTime& time) {
    QDateTime local(date, time);
    // Only a valid date and time that the local clock lacks fall through to the UTC form; an
    // invalid date or time comes back invalid as it is.
    if (local.isValid() || !date.isValid() || !time.isValid())
        return local;
    return QDateTime(date, time, Qt::UTC);
}

QString toJetLiteral(const QDate& date) {
    // Month first, then day and year, all unpadded.
    return QStringLiteral("#%1/%2/%3#").arg(date.month()).arg(date.day()).arg(date.year());
}

} // namespace base::datetext
