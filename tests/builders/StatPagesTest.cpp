/*
 * Checks the HTML page and the plain table text built from one StatResult. sample() holds three
 * rows: one whose label needs HTML escaping, one with a null value, and one more, with a total of
 * 5. The page test looks at fixed lines of the page. The table test checks every line of the text
 * and the message for a failed query.
 */
#include "builders/StatPages.h"

#include <gtest/gtest.h>

using namespace builders;

namespace {

StatResult sample() {
    StatResult result;
    result.sql.referenceLabel = "Etat du contrat";
    // The "Sans" row has a null value and empty text: the page drops it, but the table text keeps
    // it as "Sans\t".
    result.rows = {StatRow{"A & <B>", qlonglong(2), "2"}, StatRow{"Sans", QVariant(), ""},
                   StatRow{"C", qlonglong(3), "3"}};
    result.total = 5;
    return result;
}

} // namespace

TEST(StatPagesTest, TheStatisticsPageEscapesValuesAndEndsWithTheTotalRow) {
    const QStringList lines = StatisticPageLines("Mes <stats>", sample());
    EXPECT_TRUE(lines[0].contains("charset=utf-8"));
    EXPECT_TRUE(lines[0].contains("<title>Mes &lt;stats&gt;</title>"));
    EXPECT_TRUE(lines[1].contains("width=\"100%\""));
    // Blanks of the heading as underscores in the heading's colour.
    EXPECT_TRUE(lines[3].contains("Etat<font face=\"Arial\" size=\"2\" color=\"#0066CC\">_</font>du"));
    EXPECT_TRUE(lines[4].contains("<b>Nombre</b>"));
    EXPECT_TRUE(lines[4].contains("width=\"1%\" style=\"white-space:nowrap\"")); // Qt would wrap "Nombre"
    const QString page = lines.join("\n");
    EXPECT_TRUE(page.contains(">A &amp; &lt;B&gt;</font>"));
    EXPECT_FALSE(page.contains("Sans")); // a sum over no number is left out
    // The total row sits on the third- and second-last lines, after every data row.
    EXPECT_EQ(lines[lines.size() - 3], "<tr><td bgcolor=\"#DDDDDD\"><font face=\"Arial\" size=\"2\" "
                                       "color=\"#000000\"><b>TOTAL</b></font></td>");
    EXPECT_TRUE(lines[lines.size() - 2].endsWith("<b>5</b></font></td></tr>"));
    EXPECT_EQ(lines.last(), "</table><br></BODY></HTML>");
}

TEST(StatPagesTest, TheTableTextHoldsEveryRowAndTheMessageNamesTheStatistic) {
    EXPECT_EQ(QueryTextLines(StatisticTable(sample())),
              (QStringList{"Etat du contrat\tNombre", "A & <B>\t2", "Sans\t", "C\t3"}));
    // The parts of the message are split by single carriage returns, with an empty line before the
    // error heading.
    EXPECT_EQ(StatExecutionMessage("Par état", "no such column"),
              "EXECUTION IMPOSSIBLE DE LA REQUETE : \"Par état\" \r\r## MESSAGE D'ERREUR ##\rno such column");
}
