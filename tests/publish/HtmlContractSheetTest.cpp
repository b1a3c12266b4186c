/*
 * Builds contracts in a copy of the empty database through the fixture, has WriteContractSheet
 * write one contract's sheet into the temporary HTML folder, and checks the lines read back from
 * index.htm. The sheet helper makes a fresh job, writes, then decodes the page from Windows-1252
 * into lines split on CRLF, so each expectation compares whole lines. runAt finds a run of
 * consecutive expected lines anywhere in the page, which pins one section's exact markup without
 * fixing where it starts. The tests cover escaping, characters outside the code page, the page
 * gallery, party pictures, files and events, the emptying of the folder before writing, and the
 * error for an unknown contract.
 */
#include "publish/HtmlContractSheet.h"

#include "HtmlFixture.h"
#include "base/AppError.h"
#include "publish/HtmlContractList.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

class HtmlContractSheetTest : public HtmlFixture {
  protected:
    // Each call takes a new job, so a test may write more than one sheet. The page is always read
    // from index.htm, whatever the contract id.
    QStringList sheet(qint64 id) {
        publish::HtmlJob made = job();
        publish::WriteContractSheet(made, id);
        return pageLines(QStringLiteral("index.htm"));
    }
};

// Where the lines appear one after the other in the page; -1 when they do not.
qsizetype runAt(const QStringList& page, const QStringList& run) {
    // Tries every start where the run still fits. For a 10-line page and a 3-line run, the starts
    // are 0 to 7. An empty run matches at 0, and a run longer than the page returns -1 without
    // calling mid.
    for (qsizetype start = 0; start + run.size() <= page.size(); ++start)
        if (page.mid(start, run.size()) == run)
            return start;
    return -1;
}

