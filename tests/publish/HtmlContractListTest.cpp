#include "publish/HtmlContractList.h"

#include "HtmlFixture.h"
#include "publish/HtmlMarkup.h"
#include "search/TSearchCriteria.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {

class HtmlContractListTest : public HtmlFixture {
  protected:
    // Runs WriteContractList on a fixture job for the given WHERE clause. Each progress call is
    // appended to steps as "task position/maximum".
    QStringList list(const QString& where) {
        publish::HtmlJob made = job();
        made.progress = [this](const QString& task, int position, int maximum) {
            steps << QStringLiteral("%1 %2/%3").arg(task).arg(position).arg(maximum);
        };
        publish::WriteContractList(made, where);
        return pageLines(QStringLiteral("index.htm"));
    }
    QStringList steps;
};

// Expected markup of one data cell. align goes right after "<td ", so an empty one leaves two
// spaces, and the partial-list test uses this to pick out title cells.
QString cell(const QString& value, const QString& align = QString()) {
    return QStringLiteral("<td ") + align +
           QStringLiteral(
               " bgcolor=\"#F4F4F4\" valign=\"top\"><font face=\"Arial\" size=\"1\" color=\"#000000\">") +
           value + QStringLiteral("</font></td>");
}

TEST_F(HtmlContractListTest, TheListShowsEachContractInOrderWithALinkToItsSheet) {
    const qint64 lease =
        contract(QStringLiteral("Bail"), QStringLiteral(", NoContract, AnnualCost, TacitRenewal"),
                 QStringLiteral(", 'B-1', 1234.5, True"));
    const qint64 insurance = contract(QStringLiteral("Assurance"));
    // A contract in the next file must not appear, since FullListWhere filters on this dossier.
    insert(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title) VALUES (%1, 'Ailleurs')").arg(dossier + 1));
    const QStringList page = list(publish::FullListWhere(dossier));

    const QStringList head{
        QStringLiteral(
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
            "<title>Liste des contrats</title><script language=\"javascript\">") +
            publish::CenterWindowScript() +
            QStringLiteral("</script></head><body topmargin=\"0\" leftmargin=\"0\"><center>"),
        QStringLiteral(
            "<table border=\"0\" width=\"680\" cellspacing=\"0\" cellpadding=\"0\"><tr><td width=\"100%\">"),
        QStringLiteral(
            "<table cellspacing=\"0\" cellpadding=\"0\" border=\"1\" bordercolor=\"#000000\"width=\"100%\">"
            "<tr><td width=\"100%\" bgcolor=\"#000080\"><font face=\"Arial\" size=\"3\" color=\"#FFFFFF\">"
            "<b><center><b>LISTE DES CONTRATS</b></font></td></tr></table>"),
        QStringLiteral("<br>"),
        QStringLiteral("<table border=\"0\" width=\"100%\"><tr>"),
        QStringLiteral(
            "<td bgcolor=\"#DDDDDD\" ><font face=\"Arial\" size=\"1\" color=\"#000000\"><b>Désignation</b>"
            "</font></td>")};
    EXPECT_EQ(page.mid(0, head.size()), head);

    // Each row has ten cells: title, number, five blank cells, the amount, the centred renewal
    // flag, and a link that opens fichID.htm in a 700 by 500 window.
    const auto row = [](qint64 id, const QString& title, const QString& number, const QString& amount,
                        const QString& renewal) {
        return QStringList{
            QStringLiteral("<tr>"),
            cell(title),
            cell(number),
            cell(QStringLiteral("&nbsp;")),
            cell(QStringLiteral("&nbsp;")),
            cell(QStringLiteral("&nbsp;")),
            cell(QStringLiteral("&nbsp;")),
            cell(QStringLiteral("&nbsp;")),
            cell(amount),
            cell(renewal, publish::CentreAlign),
            cell(QStringLiteral("<center><a href=\"javascript:centerwindow(&quot;fich%1.htm&quot;,700,"
                                "500,&quot;toolbar=no,location=no,directories=no,status=no,menubar=no,"
                                "scrollbars=yes,resizable=yes&quot;)\">>></a>")
                     .arg(id)),
            QStringLiteral("</tr>")};
    };
    // Without a sort file, in the order of the Ids.
    QStringList rows = row(lease, QStringLiteral("Bail"), QStringLiteral("B-1"), QStringLiteral("1234.50 €"),
                           QStringLiteral("OUI"));
    // An empty number shows as &nbsp;, a missing amount as 0.00 € and a false renewal as NON.
    rows << row(insurance, QStringLiteral("Assurance"), QStringLiteral("&nbsp;"), QStringLiteral("0.00 €"),
                QStringLiteral("NON"))
         << QStringLiteral("</table>") << QStringLiteral("<br>");
    // The data rows start after the first </tr>, which closes the caption row.
    const qsizetype start = page.indexOf(QStringLiteral("</tr>")) + 1;
    EXPECT_EQ(page.mid(start, rows.size()), rows);
    EXPECT_EQ(page.last(), QStringLiteral("</td></tr></table></body></html>"));

    // Only this dossier's contracts get sheet pages, alongside index.htm.
    EXPECT_EQ(files(),
              (QStringList{QStringLiteral("fich%1.htm").arg(lease),
                           QStringLiteral("fich%1.htm").arg(insurance), QStringLiteral("index.htm")}));
    // The fourth line of a sheet page carries its title.
    EXPECT_EQ(pageLines(QStringLiteral("fich%1.htm").arg(lease))[3],
              QStringLiteral("<title>Fiche d'un document</title>"));
    // Progress is reported once per contract, counting from 1 up to the total.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("Création de la liste Html 1/2"),
                                  QStringLiteral("Création de la liste Html 2/2")}));
}

