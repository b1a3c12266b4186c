/*
 * Builds the markup strings the published pages are made of. These are escaping for Windows-1252
 * pages, the charset line, the pop-up script and its links, section bars, table cells, amount
 * text, the footer and blank comments. Each function returns a fresh string and keeps no state
 * between calls. The only shared value is the Quote constant.
 */
#include "publish/HtmlMarkup.h"

#include "base/Globals.h"
#include "base/Win1252.h"
#include "contracts/RecordEditing.h"

namespace publish {

namespace {

const QString Quote = QStringLiteral("\"");

} // namespace

QString HtmlEscape(const QString& text) {
    QString escaped = text.toHtmlEscaped();
    // The pages are written in Windows-1252: a character it lacks goes as a reference, not as "?".
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const char16_t u = escaped[i].unicode();
        // Characters below 0x100 are left alone, because WriteHtmlPage writes them as single
        // bytes. Above that, only characters Windows-1252 lacks, which its table turns into "?",
        // become references. A literal "?" is below 0x100, so it never enters this path.
        if (u < 0x100 || base::win1252::encode(QString(escaped[i])) != "?")
            continue;
        uint code = u;
        qsizetype length = 1;
        // A surrogate pair becomes one reference for the whole code point. For example, U+1F600,
        // stored as two units, is replaced by "&#128512;".
        if (escaped[i].isHighSurrogate() && i + 1 < escaped.size() && escaped[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(escaped[i], escaped[i + 1]);
            length = 2;
        }
        const QString reference = QStringLiteral("&#%1;").arg(code);
        escaped.replace(i, length, reference);
        // Moves i to the last character of the reference, so the loop's ++i resumes after it and
        // the digits are never scanned again. For example, "Ω" (U+03A9) becomes "&#937;", and i
        // moves forward by 5.
        i += reference.size() - 1;
    }
    return escaped;
}

QString CharsetMeta() {
    return QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
}

QString CenterWindowScript() {
    return QStringLiteral(
        "function centerwindow(page,largeur,hauteur,options){var top=(screen.height-hauteur)/2;var "
        "left=(screen.width-largeur)/"
        "2;window.open(page,\"\",\"top=\"+top+\",left=\"+left+\",width=\"+largeur+\","
        "height=\"+hauteur+\",\"+options);}");
}

QString SectionBar(const QString& text, const QString& background, const QString& foreground,
                   const QString& width, const QString& fontSize, const QString& borderColor,
                   const QString& border, const QString& tableAttributes) {
    // text, width and tableAttributes are inserted as given, as markup. Quote closes the
    // bordercolor value, so width follows as an attribute of its own, such as width="100%".
    return QStringLiteral("<table ") + tableAttributes + QStringLiteral(" border=\"") + border +
           QStringLiteral("\" bordercolor=\"") + borderColor + Quote + width + QStringLiteral("><tr><td ") +
           width + QStringLiteral(" bgcolor=\"") + background +
           QStringLiteral("\"><font face=\"Arial\" size=\"") + fontSize + QStringLiteral("\" color=\"") +
           foreground + Quote + QStringLiteral("><b>") + text +
           QStringLiteral("</b></font></td></tr></table>");
}

QString SheetSectionBar(const QString& text) {
    return SectionBar(text, QStringLiteral("#0099FF"), QStringLiteral("#FFFFFF"),
                      QStringLiteral("width=\"100%\""), QStringLiteral("2"), QStringLiteral("#000000"),
                      QStringLiteral("0"), QString());
}

QString HeaderCell(const QString& text, const QString& attributes, const QString& fontSize) {
    return QStringLiteral("<td bgcolor=\"#DDDDDD\" ") + attributes +
           QStringLiteral("><font face=\"Arial\" size=\"") + fontSize +
           QStringLiteral("\" color=\"#000000\"><b>") + text + QStringLiteral("</b></font></td>");
}

QString DataCell(const QString& value, const QString& align, const QString& fontSize) {
    // An empty value becomes &nbsp;, and a lone "<br>" gets one in front of it, so the cell never
    // holds only invisible content.
    QString shown = value;
    if (shown.isEmpty())
        shown = QStringLiteral("&nbsp;");
    else if (shown == QLatin1String("<br>"))
        shown = QStringLiteral("&nbsp;<br>");
    return QStringLiteral("<td ") + align +
           QStringLiteral(" bgcolor=\"#F4F4F4\" valign=\"top\"><font face=\"Arial\" size=\"") + fontSize +
           QStringLiteral("\" color=\"#000000\">") + shown + QStringLiteral("</font></td>");
}

QString PopupLink(const QString& page, int width, int height) {
    // The page name sits inside a double-quoted href, so the script's own string quotes are
    // written as &quot;. The anchor is left open: the caller adds the content and "</a>". The page
    // must also include CenterWindowScript, which defines centerwindow.
    return QStringLiteral("<a href=\"javascript:centerwindow(&quot;") + page + QStringLiteral("&quot;,") +
           QString::number(width) + QLatin1Char(',') + QString::number(height) +
           QStringLiteral(",&quot;toolbar=no,location=no,directories=no,status=no,menubar=no,scrollbars=yes,"
                          "resizable=yes&quot;)\">");
}

QString HtmlAmountText(const QVariant& stored, const QString& currencySymbol) {
    double amount = 0;
    // Values stored as numbers are used directly. Text is trimmed and its first comma becomes the
    // decimal point, so "12,50" gives 12.5. Text that still does not parse, such as "abc", gives
    // 0, and NULL also gives 0.
    if (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::LongLong ||
        stored.typeId() == QMetaType::Int) {
        amount = stored.toDouble();
    } else if (!stored.isNull()) {
        QString text = stored.toString().trimmed();
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma >= 0)
            text[comma] = QLatin1Char('.');
        bool number = false;
        amount = text.toDouble(&number);
        if (!number)
            amount = 0;
    }
    // The number text always uses a point as decimal separator whatever the locale, followed by
    // one space and the job's currency symbol.
    return contracts::AmountNumberText(amount, QLatin1Char('.')) + QLatin1Char(' ') + currencySymbol;
}

QString FooterLine() {
    // The same maker's line as the printed reports, its address a link.
    return QStringLiteral("<center><font face=\"Arial\" size=\"1\" color=\"#808080\">") +
           HtmlEscape(base::ProductName) + QStringLiteral(" - <a href=\"") + base::WebAddress +
           QStringLiteral("\" target=\"_blank\">") + base::WebAddress +
           QStringLiteral("</a></font></center>");
}

QString BlankComment(int spaces) {
    // For example, BlankComment(3) gives "<!--   -->".
    return QStringLiteral("<!--") + QString(spaces, QLatin1Char(' ')) + QStringLiteral("-->");
}

} // namespace publish
