#include "exchange/DelimitedText.h"

namespace exchange {

namespace {

const QChar Quote = QLatin1Char('"');

bool isLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Where the quoted value that opens at start ends: the index just past its closing quote, or -1 when the
// quote is never closed before the end of the text (or, when stopAtLineBreak, of the line).
qsizetype closingQuote(const QString& text, qsizetype start, bool stopAtLineBreak) {
    for (qsizetype i = start + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (stopAtLineBreak && isLineBreak(c))
            return -1;
        if (c != Quote)
            continue;
        if (i + 1 < text.size() && text[i + 1] == Quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

// A quoted value is one only when its closing quote is followed by the separator or the end of the record:
// otherwise the quote is ordinary text, as in a file that writes 12" for inches.
bool closesAtFieldEnd(const QString& text, qsizetype end, const QString& separator) {
    return end >= text.size() || isLineBreak(text[end]) ||
           QStringView(text).sliced(end).startsWith(separator);
}

// The field of a record that starts at start; end receives where it stops (at its separator or the end).
QString readField(const QString& record, qsizetype start, const QString& separator, qsizetype& end) {
    if (start < record.size() && record[start] == Quote) {
        const qsizetype close = closingQuote(record, start, false);
        if (close > 0 && closesAtFieldEnd(record, close, separator)) {
            end = close;
            return record.mid(start + 1, close - start - 2)
                .replace(QStringLiteral("\"\""), QStringLiteral("\""));
        }
    }
    end = record.indexOf(separator, start);
    if (end < 0)
        end = record.size();
    QString field = record.mid(start, end - start);
    if (field.startsWith(Quote))
        field.remove(0, 1);
    if (field.endsWith(Quote))
        field.chop(1);
    return field;
}

} // namespace

QString QuoteValue(const QString& value, const QString& separator) {
    const bool mustQuote = (!separator.isEmpty() && value.contains(separator)) || value.contains(Quote) ||
                           value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
    if (!mustQuote)
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return Quote + quoted + Quote;
}

QStringList SplitRecords(const QString& text, const QString& separator) {
    QStringList records;
    qsizetype start = 0;
    qsizetype i = 0;
    bool fieldStart = true;
    const qsizetype size = text.size();
    while (i < size) {
        const QChar c = text[i];
        if (fieldStart && c == Quote) {
            const qsizetype close = closingQuote(text, i, false);
            if (close > 0 && closesAtFieldEnd(text, close, separator)) {
                i = close;
                fieldStart = false;
                continue;
            }
        }
        if (isLineBreak(c)) {
            records << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = ++i;
            fieldStart = true;
            continue;
        }
        if (!separator.isEmpty() && QStringView(text).sliced(i).startsWith(separator)) {
            i += separator.size();
            fieldStart = true;
            continue;
        }
        fieldStart = false;
        ++i;
    }
    if (start < size)
        records << text.mid(start);
    return records;
}

QStringList SplitFields(const QString& record, const QString& separator) {
    QStringList fields;
    // Without a separator the whole record is one field.
    const QString splitter = separator.isEmpty() ? QStringLiteral("\n") : separator;
    qsizetype start = 0;
    while (start < record.size()) {
        qsizetype end = 0;
        fields << readField(record, start, splitter, end);
        if (end >= record.size())
            break;
        start = end + splitter.size();
    }
    return fields;
}

int CountSeparators(const QString& record, const QString& separator) {
    if (separator.isEmpty())
        return 0;
    int count = 0;
    qsizetype start = 0;
    while (start < record.size()) {
        qsizetype end = 0;
        readField(record, start, separator, end);
        if (end >= record.size())
            break;
        ++count;
        start = end + separator.size();
    }
    return count;
}

} // namespace exchange
