#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The fixed pieces of markup the published pages are made of. Each piece yields one line; values read from
// the database go through HtmlEscape before they reach a piece, so that a "<" or "&" in a title never
// breaks the page.
namespace publish {

// "&", "<", ">" and the double quote written as entities (the text then fits a value and an attribute).
QString HtmlEscape(const QString& text);

// The pages are written in Windows-1252: this line tells the browser so.
QString CharsetMeta();

// The script that opens a page in a centred pop-up window (the pages' PopupLink calls it).
QString CenterWindowScript();

QString SectionBar(const QString& text, const QString& background, const QString& foreground,
                   const QString& width, const QString& fontSize, const QString& borderColor,
                   const QString& border, const QString& tableAttributes);
// The bar of the contract sheet's sections: light blue, white bold text.
QString SheetSectionBar(const QString& text);

QString HeaderCell(const QString& text, const QString& attributes, const QString& fontSize);
// value is markup (escape database values first); an empty value is written "&nbsp;".
QString DataCell(const QString& value, const QString& align, const QString& fontSize);
inline const QString CentreAlign = QStringLiteral("align=\"center\"");

QString PopupLink(const QString& page, int width, int height);

// The annual cost as the pages show it: two decimals with a point, a space and the currency symbol.
// stored is the database value (a number, or a text whose first "," is the decimal point).
QString HtmlAmountText(const QVariant& stored, const QString& currencySymbol);

// The maker's line that ends every page while "ShowCopyRight" is on.
QString FooterLine();

// "<!--" + that many spaces + "-->".
QString BlankComment(int spaces);

} // namespace publish
