/*
 * Writes the people and company lists into the temporary HTML folder with WritePeopleList and
 * WriteCompanyList, and checks index.htm. Each party gets a block: a picture column, linked to its
 * own picture page only when a stored photo exists, then two-column tables of titles and values.
 * The people test also records the progress callback. The company test shows these lists overwrite
 * earlier copies and leave other files in the folder.
 */
#include "publish/HtmlPartyLists.h"

#include "HtmlFixture.h"
#include "publish/HtmlMarkup.h"

#include <QFileInfo>

namespace {

class HtmlPartyListsTest : public HtmlFixture {};

// These lists put &nbsp; before every value, so an empty value gives &nbsp; alone inside a 50%
// cell.
QString valueCell(const QString& value) {
    return QStringLiteral("<td width=\"50%\" bgcolor=\"#F4F4F4\"><font face=\"Arial\" size=\"2\">&nbsp;") +
           value + QStringLiteral("</font></td>");
}

TEST_F(HtmlPartyListsTest, ThePeopleListShowsEveryPersonWithLinksAndEscapedValues) {
    // Albert has a thumbnail and a stored photo, so his picture links to people_img<id>.htm.
    const qint64 albert = person(QStringLiteral("Albert"), -1, thumbnail(Qt::red));
    storePicture(QStringLiteral("People%1.jpg").arg(albert), Qt::red);
    // NickName, Email and WebSite carry <, > and &, so escaping is checked both in cell text and
    // inside href attributes. BirthDay uses Jet's month-first form.
    connection().execute(
        QStringLiteral("UPDATE PEOPLE SET NickName='Al <le grand>', BirthDay=#12/31/1970#, "
                       "Email='a&b@exemple.fr', WebSite='http://exemple.fr/?a=1&b=2' WHERE Id=%1")
            .arg(albert));
    // Zoé has neither a thumbnail nor a photo, and no contract link.
    const qint64 zoe = person(QStringLiteral("Zoé"), -1);
    publish::HtmlJob made = job();
    QStringList steps;
    // Each call records task, position and maximum. Two people give exactly the two steps 1/2 and
    // 2/2.
    made.progress = [&steps](const QString& task, int position, int maximum) {
        steps << QStringLiteral("%1 %2/%3").arg(task).arg(position).arg(maximum);
    };
    publish::WritePeopleList(made);
    const QStringList page = pageLines(QStringLiteral("index.htm"));

    // The whole head is one line here and embeds the shared CenterWindowScript.
    EXPECT_EQ(page[0],
              QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                             "charset=windows-1252\"><title>Liste des personnes physiques</title><script "
                             "language=\"javascript\">") +
                  publish::CenterWindowScript() +
                  QStringLiteral("</script></head><body topmargin=\"0\" leftmargin=\"0\"><center>"));
    // Header cells use an unquoted bgColor, which is compared exactly.
    const QString title = QStringLiteral("<td width=\"50%\" bgColor=#0099FF><font face=\"Arial\" size=\"2\" "
                                         "color=\"#FFFFFF\"><b>%1</b></font></td>");
    const QStringList albertLines{
        QStringLiteral("<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"),
        QStringLiteral("<td width=\"1%\" valign=\"top\">"),
        QStringLiteral(
            "<a href=\"javascript:centerwindow(&quot;people_img%1.htm&quot;,600,500,&quot;toolbar=no,"
            "location=no,directories=no,status=no,menubar=no,scrollbars=yes,resizable=yes&quot;)\">")
            .arg(albert),
        QStringLiteral("<img border=\"1\" src=\"people_img%1.jpg\" width=\"120\" height=\"120\" hspace=\"0\" "
                       "vspace=\"0\">")
            .arg(albert),
        QStringLiteral("</a>"),
        QStringLiteral("</td>"),
        QStringLiteral("<td width=\"99%\" valign=\"top\">"),
        QStringLiteral("<table border=\"0\" width=\"100%\"><tr>"),
        title.arg(QStringLiteral("Nom")),
        title.arg(QStringLiteral("Surnom")),
        QStringLiteral("</tr><tr>"),
        valueCell(QStringLiteral("Albert")),
        valueCell(QStringLiteral("Al &lt;le grand&gt;")),
        QStringLiteral("</tr></table>"),
        QStringLiteral("<table border=\"0\" width=\"100%\"><tr>"),
        title.arg(QStringLiteral("Nationalité")),
        title.arg(QStringLiteral("Date de naissance")),
        QStringLiteral("</tr><tr>"),
        valueCell(QString()),
        valueCell(QStringLiteral("31/12/1970")),
        QStringLiteral("</tr></table>"),
        QStringLiteral("<table border=\"0\" width=\"100%\"><tr>"),
        title.arg(QStringLiteral("Email")),
        title.arg(QStringLiteral("Site web")),
        QStringLiteral("</tr><tr>"),
        valueCell(QStringLiteral("<a href=\"mailto:a&amp;b@exemple.fr\">a&amp;b@exemple.fr</a>")),
        valueCell(QStringLiteral("<a href=\"http://exemple.fr/?a=1&amp;b=2\" target=\"_blank\">"
                                 "http://exemple.fr/?a=1&amp;b=2</a>")),
        QStringLiteral("</tr></table>"),
        QStringLiteral("</td></tr></table>"),
        QStringLiteral("<br>")};
    EXPECT_EQ(page.mid(2, albertLines.size()), albertLines);
    // Zoé has no photo: a plain picture, no link, then the footer and the end of the page.
    const qsizetype zoeStart = 2 + albertLines.size();
    // Zoé's block follows Albert's. Its first line is skipped, and the next three show the picture
    // cell with no anchor.
    EXPECT_EQ(
        page.mid(zoeStart + 1, 3),
        (QStringList{QStringLiteral("<td width=\"1%\" valign=\"top\">"),
                     QStringLiteral("<img border=\"1\" src=\"people_img%1.jpg\" width=\"120\" height=\"120\" "
                                    "hspace=\"0\" vspace=\"0\">")
                         .arg(zoe),
                     QStringLiteral("</td>")}));
    // The list ends by closing the outer table and the document on one line.
    EXPECT_EQ(page.last(), QStringLiteral("</td></tr></table></body></html>"));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("Création de la liste des personnes physiques 1/2"),
                                  QStringLiteral("Création de la liste des personnes physiques 2/2")}));
    // The second line of Albert's picture page shows peoplefullsize<id>.jpg.
    EXPECT_EQ(pageLines(QStringLiteral("people_img%1.htm").arg(albert))[1],
              QStringLiteral("<img border=\"1\" src=\"peoplefullsize%1.jpg\">").arg(albert));
    // Without a thumbnail, the list writes a 10 by 10 placeholder.
    EXPECT_EQ(QImage(tempDir() + QStringLiteral("people_img%1.jpg").arg(zoe)).size(), QSize(10, 10));
}

