#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

class QFont;
class QPainter;
class QPagedPaintDevice;
class QPaintDevice;

namespace publish {

// One thing placed on a prepared page, its values filled in. Geometry in points (1/72 inch) from the
// page's top-left corner.
struct ReportItem {
    enum class Kind { Text, Picture, Line, Rectangle };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    double fontSize = 10;
    bool bold = false;
    bool italic = false;
    int flags = 0; // Qt::AlignmentFlag | Qt::TextWordWrap
    bool frame = false;
    QImage image;
    double penWidth = 1;
    QColor color = Qt::black;
    QColor fill;
};

struct ReportPage {
    std::vector<ReportItem> items;
};

// A report laid out into pages: what the preview shows, the printer prints and the PDF holds.
class ReportDocument {
  public:
    QString title;
    QSizeF pageSize; // points
    QSizeF pageSizeMillimetres;
    std::vector<ReportPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // All the text of a page, item by item, one per line (what a reader of the page sees).
    QString pageText(int index) const;

    // Draws a page on a painter whose coordinates are points.
    void renderPage(QPainter& painter, int index) const;
    // The page as a picture of scale pixels per point, white behind.
    QImage pageImage(int index, double scale) const;

    // Pages "from" to "to" (numbered from 1, clamped to the document), each printed copies times, on a
    // printer or PDF writer that is not yet painted on. Throws AppError when the device cannot be painted.
    void paint(QPagedPaintDevice& device, int from, int to, int copies = 1) const;
    // The whole document as a PDF file, replaced when it exists; throws AppError.
    void writePdf(const QString& path) const;
};

// Several documents in one print job, each page in its own document's page size, each document's pages
// copies times. Throws AppError when the device cannot be painted.
void PaintDocuments(QPagedPaintDevice& device, const std::vector<const ReportDocument*>& documents,
                    int copies);

// The font of a text item for a painter drawing in points on the given device.
QFont ReportItemFont(const ReportItem& item, const QPaintDevice* device);

} // namespace publish