// The extra columns and values each begin with a comma, so the fixture appends them after Title in
// both lists. The title holds <, & and >, which must come out escaped.
TEST_F(HtmlContractSheetTest, TheRecordIsWrittenLineByLineWithItsValuesEscaped) {
    // The Jet date #3/25/2007# is month first and must be shown as 25/03/2007. Code is stored
    // empty, and Misc02 holds x<y to test escaping in the custom fields.
    const qint64 id = contract(
        QStringLiteral("Bail <A & B>"),
        QStringLiteral(", NoContract, State, Date_Sign, AnnualCost, Length, TacitRenewal, Code, Misc02"),
        QStringLiteral(", 'N\"7', 'SIGNE', #3/25/2007#, 1234.5, 12, True, '', 'x<y'"));
    // The CUSTOMLAB row with the dossier's Id_File supplies the labels printed above the custom
    // fields. The & in the second label must become &amp;.
    insert(QStringLiteral(
               "INSERT INTO CUSTOMLAB (Id_File, Contract_Misc01, Contract_Misc02) VALUES (%1, 'Notaire', "
               "'Prix & taxes')")
               .arg(dossier));
    const QStringList page = sheet(id);

    // The script is compared character for character inside the head, so any change to the
    // window-opening function in the writer must be made here too.
    const QString script = QStringLiteral(
        "function centerwindow(page,largeur,hauteur,options){var top=(screen.height-hauteur)/2;var "
        "left=(screen.width-largeur)/2;window.open(page,\"\",\"top=\"+top+\",left=\"+left+\",width=\"+"
        "largeur+\",height=\"+hauteur+\",\"+options);}");
    // This is the exact prefix of the page: the document header, the general-information banner,
    // then the title, number and status row. Bail <A & B> becomes Bail &lt;A &amp; B&gt;, and the
    // double quote in N"7 becomes &quot;.
    const QStringList head{
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"),
        QStringLiteral("<title>Fiche d'un document</title>"),
        QStringLiteral("<script language=\"javascript\">") + script + QStringLiteral("</script>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body topmargin=\"0\" leftmargin=\"0\"><center>"),
        QStringLiteral("<table border=\"0\" width=\"680\" cellspacing=\"0\" cellpadding=\"0\">"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td width=\"100%\">"),
        QStringLiteral("<!--                        -->"),
        QStringLiteral("<!-- INFORMATIONS GENERALES -->"),
        QStringLiteral("<!--                        -->"),
        QStringLiteral("<table  border=\"0\" bordercolor=\"#000000\"width=\"100%\"><tr><td width=\"100%\" "
                       "bgcolor=\"#0099FF\"><font face=\"Arial\" size=\"2\" color=\"#FFFFFF\"><b><center><b>"
                       "INFORMATIONS GENERALES</b></font></td></tr></table>"),
        QStringLiteral("<!-- DESIGNATION - N° -->"),
        QStringLiteral("<table border=\"0\" width=\"100%\"><tr>"),
        QStringLiteral("<td bgcolor=\"#DDDDDD\" width=\"75%\"><font face=\"Arial\" size=\"2\" "
                       "color=\"#000000\"><b>Désignation</b></font></td>"),
        QStringLiteral("<td bgcolor=\"#DDDDDD\" width=\"20%\"><font face=\"Arial\" size=\"2\" "
                       "color=\"#000000\"><b>N° du contrat</b></font></td>"),
        QStringLiteral("<td bgcolor=\"#DDDDDD\" width=\"5%\"><font face=\"Arial\" size=\"2\" "
                       "color=\"#000000\"><b>Statut</b></font></td>"),
        QStringLiteral("</tr><tr>"),
        QStringLiteral("<td  bgcolor=\"#F4F4F4\" valign=\"top\"><font face=\"Arial\" size=\"2\" "
                       "color=\"#000000\">Bail &lt;A &amp; B&gt;</font></td>"),
        QStringLiteral("<td  bgcolor=\"#F4F4F4\" valign=\"top\"><font face=\"Arial\" size=\"2\" "
                       "color=\"#000000\">N&quot;7</font></td>"),
        QStringLiteral(
            "<td align=\"center\" bgcolor=\"#F4F4F4\" valign=\"top\"><font face=\"Arial\" size=\"2\" "
            "color=\"#000000\">SIGNE</font></td>"),
        QStringLiteral("</tr></table>")};
    // mid returns fewer lines when the page is shorter, so a truncated page fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(page.mid(0, head.size()), head);

    // Builds the centred data cell that the date, amount, length and renewal values share.
    const auto centred = [](const QString& value) {
        return QStringLiteral("<td align=\"center\" bgcolor=\"#F4F4F4\" valign=\"top\"><font face=\"Arial\" "
                              "size=\"2\" color=\"#000000\">") +
               value + QStringLiteral("</font></td>");
    };
    // Dates as dd/mm/yyyy, the amount with a point and the currency, an empty value as a blank.
    EXPECT_GE(runAt(page, {QStringLiteral("</tr><tr>"), centred(QStringLiteral("25/03/2007")),
                           centred(QStringLiteral("&nbsp;")), centred(QStringLiteral("&nbsp;")),
                           centred(QStringLiteral("1234.50 €&nbsp;")), centred(QStringLiteral("12"))}),
              0);
    // TacitRenewal stored as True is shown as OUI in a centred cell. Only its presence is checked,
    // not its position.
    EXPECT_GE(runAt(page, {centred(QStringLiteral("OUI"))}), 0);
    // The dossier's labels over the custom fields, the first pair's break line indented by 14 spaces.
    const QString label =
        QStringLiteral("<td bgcolor=\"#DDDDDD\" width=\"50%\"><font face=\"Arial\" size=\"2\" "
                       "color=\"#000000\"><b>%1</b></font></td>");
    // Both patterns are filled with arg, so label and value cells are built as the writer emits
    // them. They differ in width, background and bold.
    const QString value =
        QStringLiteral("<td  bgcolor=\"#F4F4F4\" valign=\"top\"><font face=\"Arial\" size=\"2\" "
                       "color=\"#000000\">%1</font></td>");
    // The run pins the pairing. Both labels share one row, then comes a break line, then the two
    // values: an empty field gives &nbsp; and x<y is escaped. The next indented break line starts
    // the following pair.
    EXPECT_GE(
        runAt(page, {label.arg(QStringLiteral("Notaire")), label.arg(QStringLiteral("Prix &amp; taxes")),
                     QStringLiteral("              </tr><tr>"), value.arg(QStringLiteral("&nbsp;")),
                     value.arg(QStringLiteral("x&lt;y")), QStringLiteral("              </tr><tr>")}),
        0);
    // Two blank value cells close the last custom-field table. A <br> and the event banner follow,
    // which fixes the event section right after the custom fields.
    EXPECT_GE(runAt(page, {value.arg(QStringLiteral("&nbsp;")), value.arg(QStringLiteral("&nbsp;")),
                           QStringLiteral("</tr></table>"), QStringLiteral("<br>"),
                           QStringLiteral("<!--                              -->"),
                           QStringLiteral("<!-- EVENEMENTS                   -->")}),
              0);
    // Without parties, files, pages or events, each section says so.
    for (const QString& notice :
         {QStringLiteral("<center><font face=\"Arial\" size=\"2\">PAS DE PERSONNES PHYSIQUES</center>"),
          QStringLiteral("<center><font face=\"Arial\" size=\"2\">PAS DE PERSONNES MORALES</center>"),
          QStringLiteral(
              "<center><font face=\"Arial\" size=\"1\" color=\"#000000\"><b>Pas de fichier(s) pour ce "
              "document<center>"),
          QStringLiteral(
              "<center><font face=\"Arial\" size=\"1\" color=\"#000000\"><b>Pas d'image(s) pour ce "
              "document<center>"),
          QStringLiteral(
              "<center><font face=\"Arial\" size=\"1\" color=\"#000000\"><b>Pas d'événement(s) pour ce "
              "document<center>")})
        EXPECT_TRUE(page.contains(notice)) << notice.toStdString();
    // The last line closes the outer table, the centring and the document.
    EXPECT_EQ(page.last(), QStringLiteral("</td></tr></table><center></body></html>"));
    // The line just before the closing one must carry base::WebAddress, so the footer sits
    // immediately above it.
    EXPECT_TRUE(page[page.size() - 2].contains(base::WebAddress));

    // The page is Windows-1252, as its charset line says; a character the code page lacks is a reference.
    const QByteArray bytes = testsupport::readFile(tempDir() + QStringLiteral("index.htm"));
    // The raw bytes check the encoding itself: é is the single byte 0xE9 in Windows-1252, where
    // UTF-8 would use two bytes.
    EXPECT_TRUE(bytes.contains("<b>D\xE9signation</b>"));
    // Every line ends in CRLF, the last one too, which is why pageLines drops the empty string
    // after the final split.
    EXPECT_TRUE(bytes.contains("</html>\r\n"));
}

