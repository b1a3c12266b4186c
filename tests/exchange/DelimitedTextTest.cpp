/*
 * Checks the delimited-text helpers: splitting text into records at line breaks outside quotes,
 * splitting records into fields, quoting values so they read back unchanged, counting separators
 * outside quotes, and joining records that a line break cut in two. The separators may be longer
 * than one character, as "||" shows.
 */
#include "exchange/DelimitedText.h"
#include "exchange/RecordMending.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace exchange;

namespace {

// One record, its separator and the fields it must split into.
struct SplitCase {
    const char* record;
    const char* separator;
    QStringList fields;
};

} // namespace

TEST(DelimitedText, FieldsAreSplitAsFilesMadeElsewhereExpectAndQuotedValuesAreReadWhole) {
    const SplitCase cases[] = {
        {"a;b;c", ";", {"a", "b", "c"}},
        {"a;;c", ";", {"a", "", "c"}},
        {"a;b;", ";", {"a", "b"}}, // a final separator leaves no empty last field
        {"", ";", {}},
        {"\"a\";b\"", ";", {"a", "b"}},   // one surrounding quote each side is dropped
        {"\"a;b\";c", ";", {"a;b", "c"}}, // a quoted separator does not split
        {"\"say \"\"hi\"\"\";x", ";", {"say \"hi\"", "x"}},
        {"12\" screen;x", ";", {"12\" screen", "x"}}, // a quote inside a plain value stays
        {"\"open;x", ";", {"open", "x"}},             // a quote never closed quotes nothing
        {"a||b||c", "||", {"a", "b", "c"}},
        {"\"l1\r\nl2\"\tz", "\t", {"l1\r\nl2", "z"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitFields(QString::fromUtf8(c.record), QString::fromUtf8(c.separator)), c.fields)
            << c.record;
}

TEST(DelimitedText, QuotedValuesComeBackUnchanged) {
    const QStringList values{"plain",        "a;b",      "say \"hi\"", "\"quoted\"",
                             "two\r\nlines", "lf\nonly", "",           "x||y"};
    // For each separator, every value is quoted and joined and a second plain record is added. The
    // values must read back exactly, including the empty one and the one holding another
    // separator.
    for (const QString& separator : {QStringLiteral(";"), QStringLiteral("||"), QStringLiteral("\t")}) {
        QStringList written;
        for (const QString& value : values)
            written << QuoteValue(value, separator);
        const QString text =
            written.join(separator) + QStringLiteral("\r\nnext") + separator + QStringLiteral("line\r\n");
        const QStringList records = SplitRecords(text, separator);
        ASSERT_EQ(records.size(), 2);
        QStringList expected = values;
        EXPECT_EQ(SplitFields(records[0], separator), expected);
        EXPECT_EQ(SplitFields(records[1], separator), (QStringList{"next", "line"}));
    }
    // A value with no separator, quote or line break is written without quotes.
    EXPECT_EQ(QuoteValue(QStringLiteral("plain text"), QStringLiteral(";")), QStringLiteral("plain text"));
}

TEST(DelimitedText, RecordsEndAtLineBreaksOutsideQuotes) {
    // Both CR LF and a lone LF end a record, and an empty line gives an empty record.
    EXPECT_EQ(SplitRecords(QStringLiteral("h1;h2\r\na;b\nc;d\r\n\r\ne;f"), QStringLiteral(";")),
              (QStringList{"h1;h2", "a;b", "c;d", "", "e;f"}));
    // A quote that never closes does not swallow the rest of the file.
    EXPECT_EQ(SplitRecords(QStringLiteral("h1;h2\r\n\"a;b\r\nc;d"), QStringLiteral(";")),
              (QStringList{"h1;h2", "\"a;b", "c;d"}));
    // The separator inside the quotes is not counted, the final one is, so the result is 2.
    EXPECT_EQ(CountSeparators(QStringLiteral("\"x;y\";z;"), QStringLiteral(";")), 2);
}

TEST(RecordMending, ARecordSplitOverTwoLinesIsJoinedWithNothingBetween) {
    // The header has two separators and "1;deux" only one, so the next line is appended directly,
    // giving "1;deux suite;3" with two. "7" and "8" stay as they were.
    QStringList records{"A;B;C", "1;deux", " suite;3", "4;5;6", "7", "8"};
    MendRecords(records, QStringLiteral(";"));
    EXPECT_EQ(records, (QStringList{"A;B;C", "1;deux suite;3", "4;5;6", "7", "8"}));

    // A short last record with nothing after it is kept as it is.
    QStringList last{"A;B", "1"};
    MendRecords(last, QStringLiteral(";"));
    EXPECT_EQ(last, (QStringList{"A;B", "1"}));
}