TEST_F(HtmlPartyListsTest, TheCompanyListShowsTheCategoryAndReplacesAnOldFullSizeCopy) {
    const qint64 acme =
        insert(QStringLiteral("INSERT INTO COMPANY (Id_File, Title, Name, Category, Phone, Fax) "
                              "VALUES (-1, 'Acme', 'M. Martin', 'Assureur', '01 02', '01 03')"));
    // Acme has a thumbnail and a stored logo, so its picture page is linked and the logo copied.
    setBlob(QStringLiteral("COMPANY"), QStringLiteral("ImgMini1"), acme, thumbnail(Qt::blue));
    storePicture(QStringLiteral("Company%1.jpg").arg(acme), Qt::blue);
    // The copy of an older logo, left by an earlier list: the folder of the party lists is not emptied.
    testsupport::writeFile(tempDir() + QStringLiteral("company_imgfullsize%1.jpg").arg(acme), "old logo");
    // fich3.htm is not a file these lists write, and it must survive the call.
    testsupport::writeFile(tempDir() + QStringLiteral("fich3.htm"), "kept");
    publish::HtmlJob made = job();
    publish::WriteCompanyList(made);
    // Joining with \n lets one contains() check that two cells sit on consecutive lines.
    const QString page = pageLines(QStringLiteral("index.htm")).join(QLatin1Char('\n'));

    EXPECT_TRUE(page.contains(QStringLiteral("<title>Liste des personnes morales</title>")));
    // Title and category share a row, and so do phone and fax below.
    EXPECT_TRUE(page.contains(valueCell(QStringLiteral("Acme")) + QLatin1Char('\n') +
                              valueCell(QStringLiteral("Assureur"))));
    EXPECT_TRUE(page.contains(valueCell(QStringLiteral("01 02")) + QLatin1Char('\n') +
                              valueCell(QStringLiteral("01 03"))));
    EXPECT_TRUE(page.contains(QStringLiteral("centerwindow(&quot;company_img%1.htm&quot;").arg(acme)));
    // The stale file written before the call is replaced by a byte-for-byte copy of the stored
    // logo.
    EXPECT_EQ(testsupport::readFile(tempDir() + QStringLiteral("company_imgfullsize%1.jpg").arg(acme)),
              testsupport::readFile(imagesDir() + QStringLiteral("Company%1.jpg").arg(acme)));
    EXPECT_TRUE(QFileInfo::exists(tempDir() + QStringLiteral("fich3.htm")));
}

} // namespace