// Ω has no Windows-1252 byte, so the writer emits the numeric reference &#937;. € exists in the
// code page and is written as itself.
TEST_F(HtmlContractSheetTest, ACharacterOutsideTheCodePageIsWrittenAsAReference) {
    const QStringList page = sheet(contract(QStringLiteral("Ω €")));
    EXPECT_GE(
        runAt(page, {QStringLiteral("<td  bgcolor=\"#F4F4F4\" valign=\"top\"><font face=\"Arial\" size=\"2\" "
                                    "color=\"#000000\">&#937; €</font></td>")}),
        0);
}

// Five pages at four slots per row need two gallery tables. The second pads its three missing
// slots with empty cells and its missing captions with empty caption cells.
TEST_F(HtmlContractSheetTest, FiveImagesGiveTwoGalleryRowsLinkedToTheirPages) {
    const qint64 id = contract(QStringLiteral("Bail"));
    QList<qint64> pages;
    for (int i = 1; i <= 5; ++i)
        pages << page(id, QStringLiteral("Page %1").arg(i));
    const QStringList lines = sheet(id);

    // One slot is five lines: the cell, a link opening docN.htm through centerwindow in a 600 by
    // 500 window, the 90 by 90 thumbnail docN.jpg, and the closing tags. N is the page's row id.
    const auto slot = [](qint64 page) {
        const QString n = QString::number(page);
        return QStringList{
            QStringLiteral("<td width=\"25%\" align=\"center\">"),
            QStringLiteral("<a href=\"javascript:centerwindow(&quot;doc") + n +
                QStringLiteral(".htm&quot;,600,500,&quot;toolbar=no,location=no,directories=no,"
                               "status=no,menubar=no,scrollbars=yes,resizable=yes&quot;)\">"),
            QStringLiteral("<img border=\"1\" src=\"doc") + n +
                QStringLiteral(".jpg\" width=\"90\" height=\"90\" hspace=\"3\" vspace=\"3\">"),
            QStringLiteral("</a>"), QStringLiteral("</td>")};
    };
    // Captions sit in their own row under the slots, in the same column order as the pictures.
    const auto caption = [](const QString& title) {
        return QStringLiteral("<td width=\"25%\" align=\"center\"><font face=\"Arial\" size=\"1\">") + title +
               QStringLiteral("</font></td>");
    };
    QStringList expected{QStringLiteral("<table border=\"0\" width=\"100%\">"), QStringLiteral("<tr>")};
    // With 5 pages the first row holds pages 1 to 4. The second gets page 5 and 4 - 1 = 3 empty
    // filler cells, then 3 empty captions.
    for (int i = 0; i < 4; ++i)
        expected << slot(pages[i]);
    expected << QStringLiteral("</tr><tr>");
    for (int i = 1; i <= 4; ++i)
        expected << caption(QStringLiteral("Page %1").arg(i));
    expected << QStringLiteral("</tr></table>") << QStringLiteral("<table border=\"0\" width=\"100%\">")
             << QStringLiteral("<tr>") << slot(pages[4]);
    for (int i = 0; i < 3; ++i)
        expected << QStringLiteral("<td width=\"25%\" align=\"center\"></td>");
    expected << QStringLiteral("</tr><tr>") << caption(QStringLiteral("Page 5")) << caption(QString())
             << caption(QString()) << caption(QString()) << QStringLiteral("</tr></table>")
             << QStringLiteral("<br>");
    // Both gallery tables and the trailing <br> must appear as one consecutive run.
    EXPECT_GE(runAt(lines, expected), 0);

    // For every page, the thumbnail keeps the 165 by 165 size of its ImgMini blob.
    // docfullsizeN.jpg is a byte-for-byte copy of DocN.jpg from the images folder, and docN.htm
    // shows that copy on its second line.
    for (qint64 p : pages) {
        const QString n = QString::number(p);
        EXPECT_EQ(QImage(tempDir() + QStringLiteral("doc%1.jpg").arg(n)).size(), QSize(165, 165));
        EXPECT_EQ(testsupport::readFile(tempDir() + QStringLiteral("docfullsize%1.jpg").arg(n)),
                  testsupport::readFile(imagesDir() + QStringLiteral("Doc%1.jpg").arg(n)));
        EXPECT_EQ(pageLines(QStringLiteral("doc%1.htm").arg(n))[1],
                  QStringLiteral("<img border=\"1\" src=\"docfullsize%1.jpg\">").arg(n));
    }
}

