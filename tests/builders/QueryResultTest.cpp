/*
 * Runs built queries against the fixture's database and checks each output of a result:
 * tab-separated text lines under a header line, the HTML page, and the Windows-1252 text file.
 * SetUp adds two contracts in dossier 3 and one SIGNE contract in dossier 4. A row from dossier 4
 * in any output would therefore show that the dossier condition was not applied.
 */
#include "builders/QueryResult.h"
#include "builders/QueryOutput.h"
#include "builders/QuerySql.h"

#include "BuildersFixture.h"

using namespace builders;

namespace {

const DataBaseDefinition contracts({QStringLiteral("Tables"), QStringLiteral("CONTRACT"), QString(),
                                    QStringLiteral("CONTRACT.Id_File")});

} // namespace

class QueryResultTest : public BuildersFixture {
  protected:
    void SetUp() override {
        BuildersFixture::SetUp();
        insert(
            QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, State, TacitRenewal, AnnualCost, Detail) "
                           "VALUES (3, 'Bail <b> & co', 'SIGNE', True, 1200.5, 'ligne 1\r\nligne 2')"));
        insert(
            QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, State, TacitRenewal, AnnualCost, Detail) "
                           "VALUES (3, 'Assurance', 'PROJET', False, Null, 'a\r\nb')"));
        insert(QStringLiteral(
            "INSERT INTO CONTRACT (Id_File, Title, State) VALUES (4, 'Autre dossier', 'SIGNE')"));
    }

    // Wraps the filter lines into a script whose four fields are fixed, with Désignation sorted
    // ascending. It then builds the script for dossier 3 and runs it.
    QueryResult run(const QString& filters) {
        const QString script =
            QStringLiteral("[FIELDS]\r\nDésignation [CONTRACT.Title-STR]{Croissant}\r\n"
                           "Tacite reconduction [CONTRACT.TacitRenewal-BOOL]{}\r\n"
                           "Montant [CONTRACT.AnnualCost-NUM]{}\r\nDétails [CONTRACT.Detail-STR]{}\r\n"
                           "[FILTERS]\r\n") +
            filters;
        return RunQuerySql(connection, BuildQuerySql(script, 3, contracts));
    }
};

TEST_F(QueryResultTest, ShowsTheDossiersRowsAsTheUserReadsThem) {
    const QueryResult result = run(QStringLiteral("Statut [CONTRACT.State-STR]=SIGNE\r\nOU\r\n"
                                                  "Statut [CONTRACT.State-STR]=PROJET"));
    // Rows follow the ascending title sort. A yes/no value reads Oui or Non, a null amount is
    // empty, and 1200.5 is written with a decimal comma.
    EXPECT_EQ(QueryTextLines(result),
              QStringList({QStringLiteral("Désignation \tTacite reconduction \tMontant \tDétails "),
                           QStringLiteral("Assurance\tNon\t\ta\r\nb"),
                           QStringLiteral("Bail <b> & co\tOui\t1200,5\tligne 1ligne 2")}));
}

TEST_F(QueryResultTest, ThePageEscapesValuesAndShowsBlanksOfLabelsAsUnderscores) {
    const QStringList html =
        QueryHtmlLines(QStringLiteral("Baux & co"), run(QStringLiteral("Statut [CONTRACT.State-STR]=SIGNE")));
    const QString page = html.join(QLatin1Char('\n'));
    EXPECT_TRUE(html.first().contains(QStringLiteral("charset=utf-8")));
    EXPECT_TRUE(html.first().contains(QStringLiteral("<title>Baux &amp; co</title>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td bgcolor=\"#EEEEEE\"><font face=\"Arial\" size=\"2\" "
                                             "color=\"#000000\">Bail &lt;b&gt; &amp; co</font></td>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<b> &")));
    // Each blank in a header label is shown as a blue underscore, so "Tacite reconduction " gives
    // two.
    EXPECT_TRUE(page.contains(QStringLiteral(
        "<b>Tacite<font face=\"Arial\" size=\"2\" color=\"#0066CC\">_</font>reconduction<font face=\"Arial\" "
        "size=\"2\" color=\"#0066CC\">_</font></b>")));
    EXPECT_EQ(html.last(), QStringLiteral("</table><br></BODY></HTML>"));
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), 2);
}

TEST_F(QueryResultTest, AnEmptyResultShowsOneEmptyRowAndTheTextHeaderOnly) {
    const QueryResult result = run(QStringLiteral("Statut [CONTRACT.State-STR]=ARCHIVE"));
    // With no rows the text lines are only the header.
    EXPECT_EQ(QueryTextLines(result).size(), 1);
    const QStringList html = QueryHtmlLines(QStringLiteral("Vide"), result);
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), 2);
    // The page still shows one row of empty grey cells, one for each of the four fields.
    EXPECT_EQ(html.filter(QStringLiteral("#EEEEEE")).size(), 4);

    const QString text = folder.file(QStringLiteral("export.txt"));
    WriteQueryText(text, result);
    // The file holds the header line in Windows-1252, ending with CR LF.
    EXPECT_EQ(testsupport::readFile(text),
              base::win1252::encode(QStringLiteral("Désignation \tTacite reconduction "
                                                   "\tMontant \tDétails \r\n")));
}

TEST_F(QueryResultTest, AnEngineErrorIsReported) {
    const QString script = QStringLiteral("[FIELDS]\r\nX [CONTRACT.NoSuchColumn-STR]{}\r\n[FILTERS]");
    // The unknown column passes the build and fails only when the engine runs it.
    EXPECT_THROW(RunQuerySql(connection, BuildQuerySql(script, 3, contracts)), base::AppError);
}
