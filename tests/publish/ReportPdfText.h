#pragma once

#include <QByteArray>
#include <QStringList>

// Reads back the pages of a PDF file written by Qt: the text of each page, glyphs turned back into
// characters through the fonts' ToUnicode maps, one line per text block.
namespace pdftext {

QStringList pageTexts(const QByteArray& pdf);

} // namespace pdftext