// Three people are linked to the contract: one with a thumbnail and a stored photo, one with a
// thumbnail only, one with neither. A company is linked as well. Only the first person gets a link
// to a picture page.
TEST_F(HtmlContractSheetTest, APartyPictureIsLinkedOnlyWhenItsPageWasWritten) {
    const qint64 id = contract(QStringLiteral("Bail"));
    const qint64 withPhoto = person(QStringLiteral("Albert"), id, thumbnail(Qt::red));
    storePicture(QStringLiteral("people%1.JPG").arg(withPhoto), Qt::red); // names compared without case
    const qint64 withoutStoredPhoto = person(QStringLiteral("Bruno"), id, thumbnail(Qt::blue));
    const qint64 withoutPhoto = person(QStringLiteral("Céline"), id);
    // The company title holds &, checked further down as &amp;.
    const qint64 company =
        insert(QStringLiteral("INSERT INTO COMPANY (Id_File, Title) VALUES (-1, 'Acme & fils')"));
    insert(QStringLiteral(
               "INSERT INTO L_COMPANY (Id_File, Id_Ref, Id_Company, Category) VALUES (-1, %1, %2, 'Agence')")
               .arg(id)
               .arg(company));
    const QStringList lines = sheet(id);

    // The first arg is the prefix and the second the id, so one pattern checks both people and
    // company thumbnails at 38 by 38.
    const QString image =
        QStringLiteral("<img border=\"1\" src=\"%1%2.jpg\" width=\"38\" height=\"38\" hspace=\"0\" "
                       "vspace=\"0\">");
    const QString link =
        QStringLiteral("<a href=\"javascript:centerwindow(&quot;people%1.htm&quot;,600,500,&quot;"
                       "toolbar=no,location=no,directories=no,status=no,menubar=no,scrollbars=yes,"
                       "resizable=yes&quot;)\">")
            .arg(withPhoto);
    // A linked picture takes five lines from this cell to </td>, an unlinked one three, with no
    // anchor.
    const QString open = QStringLiteral("<td width=\"1%\" valign=\"top\">");
    EXPECT_GE(runAt(lines, {open, link, image.arg(QStringLiteral("people")).arg(withPhoto),
                            QStringLiteral("</a>"), QStringLiteral("</td>")}),
              0);
    // Bruno has a thumbnail but no stored JPEG, and Céline has neither. Both show an image with no
    // link.
    for (qint64 unlinked : {withoutStoredPhoto, withoutPhoto})
        EXPECT_GE(
            runAt(lines, {open, image.arg(QStringLiteral("people")).arg(unlinked), QStringLiteral("</td>")}),
            0);
    // The company has neither a thumbnail blob nor a stored picture, and gets an unlinked image
    // named with the company prefix.
    EXPECT_GE(
        runAt(lines, {open, image.arg(QStringLiteral("company")).arg(company), QStringLiteral("</td>")}), 0);
    // Persons in name order, each with the capacity of its link.
    const qsizetype albert = lines.indexOf(QRegularExpression(QStringLiteral(".*>Albert<.*")));
    // QStringList::indexOf with a regular expression matches whole lines, hence the .* on each
    // side. Albert must come after the first line and before Céline.
    const qsizetype celine = lines.indexOf(QRegularExpression(QStringLiteral(".*>Céline<.*")));
    EXPECT_TRUE(albert > 0 && celine > albert);
    // The line after a person's name holds the Category of its L_PEOPLE row, which the fixture
    // sets to Bailleur.
    EXPECT_TRUE(lines[albert + 1].contains(QStringLiteral(">Bailleur<")));
    // Only the escaped company name's presence is checked, not its position.
    EXPECT_GE(lines.indexOf(QRegularExpression(QStringLiteral(".*>Acme &amp; fils<.*"))), 0);

    // The page of the photo shows the full-size copy; without a stored photo there is neither.
    EXPECT_EQ(testsupport::readFile(tempDir() + QStringLiteral("peoplefullsize%1.jpg").arg(withPhoto)),
              testsupport::readFile(imagesDir() + QStringLiteral("people%1.JPG").arg(withPhoto)));
    EXPECT_TRUE(QFileInfo::exists(tempDir() + QStringLiteral("people%1.htm").arg(withPhoto)));
    // Neither person without a stored photo gets a picture page or a full-size copy, even the one
    // who has a thumbnail.
    for (qint64 unlinked : {withoutStoredPhoto, withoutPhoto}) {
        EXPECT_FALSE(QFileInfo::exists(tempDir() + QStringLiteral("people%1.htm").arg(unlinked)));
        EXPECT_FALSE(QFileInfo::exists(tempDir() + QStringLiteral("peoplefullsize%1.jpg").arg(unlinked)));
    }
    // A person without a photo gets a white 10 x 10 square; the others their thumbnail.
    const QImage blank(tempDir() + QStringLiteral("people%1.jpg").arg(withoutPhoto));
    // ASSERT stops the test if the image did not load, so the pixel read below never runs on a
    // null image.
    ASSERT_EQ(blank.size(), QSize(10, 10));
    EXPECT_EQ(QColor(blank.pixel(5, 5)), QColor(Qt::white));
    const QImage blue(tempDir() + QStringLiteral("people%1.jpg").arg(withoutStoredPhoto));
    ASSERT_EQ(blue.size(), QSize(150, 150));
    // JPEG is lossy and can shift channel values, so the blue thumbnail is tested against a
    // threshold rather than an exact colour.
    EXPECT_GT(qBlue(blue.pixel(75, 75)), 200);
}