TEST_F(HtmlContractListTest, ThePartialListTakesTheSelectionAndTheSortOrder) {
    contract(QStringLiteral("Bail"), QStringLiteral(", Code"), QStringLiteral(", 'Z'"));
    contract(QStringLiteral("Assurance"), QStringLiteral(", Code"), QStringLiteral(", 'Y'"));
    contract(QStringLiteral("Abonnement"), QStringLiteral(", Code"), QStringLiteral(", 'X'"));
    search::TSearchCriteria criteria;
    // The single criterion Désignation = A% keeps titles that start with A, so Bail is left out.
    ASSERT_TRUE(criteria.appendRow(QStringLiteral("Désignation"), QStringLiteral("A%"), QStringLiteral("="),
                                   QStringLiteral("ET")));
    const QString where = search::BuildSearchWhere(criteria, dossier);
    ASSERT_NE(where, search::BareSearchWhere(dossier));
    // The sort file lists fields one per line, and the expected order follows the line marked with
    // *, Code descending. That puts Assurance (Y) before Abonnement (X).
    testsupport::writeFile(folder.path() + QStringLiteral("SortList.def"),
                           " Titre=Contract.Title\r\n*Code=Contract.Code DESC\r\n");
    const QStringList page = list(where);
    QStringList titles;
    // Data cells without alignment start with "<td  bgcolor" (two spaces), while caption cells
    // have one space, so the first match is the first row's title.
    for (const QString& line : page)
        if (line.startsWith(QStringLiteral("<td  bgcolor")) && titles.size() < 10)
            titles << line;
    EXPECT_TRUE(titles.value(0).contains(QStringLiteral(">Assurance<")));
    EXPECT_TRUE(page.join(QString()).contains(QStringLiteral(">Abonnement<")));
    EXPECT_LT(page.join(QString()).indexOf(QStringLiteral(">Assurance<")),
              page.join(QString()).indexOf(QStringLiteral(">Abonnement<")));
    EXPECT_FALSE(page.join(QString()).contains(QStringLiteral(">Bail<")));
}

TEST_F(HtmlContractListTest, WithoutTheCopyrightNoPageCarriesTheFooter) {
    const qint64 id = contract(QStringLiteral("Bail"));
    const qint64 albert = person(QStringLiteral("Albert"), id, thumbnail(Qt::red));
    storePicture(QStringLiteral("People%1.jpg").arg(albert), Qt::red);
    // The footer is recognised by WebAddress appearing in a page. Each pass sets the setting and
    // then republishes.
    for (bool shown : {true, false}) {
        base::settings().showCopyRight = shown;
        list(publish::FullListWhere(dossier));
        for (const QString& name : files()) {
            if (name.endsWith(QStringLiteral(".htm"))) {
                // Picture pages never carry it; the list and the sheets only while it is on.
                EXPECT_EQ(pageLines(name).join(QString()).contains(base::WebAddress),
                          shown && !name.startsWith(QStringLiteral("people")))
                    << name.toStdString();
            }
        }
    }
}

TEST_F(HtmlContractListTest, SavingReproducesEveryPageAndPictureBesideTheChosenFile) {
    const qint64 id = contract(QStringLiteral("Bail"));
    const qint64 albert = person(QStringLiteral("Albert"), id, thumbnail(Qt::red));
    storePicture(QStringLiteral("People%1.jpg").arg(albert), Qt::red);
    // The person's picture and the extra page give the output files besides the list and sheets,
    // so the copy covers more than htm pages.
    page(id, QStringLiteral("Recto"));
    list(publish::FullListWhere(dossier));
    // A file that is not a page, left in the output folder, must not be copied.
    testsupport::writeFile(tempDir() + QStringLiteral("notes.txt"), "not a page");

    const QString target = folder.path() + QStringLiteral("copie/liste.htm");
    QDir().mkpath(folder.path() + QStringLiteral("copie"));
    // SaveHtmlPages copies the output folder's pages and pictures next to the target, with
    // index.htm renamed to the target's name, liste.htm here.
    ASSERT_TRUE(publish::SaveHtmlPages(tempDir(), target));
    QStringList expected;
    for (const QString& name : files())
        if (name != QStringLiteral("notes.txt"))
            expected << (name == QStringLiteral("index.htm") ? QStringLiteral("liste.htm") : name);
    expected.sort();
    QStringList saved = QDir(folder.path() + QStringLiteral("copie")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(saved, expected);
    // Each copy must match its source, with liste.htm compared against index.htm.
    for (const QString& name : expected)
        EXPECT_EQ(
            testsupport::readFile(folder.path() + QStringLiteral("copie/") + name),
            testsupport::readFile(
                tempDir() + (name == QStringLiteral("liste.htm") ? QStringLiteral("index.htm") : name)));
    // Nothing published: nothing saved.
    EXPECT_FALSE(publish::SaveHtmlPages(folder.path() + QStringLiteral("nowhere/"), target));
}

} // namespace
