/*
 * Checks the markup helpers without a database: the annual-cost text with two decimals and a
 * currency, DataCell's blanks and alignment, and HtmlEscape's handling of quotes and of characters
 * outside Windows-1252.
 */
#include "publish/HtmlMarkup.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlMarkupTest, TheAnnualCostReadsTheStoredValueWithACommaAsDecimalPoint) {
    // Traced cases: "1234,5" reads as 1234.5; "12,345,6", "abc" and a null variant fall back to
    // 0.00; -0.001 rounds to 0.00 with no minus sign; "-3,456" rounds to -3.46.
    const struct {
        QVariant stored;
        const char* shown;
    } cases[] = {{QVariant(1234.5), "1234.50 €"},
                 {QVariant(QStringLiteral("1234,5")), "1234.50 €"},
                 {QVariant(QStringLiteral("12,345,6")), "0.00 €"},
                 {QVariant(QStringLiteral("abc")), "0.00 €"},
                 {QVariant(), "0.00 €"},
                 {QVariant(qlonglong(7)), "7.00 €"},
                 {QVariant(-0.001), "0.00 €"},
                 {QVariant(QStringLiteral("-3,456")), "-3.46 €"}};
    for (const auto& c : cases)
        EXPECT_EQ(publish::HtmlAmountText(c.stored, QStringLiteral("€")), QString::fromUtf8(c.shown))
            << c.stored.toString().toStdString();
}

// An empty value gives &nbsp; alone, while a non-empty value follows &nbsp; unescaped, as the <br>
// case shows. HtmlEscape keeps single quotes, é and €. Ω and the emoji become decimal references
// of their code points, the emoji as a single reference.
TEST(HtmlMarkupTest, CellsWriteBlanksForEmptyValuesAndEscapingCoversAttributes) {
    EXPECT_EQ(publish::DataCell(QString(), QString(), QStringLiteral("1")),
              QStringLiteral("<td  bgcolor=\"#F4F4F4\" valign=\"top\"><font face=\"Arial\" size=\"1\" "
                             "color=\"#000000\">&nbsp;</font></td>"));
    EXPECT_EQ(publish::DataCell(QStringLiteral("<br>"), publish::CentreAlign, QStringLiteral("2")),
              QStringLiteral("<td align=\"center\" bgcolor=\"#F4F4F4\" valign=\"top\"><font face=\"Arial\" "
                             "size=\"2\" color=\"#000000\">&nbsp;<br></font></td>"));
    EXPECT_EQ(publish::HtmlEscape(QStringLiteral("a\"b'<c>&d é €")),
              QStringLiteral("a&quot;b'&lt;c&gt;&amp;d é €"));
    EXPECT_EQ(publish::HtmlEscape(QStringLiteral("Ω😀")), QStringLiteral("&#937;&#128512;"));
}

} // namespace