// One file with an icon blob, and two events inserted newest first. The sheet must still list
// Signature before Relance.
TEST_F(HtmlContractSheetTest, FilesAndEventsAreListedWithTheirIcons) {
    const qint64 id = contract(QStringLiteral("Bail"));
    // The file name holds < and >, which must be escaped in the listing. FileType and FileSize are
    // shown as stored.
    const qint64 file =
        insert(QStringLiteral("INSERT INTO CONTRACTFILE (Id_File, Id_Ref, FileName, FileType, FileSize) "
                              "VALUES (%1, %2, 'devis<1>.pdf', 'Document PDF', '12 Ko')")
                   .arg(dossier)
                   .arg(id));
    // A 16 by 16 icon blob, expected back as FileIcon<id>.jpg at the same size.
    setBlob(QStringLiteral("CONTRACTFILE"), QStringLiteral("FileIcon"), file, thumbnail(Qt::red, 16));
    // In Jet's month-first form, #5/2/2024# is 2 May 2024 and #1/9/2023# is 9 January 2023, shown
    // as 02/05/2024 and 09/01/2023.
    insert(QStringLiteral(
               "INSERT INTO EVENT (Id_File, Id_Ref, DateEvent, Description) VALUES (%1, %2, #5/2/2024#, "
               "'Relance')")
               .arg(dossier)
               .arg(id));
    insert(QStringLiteral(
               "INSERT INTO EVENT (Id_File, Id_Ref, DateEvent, Description) VALUES (%1, %2, #1/9/2023#, "
               "'Signature')")
               .arg(dossier)
               .arg(id));
    const QStringList lines = sheet(id);

    const QString value =
        QStringLiteral("<td  bgcolor=\"#F4F4F4\" valign=\"top\"><font face=\"Arial\" size=\"2\" "
                       "color=\"#000000\">%1</font></td>");
    // The file row is the icon cell, then the name, type and size cells. The table closes right
    // after, since there is only one file.
    EXPECT_GE(runAt(lines, {QStringLiteral("<tr>"),
                            QStringLiteral("<td><img border=\"0\" src=\"FileIcon%1.jpg\" width=\"16\" "
                                           "height=\"16\"></td>")
                                .arg(file),
                            value.arg(QStringLiteral("devis&lt;1&gt;.pdf")),
                            value.arg(QStringLiteral("Document PDF")), value.arg(QStringLiteral("12 Ko")),
                            QStringLiteral("</tr>"), QStringLiteral("</table>")}),
              0);
    EXPECT_EQ(QImage(tempDir() + QStringLiteral("FileIcon%1.jpg").arg(file)).size(), QSize(16, 16));
    // Signature is dated earlier but inserted later, so this run rules out insertion order and
    // shows the rows following the date.
    EXPECT_GE(
        runAt(lines, {QStringLiteral("<tr>"), value.arg(QStringLiteral("09/01/2023")),
                      value.arg(QStringLiteral("Signature")), QStringLiteral("</tr>"), QStringLiteral("<tr>"),
                      value.arg(QStringLiteral("02/05/2024")), value.arg(QStringLiteral("Relance"))}),
        0);
    // Img.bmp must not be among the files left in the folder once the icons are written.
    EXPECT_FALSE(files().contains(QStringLiteral("Img.bmp")));
}

