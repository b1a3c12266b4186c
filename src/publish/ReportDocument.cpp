/*
 * Turns a prepared ReportDocument into output: pages drawn on any painter working in points, page
 * pictures, print jobs and PDF files. renderPage draws each item of a page through drawItem, and
 * pageImage and PaintDocuments first scale the painter so that one unit is a point. ReportItemFont
 * sizes fonts against that scale. paint narrows a document to a page range and prints it through
 * PaintDocuments, and writePdf goes through paint.
 */
#include "publish/ReportDocument.h"

#include "base/AppError.h"

#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QStringList>
#include <algorithm>

namespace publish {

namespace {

// The metric twin of the Arial the reports were drawn for.
const QString ReportFontFamily = QStringLiteral("Liberation Sans");

void drawItem(QPainter& painter, const ReportItem& item) {
    switch (item.kind) {
    case ReportItem::Kind::Text:
        if (item.frame) {
            // A framed text gets a thin black outline, drawn before the text so that the text
            // stays on top.
            painter.setPen(QPen(Qt::black, 0.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
        }
        painter.setFont(ReportItemFont(item, painter.device()));
        painter.setPen(item.color);
        painter.drawText(item.rect, item.flags, item.text);
        break;
    case ReportItem::Kind::Picture:
        if (!item.image.isNull())
            painter.drawImage(item.rect, item.image);
        break;
    case ReportItem::Kind::Line:
        painter.setPen(QPen(item.color, item.penWidth));
        // A line runs from the rectangle's top-left to its bottom-right corner, so a horizontal
        // line has a rectangle of zero height.
        painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        break;
    case ReportItem::Kind::Rectangle:
        // A pen width of zero leaves the rectangle without an outline, and an invalid fill leaves
        // it hollow.
        painter.setPen(item.penWidth > 0 ? QPen(item.color, item.penWidth) : QPen(Qt::NoPen));
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(item.rect);
        break;
    }
}

QPageLayout layoutOf(const QSizeF& millimetres) {
    // QPageSize takes the portrait size, so a page wider than it is tall is given transposed with
    // a landscape orientation: 297 × 210 mm becomes 210 × 297 mm, landscape. The margins are zero
    // because the items' positions already include the report's margins.
    const bool landscape = millimetres.width() > millimetres.height();
    const QSizeF portrait = landscape ? millimetres.transposed() : millimetres;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

QFont ReportItemFont(const ReportItem& item, const QPaintDevice* device) {
    QFont font(ReportFontFamily);
    // A missing device, or one that reports no dpi, counts as 72 dpi. On a 300 dpi printer a
    // 10-point text is set to 2.4 points, and the painter's scale of 300/72 brings it back to 10
    // points on paper.
    const int dpi = device ? device->logicalDpiY() : 72;
    // The painter's scale already turns points into device pixels: the font is sized for a 72 dpi device.
    font.setPointSizeF(item.fontSize * 72.0 / (dpi > 0 ? dpi : 72));
    font.setBold(item.bold);
    font.setItalic(item.italic);
    return font;
}

QString ReportDocument::pageText(int index) const {
    QStringList lines;
    // An index outside the pages gives an empty string.
    if (index < 0 || index >= pageCount())
        return {};
    for (const ReportItem& item : pages[index].items)
        if (item.kind == ReportItem::Kind::Text && !item.text.isEmpty())
            lines << item.text;
    return lines.join(QLatin1Char('\n'));
}

void ReportDocument::renderPage(QPainter& painter, int index) const {
    if (index < 0 || index >= pageCount())
        return;
    // save() and restore() leave the caller's painter as it was, render hints included.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const ReportItem& item : pages[index].items)
        drawItem(painter, item);
    painter.restore();
}

QImage ReportDocument::pageImage(int index, double scale) const {
    // The size is rounded from points times scale: an A4 page of about 595 × 842 points at scale 2
    // gives 1191 × 1684 pixels.
    QImage image((pageSize * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // The picture holds one pixel per point at scale 1, whatever the screen.
    image.setDotsPerMeterX(qRound(72 / 0.0254 * scale));
    image.setDotsPerMeterY(qRound(72 / 0.0254 * scale));
    QPainter painter(&image);
    painter.scale(scale, scale);
    // A page index outside the document leaves the picture white.
    renderPage(painter, index);
    return image;
}

void ReportDocument::paint(QPagedPaintDevice& device, int from, int to, int copies) const {
    // From 0 to 99 on a three-page document prints pages 1 to 3. An empty range, or fewer than one
    // copy, paints nothing and never begins the device.
    from = std::max(from, 1);
    to = std::min(to, pageCount());
    if (from > to || copies < 1)
        return;
    // The range is a copy with the same title and page sizes, so PaintDocuments handles it as a
    // document of its own.
    ReportDocument range;
    range.title = title;
    range.pageSize = pageSize;
    range.pageSizeMillimetres = pageSizeMillimetres;
    range.pages.assign(pages.begin() + (from - 1), pages.begin() + to);
    PaintDocuments(device, {&range}, copies);
}

void PaintDocuments(QPagedPaintDevice& device, const std::vector<const ReportDocument*>& documents,
                    int copies) {
    if (documents.empty() || copies < 1)
        return;
    // The first page's layout has to be set before begin(), which opens that page.
    device.setPageLayout(layoutOf(documents.front()->pageSizeMillimetres));
    QPainter painter;
    if (!painter.begin(&device))
        throw base::AppError(QStringLiteral("L'impression de l'état « %1 » n'a pas pu commencer.")
                                 .arg(documents.front()->title));
    bool first = true;
    // Copies are printed page by page, uncollated: with two copies the job runs 1, 1, 2, 2 and so
    // on. A document with no page adds nothing.
    for (const ReportDocument* document : documents)
        for (int page = 0; page < document->pageCount(); ++page)
            for (int copy = 0; copy < copies; ++copy) {
                // Only the pages after the first open with newPage(), so no blank page comes
                // first.
                if (!first) {
                    // A new page size takes effect on the page begun next.
                    device.setPageLayout(layoutOf(document->pageSizeMillimetres));
                    device.newPage();
                }
                first = false;
                // The transform is rebuilt on each page from the device's dpi, so one unit is a
                // point on every page: the scale is 600/72 on a 600 dpi printer.
                painter.resetTransform();
                const double scale = device.logicalDpiX() / 72.0;
                painter.scale(scale, scale);
                document->renderPage(painter, page);
            }
    painter.end();
}

void ReportDocument::writePdf(const QString& path) const {
    // An empty document is refused before the file is touched.
    if (pages.empty())
        throw base::AppError(QStringLiteral("L'état « %1 » n'a aucune page à écrire.").arg(title));
    {
        // Opening the path for writing first reports an unwritable path with its reason. This
        // creates or empties the file, and the probe is closed at the end of the block, before the
        // writer opens the same path.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw base::AppError(QStringLiteral("Le fichier « %1 » ne peut pas être écrit : %2.")
                                     .arg(path, probe.errorString()));
    }
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("contrats"));
    // All pages, one copy each; errors come from PaintDocuments.
    paint(writer, 1, pageCount());
}

} // namespace publish
