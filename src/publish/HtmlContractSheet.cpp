/*
 * Renders one contract as an HTML sheet page. HtmlContractSheet prepares five statements once: the
 * people, companies, files, images and events of a contract. lines() rebuilds m_lines on each
 * call, adding the head, the record, the two party lists, files, images, custom fields and events
 * in that order, then the footer and closing tags. Each section binds its statement to the
 * contract Id, steps through it and resets it, so one object can serve many contracts in turn.
 * Pictures and icons are written beside the page as files the markup points to.
 */
#include "publish/HtmlContractSheet.h"

#include "base/AppError.h"
#include "contracts/CustomLabels.h"
#include "db/Dataset.h"
#include "db/engine/SqliteConnection.h"
#include "imaging/Bitmap.h"
#include "publish/HtmlJob.h"
#include "publish/HtmlMarkup.h"
#include "search/SearchQuery.h"

#include <QImage>

namespace publish {

namespace {

// Font size for every header and data cell of the sheet.
const QString Size = QStringLiteral("2");
// TableOpen and TableClose pair up around one table; RowBreak ends a row and starts the next
// inside it.
const QString TableOpen = QStringLiteral("<table border=\"0\" width=\"100%\"><tr>");
const QString RowBreak = QStringLiteral("</tr><tr>");
const QString TableClose = QStringLiteral("</tr></table>");
const QString Break = QStringLiteral("<br>");
const QString Width25 = QStringLiteral("width=\"25%\"");
const QString Width50 = QStringLiteral("width=\"50%\"");
const QString Width100 = QStringLiteral("width=\"100%\"");

// The named column's text, HTML-escaped.
QString field(const db::Dataset& contract, const char* name) {
    return HtmlEscape(contract.text(QString::fromLatin1(name)));
}

// A file's icon as a small JPEG; an icon that cannot be read leaves a white square in its place.
void exportFileIcon(const HtmlJob& job, const QByteArray& icon, const QString& fileName) {
    // Empty data is not decoded. Both it and data that cannot be decoded get a white 16 by 16
    // square, the size the img tag shows.
    QImage picture = icon.isEmpty() ? QImage() : QImage::fromData(icon);
    if (picture.isNull())
        picture = imaging::WhiteBitmap(16, 16);
    WriteHtmlFile(job, fileName, imaging::ConvertGraphicToJpeg(picture));
}

const QStringList& customLabels(HtmlJob& job, int dossierId) {
    // Labels are loaded once per dossier and kept in the job, so sheets of the same dossier share
    // one load.
    auto found = job.customLabels.find(dossierId);
    if (found == job.customLabels.end())
        found = job.customLabels.insert(dossierId, contracts::LoadCustomLabels(job.connection, dossierId));
    return found.value();
}

} // namespace

// Each statement takes the contract Id as its one parameter. People and companies are sorted by
// name, files and images by Id, and events by date. The LEFT JOINs keep a link row even when the
// person or company row is missing, with null name and picture.
HtmlContractSheet::HtmlContractSheet(HtmlJob& job)
    : m_job(job),
      m_people(job.connection.prepare(QStringLiteral(
          "SELECT L_PEOPLE.Id_People, L_PEOPLE.Category, PEOPLE.Name, PEOPLE.ImgMini1 FROM L_PEOPLE LEFT "
          "JOIN "
          "PEOPLE ON L_PEOPLE.Id_People = PEOPLE.Id WHERE L_PEOPLE.Id_Ref=? ORDER BY PEOPLE.Name"))),
      m_companies(job.connection.prepare(QStringLiteral(
          "SELECT L_COMPANY.Id_Company, L_COMPANY.Category, COMPANY.Title, COMPANY.ImgMini1 FROM L_COMPANY "
          "LEFT JOIN COMPANY ON L_COMPANY.Id_Company = COMPANY.Id WHERE L_COMPANY.Id_Ref=? ORDER BY "
          "COMPANY.Title"))),
      m_files(job.connection.prepare(QStringLiteral(
          "SELECT Id, FileName, FileType, FileSize, FileIcon FROM CONTRACTFILE WHERE Id_Ref=? ORDER BY Id"))),
      m_images(job.connection.prepare(
          QStringLiteral("SELECT Id, Title, ImgMini FROM CONTRACTIMG WHERE Id_Ref=? ORDER BY Id"))),
      m_events(job.connection.prepare(
          QStringLiteral("SELECT DateEvent, Description FROM EVENT WHERE Id_Ref=? ORDER BY DateEvent"))) {}

QStringList HtmlContractSheet::lines(const db::Dataset& contract) {
    // Cleared first so the result holds only this contract.
    m_lines.clear();
    const qint64 id = contract.integer(QStringLiteral("Id"));
    addHead();
    addRecord(contract);
    addParties(id, true);
    addParties(id, false);
    addFiles(id);
    addImages(id);
    addCustomFields(contract);
    addEvents(id);
    if (m_job.showCopyRight)
        m_lines << FooterLine();
    m_lines << QStringLiteral("</td></tr></table><center></body></html>");
    return m_lines;
}

void HtmlContractSheet::addHead() {
    m_lines << QStringLiteral("<html>") << QStringLiteral("<head>") << CharsetMeta()
            << QStringLiteral("<title>Fiche d'un document</title>")
            << QStringLiteral("<script language=\"javascript\">") + CenterWindowScript() +
                   QStringLiteral("</script>")
            << QStringLiteral("</head>") << QStringLiteral("<body topmargin=\"0\" leftmargin=\"0\"><center>")
            << QStringLiteral("<table border=\"0\" width=\"680\" cellspacing=\"0\" cellpadding=\"0\">")
            << QStringLiteral("<tr>") << QStringLiteral("<td width=\"100%\">");
}

// Writes the fixed blocks of the record: title, number and state; dates, amount, length and alarm;
// code, reference, renewal and support; then category, location and detail.
void HtmlContractSheet::addRecord(const db::Dataset& contract) {
    m_lines << BlankComment(24) << QStringLiteral("<!-- INFORMATIONS GENERALES -->") << BlankComment(24)
            << SheetSectionBar(QStringLiteral("<center><b>INFORMATIONS GENERALES"));

    m_lines << QStringLiteral("<!-- DESIGNATION - N° -->") << TableOpen
            << HeaderCell(QStringLiteral("Désignation"), QStringLiteral("width=\"75%\""), Size)
            << HeaderCell(QStringLiteral("N° du contrat"), QStringLiteral("width=\"20%\""), Size)
            << HeaderCell(QStringLiteral("Statut"), QStringLiteral("width=\"5%\""), Size) << RowBreak
            << DataCell(field(contract, "Title"), QString(), Size)
            << DataCell(field(contract, "NoContract"), QString(), Size)
            << DataCell(field(contract, "State"), CentreAlign, Size) << TableClose;

    m_lines << QStringLiteral(
                   "<!-- DATE(SIGNATURE) - DATE(EFFET) - DATE(ECHEANCE) - MONTANT - DUREE - ALERTE -->")
            << TableOpen;
    for (const char* title : {"Date (signature)", "Date (effet)", "Date (échéance)", "Montant annuel",
                              "Durée (mois)", "Alerte (mois)"})
        m_lines << HeaderCell(QString::fromUtf8(title), QString(), Size);
    // The amount is formatted with the job's currency symbol and escaped, then given a trailing
    // non-breaking space.
    const QString amount =
        HtmlEscape(HtmlAmountText(contract.value(QStringLiteral("AnnualCost")), m_job.currencySymbol)) +
        QStringLiteral("&nbsp;");
    m_lines << RowBreak << DataCell(field(contract, "Date_Sign"), CentreAlign, Size)
            << DataCell(field(contract, "Date_Start"), CentreAlign, Size)
            << DataCell(field(contract, "Date_Term"), CentreAlign, Size)
            << DataCell(amount, CentreAlign, Size) << DataCell(field(contract, "Length"), CentreAlign, Size)
            << DataCell(field(contract, "Alarm"), CentreAlign, Size) << TableClose;

    m_lines << QStringLiteral("<!-- CODE - REFERENCE - RENOUVELLEMENT - SUPPORT -->") << TableOpen;
    for (const char* title : {"Code", "Référence", "Renouvellement", "Support"})
        m_lines << HeaderCell(QString::fromUtf8(title), Width25, Size);
    const bool tacit = contract.boolean(QStringLiteral("TacitRenewal"));
    m_lines << RowBreak << DataCell(field(contract, "Code"), QString(), Size)
            << DataCell(field(contract, "Reference"), QString(), Size)
            << DataCell(tacit ? QStringLiteral("OUI") : QStringLiteral("NON"), CentreAlign, Size)
            << DataCell(field(contract, "Support"), QString(), Size) << TableClose;

    // Each of these three columns gets a full-width header over its value.
    const struct {
        const char* comment;
        const char* title;
        const char* column;
    } blocks[] = {{"<!-- CATEGORIE -->", "Catégorie", "Category"},
                  {"<!-- LOCALISATION -->", "Localisation", "Location"},
                  {"<!-- DETAIL -->", "Détail", "Detail"}};
    for (const auto& block : blocks)
        m_lines << QString::fromUtf8(block.comment) << TableOpen
                << HeaderCell(QString::fromUtf8(block.title), Width100, Size) << RowBreak
                << DataCell(field(contract, block.column), QString(), Size) << TableClose;
    m_lines << Break;
}

void HtmlContractSheet::addSectionTitle(const QString& comment, const QString& bar) {
    // A section starts with a framed HTML comment, then the coloured title bar.
    m_lines << BlankComment(30) << comment << BlankComment(30) << SheetSectionBar(bar);
}

// Called once for people and once for companies. Column 0 is the party Id, 1 its category shown as
// its quality, 2 its name, 3 its stored picture.
void HtmlContractSheet::addParties(qint64 id, bool people) {
    // Prefixes of the stored picture, of the thumbnail and its page, of the full-size copy.
    const QString stored = people ? QStringLiteral("People") : QStringLiteral("Company");
    const QString prefix = people ? QStringLiteral("people") : QStringLiteral("company");
    const QString full = prefix + QStringLiteral("fullsize");
    if (people)
        addSectionTitle(QStringLiteral("<!-- PERSONNES PHYSIQUES          -->"),
                        QStringLiteral("<center><b>CONTRACTANTS (PERSONNES PHYSIQUES)"));
    else
        addSectionTitle(QStringLiteral("<!-- PERSONNES MORALES            -->"),
                        QStringLiteral("<center><b>CONTRACTANTS (PERSONNES MORALES)"));
    // The statement is reset before binding to clear any earlier run, and again after the loop.
    db::SqliteStatement& rows = people ? m_people : m_companies;
    rows.reset();
    rows.bindInt(1, id);
    bool any = false;
    while (rows.step()) {
        any = true;
        const qint64 party = rows.intValue(0);
        const QString number = QString::number(party);
        const QString name = rows.textValue(2);
        // Its answer decides whether a page for the full-size picture can be linked. The thumbnail
        // prefix plus Id plus .jpg is referenced either way.
        const bool linked =
            ExportPartyPicture(m_job, rows.value(3).toByteArray(), party, stored, prefix, full, name);
        m_lines << QStringLiteral(
                       "<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>")
                << QStringLiteral("<td width=\"1%\" valign=\"top\">");
        // The link wraps only the thumbnail and is opened and closed under the same test.
        if (linked)
            m_lines << PopupLink(prefix + number + QStringLiteral(".htm"), 600, 500);
        m_lines << QStringLiteral("<img border=\"1\" src=\"") + prefix + number +
                       QStringLiteral(".jpg\" width=\"38\" height=\"38\" hspace=\"0\" vspace=\"0\">");
        if (linked)
            m_lines << QStringLiteral("</a>");
        m_lines << QStringLiteral("</td>") << QStringLiteral("<td width=\"99%\" valign=\"top\">") << TableOpen
                << HeaderCell(QStringLiteral("Nom"), Width50, Size)
                << HeaderCell(QStringLiteral("Qualité"), Width50, Size) << RowBreak
                << DataCell(HtmlEscape(name), QString(), Size)
                << DataCell(HtmlValue(rows, 1), QString(), Size) << TableClose
                << QStringLiteral("</td></tr></table>");
    }
    rows.reset();
    // When no row came back, a short notice stands in for the list.
    if (!any)
        m_lines << (people ? QStringLiteral("<center><font face=\"Arial\" size=\"2\">PAS DE PERSONNES "
                                            "PHYSIQUES</center>")
                           : QStringLiteral("<center><font face=\"Arial\" size=\"2\">PAS DE PERSONNES "
                                            "MORALES</center>"));
    m_lines << Break;
}

// Lists the contract's files, one row each, with an icon, the name, the type and the size.
void HtmlContractSheet::addFiles(qint64 id) {
    addSectionTitle(QStringLiteral("<!-- FICHIERS                     -->"),
                    QStringLiteral("<center><b>FICHIER(S)"));
    m_files.reset();
    m_files.bindInt(1, id);
    bool any = false;
    while (m_files.step()) {
        // The header row is written only when the first file arrives, so a contract without files
        // gets no empty table.
        if (!any)
            m_lines << TableOpen << QStringLiteral("<td width=\"1%\"></td>")
                    << HeaderCell(QStringLiteral("Nom"), Width50, Size)
                    << HeaderCell(QStringLiteral("Type"), QStringLiteral("width=\"35%\""), Size)
                    << HeaderCell(QStringLiteral("Taille"), QStringLiteral("width=\"15%\""), Size)
                    << QStringLiteral("</tr>");
        any = true;
        // The icon file is named from the file's row Id; Id 12 gives FileIcon12.jpg.
        const QString icon = QStringLiteral("FileIcon") + QString::number(m_files.intValue(0)) + ".jpg";
        exportFileIcon(m_job, m_files.value(4).toByteArray(), icon);
        m_lines << QStringLiteral("<tr>")
                << QStringLiteral("<td><img border=\"0\" src=\"") + icon +
                       QStringLiteral("\" width=\"16\" height=\"16\"></td>")
                << DataCell(HtmlValue(m_files, 1), QString(), Size)
                << DataCell(HtmlValue(m_files, 2), QString(), Size)
                << DataCell(HtmlValue(m_files, 3), QString(), Size) << QStringLiteral("</tr>");
    }
    m_files.reset();
    // The table is closed only if it was opened.
    if (any)
        m_lines << QStringLiteral("</table>");
    else
        m_lines << QStringLiteral("<center><font face=\"Arial\" size=\"1\" color=\"#000000\"><b>Pas de "
                                  "fichier(s) pour ce document<center>");
    m_lines << Break;
}

// Shows image thumbnails four to a row. filled gathers up to four and is emptied into a row each
// time it is full; the rest goes out after the loop. Six images give one full row and one row of
// two plus two empty slots.
void HtmlContractSheet::addImages(qint64 id) {
    addSectionTitle(QStringLiteral("<!-- IMAGES                       -->"),
                    QStringLiteral("<center><b>IMAGE(S)"));
    m_images.reset();
    m_images.bindInt(1, id);
    QList<std::pair<qint64, QString>> filled;
    bool any = false;
    while (m_images.step()) {
        any = true;
        const qint64 image = m_images.intValue(0);
        const QString title = m_images.textValue(1);
        // Every page has a stored picture; one that went missing still shows its thumbnail in the gallery.
        ExportPartyPicture(m_job, m_images.value(2).toByteArray(), image, QStringLiteral("doc"),
                           QStringLiteral("doc"), QStringLiteral("docfullsize"), title);
        filled.append({image, title});
        // A full group of four becomes one row.
        if (filled.size() == 4) {
            addImageRow(filled);
            filled.clear();
        }
    }
    m_images.reset();
    // Flushes the last, partial group.
    if (!filled.isEmpty())
        addImageRow(filled);
    if (!any)
        m_lines << QStringLiteral(
            "<center><font face=\"Arial\" size=\"1\" color=\"#000000\"><b>Pas d'image(s) "
            "pour ce document<center>");
    m_lines << Break;
}

void HtmlContractSheet::addImageRow(const QList<std::pair<qint64, QString>>& filled) {
    m_lines << QStringLiteral("<table border=\"0\" width=\"100%\">") << QStringLiteral("<tr>");
    // Slots past the gathered images stay as empty cells, so each row keeps four columns of 25%.
    for (int slot = 0; slot < 4; ++slot) {
        if (slot >= filled.size()) {
            m_lines << QStringLiteral("<td width=\"25%\" align=\"center\"></td>");
            continue;
        }
        const QString number = QString::number(filled[slot].first);
        m_lines << QStringLiteral("<td width=\"25%\" align=\"center\">");
        // The page link is added only when the job records a true entry for doc plus the image Id;
        // a missing key reads as false.
        const bool linked = m_job.exportedPictures.value(QStringLiteral("doc") + number);
        if (linked)
            m_lines << PopupLink(QStringLiteral("doc") + number + QStringLiteral(".htm"), 600, 500);
        m_lines << QStringLiteral("<img border=\"1\" src=\"doc") + number +
                       QStringLiteral(".jpg\" width=\"90\" height=\"90\" hspace=\"3\" vspace=\"3\">");
        if (linked)
            m_lines << QStringLiteral("</a>");
        m_lines << QStringLiteral("</td>");
    }
    m_lines << RowBreak;
    // Caption row under the thumbnails; empty slots get empty captions, keeping the columns
    // aligned.
    for (int slot = 0; slot < 4; ++slot)
        m_lines << QStringLiteral("<td width=\"25%\" align=\"center\"><font face=\"Arial\" size=\"1\">") +
                       (slot < filled.size() ? HtmlEscape(filled[slot].second) : QString()) +
                       QStringLiteral("</font></td>");
    m_lines << TableClose;
}

// Shows the custom fields two per row: a row with two labels, then a row with the two values.
// Labels come from the contract's dossier, and QList::value gives "" for a missing one.
void HtmlContractSheet::addCustomFields(const db::Dataset& contract) {
    addSectionTitle(QStringLiteral("<!-- INFORMATIONS PERSONNALISEES  -->"),
                    QStringLiteral("<center><b>INFORMATIONS PERSONNALISEES"));
    const QStringList& labels =
        customLabels(m_job, static_cast<int>(contract.integer(QStringLiteral("Id_File"))));
    // The 14 spaces only indent the generated markup.
    const QString pairBreak = QString(14, QLatin1Char(' ')) + RowBreak;
    m_lines << TableOpen;
    // For first = 1 the rows show labels 0 and 1 over fields Misc01 and Misc02; the number is
    // padded to two digits.
    for (int first = 1; first <= contracts::ContractLabelCount; first += 2) {
        m_lines << HeaderCell(HtmlEscape(labels.value(first - 1)), Width50, Size)
                << HeaderCell(HtmlEscape(labels.value(first)), Width50, Size) << pairBreak;
        for (int number : {first, first + 1})
            m_lines << DataCell(
                HtmlEscape(contract.text(QStringLiteral("Misc%1").arg(number, 2, 10, QLatin1Char('0')))),
                QString(), Size);
        // No break after the last pair, so TableClose ends the final row.
        if (first + 1 < contracts::ContractLabelCount)
            m_lines << pairBreak;
    }
    m_lines << TableClose << Break;
}

// Lists the events by date, in the same way as the files: the header on the first row, and a
// notice when there is none.
void HtmlContractSheet::addEvents(qint64 id) {
    addSectionTitle(QStringLiteral("<!-- EVENEMENTS                   -->"),
                    QStringLiteral("<center><b>EVENEMENT(S)"));
    m_events.reset();
    m_events.bindInt(1, id);
    bool any = false;
    while (m_events.step()) {
        if (!any)
            m_lines << TableOpen << HeaderCell(QStringLiteral("Date"), QStringLiteral("width=\"1%\""), Size)
                    << HeaderCell(QStringLiteral("Description"), Width100, Size) << QStringLiteral("</tr>");
        any = true;
        m_lines << QStringLiteral("<tr>") << DataCell(HtmlValue(m_events, 0), QString(), Size)
                << DataCell(HtmlValue(m_events, 1), QString(), Size) << QStringLiteral("</tr>");
    }
    m_events.reset();
    if (any)
        m_lines << QStringLiteral("</table>");
    else
        m_lines << QStringLiteral("<center><font face=\"Arial\" size=\"1\" color=\"#000000\"><b>Pas "
                                  "d'événement(s) pour ce document<center>");
    m_lines << Break;
}

void WriteContractSheet(HtmlJob& job, qint64 contractId) {
    // Reuses the search query with the WHERE line narrowed to the one contract.
    db::Dataset contract(job.connection, QStringLiteral("HtmlSheet"), search::SearchQueryLines());
    contract.replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE Contract.Id=%1").arg(contractId));
    contract.open();
    // A missing contract throws before the folder is prepared or emptied.
    if (contract.eof())
        throw base::AppError(QStringLiteral("Le contrat n° %1 n'existe pas.").arg(contractId));
    PrepareHtmlFolder(job);
    EmptyHtmlFolder(job);
    HtmlContractSheet sheet(job);
    // A single published sheet is written as index.htm rather than under its contract name.
    WriteHtmlPage(job, QStringLiteral("index.htm"), sheet.lines(contract));
}

} // namespace publish