// A contract list written first leaves its pages and page pictures in the folder. Writing a sheet
// afterwards removes them and a stray BMP whose extension differs in case, but keeps other files
// and subfolders.
TEST_F(HtmlContractSheetTest, ASheetAfterAListEmptiesTheFolderOfPagesAndPicturesOnly) {
    const qint64 first = contract(QStringLiteral("Bail"));
    const qint64 second = contract(QStringLiteral("Assurance"));
    page(second, QStringLiteral("Recto"));
    publish::HtmlJob listJob = job();
    // FullListWhere(dossier) selects the dossier's contracts, so fich<id>.htm for the second
    // contract exists before the sheet is written.
    publish::WriteContractList(listJob, publish::FullListWhere(dossier));
    EXPECT_TRUE(files().contains(QStringLiteral("fich%1.htm").arg(second)));
    testsupport::writeFile(tempDir() + QStringLiteral("notes.txt"), "kept");
    testsupport::writeFile(tempDir() + QStringLiteral("old.BMP"), "gone");
    QDir().mkpath(tempDir() + QStringLiteral("sub"));

    // Only the folder's contents matter here, so the returned lines are ignored.
    sheet(first);
    // files() lists regular files only, sorted by name. Just the new index.htm and the untouched
    // notes.txt may remain.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("index.htm"), QStringLiteral("notes.txt")}));
    EXPECT_TRUE(QFileInfo(tempDir() + QStringLiteral("sub")).isDir());
}

// Nothing here inserts a contract, so 999 names no row in the copied empty database. The writer
// must throw base::AppError rather than write a page.
TEST_F(HtmlContractSheetTest, AMissingContractIsReported) {
    publish::HtmlJob made = job();
    EXPECT_THROW(publish::WriteContractSheet(made, 999), base::AppError);
}

} // namespace
