/*
 * Writes one index.htm listing every row of the PEOPLE or the COMPANY table, ordered by its name
 * column. A PartyList describes one list: its table, progress task, page title, picture file
 * prefixes and three blocks of two titled columns. writeList turns each row into a picture cell
 * beside those blocks. Each row's picture goes through ExportPartyPicture, and the thumbnail links
 * to a pop-up page only when that page was written. Progress is reported once per row, against a
 * count taken before the rows are read.
 */
#include "publish/HtmlPartyLists.h"

#include "db/engine/SqliteConnection.h"
#include "publish/HtmlJob.h"
#include "publish/HtmlMarkup.h"

#include <QStringList>

namespace publish {

namespace {

// How one of the two lists is made.
struct PartyList {
    // WritePeopleList and WriteCompanyList fill these fields by position, so their declared order
    // must stay as it is.
    QString table;
    QString task;
    QString title;
    // storedPrefix names the full picture in the images folder, pagePrefix names the thumbnail and
    // its page, and fullPrefix names the copied full picture.
    QString storedPrefix, pagePrefix, fullPrefix;
    // Column shown as the picture page's title, then the three blocks: two titles over two columns each.
    QString nameColumn;
    struct Block {
        // Each block becomes one two-column table: a row of the two titles, then a row of the two
        // values.
        QString leftTitle, rightTitle, leftColumn, rightColumn;
    };
    QList<Block> blocks;
};

// Every value cell starts with a non-breaking space, so an empty value still leaves content in the
// cell.
const QString CellOpen =
    QStringLiteral("<td width=\"50%\" bgcolor=\"#F4F4F4\"><font face=\"Arial\" size=\"2\">&nbsp;");
const QString CellClose = QStringLiteral("</font></td>");

QString titleCell(const QString& title) {
    return QStringLiteral("<td width=\"50%\" bgColor=#0099FF><font face=\"Arial\" size=\"2\" "
                          "color=\"#FFFFFF\"><b>") +
           title + QStringLiteral("</b></font></td>");
}

// Names are matched case-insensitively; the result is -1 when the statement has no such column.
int columnOf(const db::SqliteStatement& rows, const QString& name) {
    for (int column = 0; column < rows.columnCount(); ++column)
        if (rows.columnName(column).compare(name, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

QString valueCell(const db::SqliteStatement& rows, const QString& column) {
    const int index = columnOf(rows, column);
    // A column the table lacks shows as an empty cell instead of failing.
    const QString value = index < 0 ? QString() : HtmlValue(rows, index);
    // HtmlValue has already escaped the value, so it can sit in the quoted href as well as in the
    // link text.
    if (column.compare(QLatin1String("Email"), Qt::CaseInsensitive) == 0)
        return CellOpen + QStringLiteral("<a href=\"mailto:") + value + QStringLiteral("\">") + value +
               QStringLiteral("</a>") + CellClose;
    if (column.compare(QLatin1String("WebSite"), Qt::CaseInsensitive) == 0)
        return CellOpen + QStringLiteral("<a href=\"") + value + QStringLiteral("\" target=\"_blank\">") +
               value + QStringLiteral("</a>") + CellClose;
    return CellOpen + value + CellClose;
}

void writeList(HtmlJob& job, const PartyList& list) {
    // The folder is created first, because pictures are written into it while the rows are read.
    PrepareHtmlFolder(job);
    // A separate statement counts the rows so that progress has its maximum before the first row.
    // When the count returns no row, the maximum is 0.
    const int count = [&] {
        db::SqliteStatement total =
            job.connection.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + list.table);
        return total.step() ? static_cast<int>(total.intValue(0)) : 0;
    }();
    QStringList lines{
        QStringLiteral("<html><head>") + CharsetMeta() + QStringLiteral("<title>") + list.title +
            QStringLiteral("</title><script language=\"javascript\">") + CenterWindowScript() +
            QStringLiteral("</script></head><body topmargin=\"0\" leftmargin=\"0\"><center>"),
        QStringLiteral("<table border=\"0\" width=\"680\" cellspacing=\"0\" cellpadding=\"0\"><tr><td "
                       "width=\"100%\">")};
    db::SqliteStatement rows = job.connection.prepare(
        QStringLiteral("SELECT * FROM %1 ORDER BY %1.%2").arg(list.table, list.nameColumn));
    // Column positions are looked up by name once, before the loop, because SELECT * leaves them
    // to the table's definition.
    const int idColumn = columnOf(rows, QStringLiteral("Id"));
    const int pictureColumn = columnOf(rows, QStringLiteral("ImgMini1"));
    const int nameColumn = columnOf(rows, list.nameColumn);
    int position = 0;
    while (rows.step()) {
        const qint64 id = rows.intValue(idColumn);
        const QString number = QString::number(id);
        // The name column's text becomes the title of the picture page. linked is true only when
        // that page exists, so no link points to a page that was not written.
        const bool linked =
            ExportPartyPicture(job, rows.value(pictureColumn).toByteArray(), id, list.storedPrefix,
                               list.pagePrefix, list.fullPrefix, rows.textValue(nameColumn));
        lines << QStringLiteral("<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>")
              << QStringLiteral("<td width=\"1%\" valign=\"top\">");
        if (linked)
            lines << PopupLink(list.pagePrefix + number + QStringLiteral(".htm"), 600, 500);
        lines << QStringLiteral("<img border=\"1\" src=\"") + list.pagePrefix + number +
                     QStringLiteral(".jpg\" width=\"120\" height=\"120\" hspace=\"0\" vspace=\"0\">");
        if (linked)
            lines << QStringLiteral("</a>");
        lines << QStringLiteral("</td>") << QStringLiteral("<td width=\"99%\" valign=\"top\">");
        // For people, the three blocks give Nom/Surnom, Nationalité/Date de naissance and
        // Email/Site web.
        for (const PartyList::Block& block : list.blocks)
            lines << QStringLiteral("<table border=\"0\" width=\"100%\"><tr>") << titleCell(block.leftTitle)
                  << titleCell(block.rightTitle) << QStringLiteral("</tr><tr>")
                  << valueCell(rows, block.leftColumn) << valueCell(rows, block.rightColumn)
                  << QStringLiteral("</tr></table>");
        lines << QStringLiteral("</td></tr></table>") << QStringLiteral("<br>");
        // position counts the rows stepped so far, from 1 up.
        if (job.progress)
            job.progress(list.task, ++position, count);
    }
    if (job.showCopyRight)
        lines << FooterLine();
    lines << QStringLiteral("</td></tr></table></body></html>");
    WriteHtmlPage(job, QStringLiteral("index.htm"), lines);
}

} // namespace

void WritePeopleList(HtmlJob& job) {
    // The fields are filled by position. The stored picture is found in Images as People<id>.jpg,
    // then exported as people_img<id>.jpg with the page people_img<id>.htm and the full copy
    // peoplefullsize<id>.jpg. Rows are sorted by Name.
    writeList(job, {QStringLiteral("PEOPLE"),
                    QStringLiteral("Création de la liste des personnes physiques"),
                    QStringLiteral("Liste des personnes physiques"),
                    QStringLiteral("People"),
                    QStringLiteral("people_img"),
                    QStringLiteral("peoplefullsize"),
                    QStringLiteral("Name"),
                    {{QStringLiteral("Nom"), QStringLiteral("Surnom"), QStringLiteral("Name"),
                      QStringLiteral("NickName")},
                     {QStringLiteral("Nationalité"), QStringLiteral("Date de naissance"),
                      QStringLiteral("Nationality"), QStringLiteral("BirthDay")},
                     {QStringLiteral("Email"), QStringLiteral("Site web"), QStringLiteral("Email"),
                      QStringLiteral("WebSite")}}});
}

void WriteCompanyList(HtmlJob& job) {
    // The same list for COMPANY, sorted by Title. For example, id 7 reads Company7.jpg and writes
    // company_img7.jpg, company_img7.htm and company_imgfullsize7.jpg.
    writeList(job, {QStringLiteral("COMPANY"),
                    QStringLiteral("Création de la liste des personnes morales"),
                    QStringLiteral("Liste des personnes morales"),
                    QStringLiteral("Company"),
                    QStringLiteral("company_img"),
                    QStringLiteral("company_imgfullsize"),
                    QStringLiteral("Title"),
                    {{QStringLiteral("Raison sociale"), QStringLiteral("Catégorie"), QStringLiteral("Title"),
                      QStringLiteral("Category")},
                     {QStringLiteral("Téléphone"), QStringLiteral("Fax"), QStringLiteral("Phone"),
                      QStringLiteral("Fax")},
                     {QStringLiteral("Email"), QStringLiteral("Site web"), QStringLiteral("Email"),
                      QStringLiteral("WebSite")}}});
}

} // namespace publish
