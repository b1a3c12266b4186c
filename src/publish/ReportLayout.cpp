/*
 * Lays a report template's bands out into a ReportDocument. run() walks the body bands in template
 * order: a master band is placed once for each row of its dataset, each time followed by the
 * detail bands right after it, and other body bands are placed once. placeBand starts a new page
 * when a band does not fit above the page footers or when the band before it asked for a break.
 * startPage places the page headers, and finishPage pins the footers just above the bottom margin.
 * Each object becomes an item whose [expressions] are replaced by field values or variables, and
 * the page count is written in once the last page is done.
 */
#include "publish/ReportLayout.h"

#include "base/AppError.h"
#include "base/Clock.h"
#include "base/DateText.h"
#include "contracts/RecordEditing.h"
#include "db/Dataset.h"
#include "publish/Report.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>

namespace publish {

namespace {

// A field as the report prints it: amounts as the screen shows them ("1250,50"; the template places the
// currency symbol), everything else as its text.
QString fieldText(const db::Dataset& rows, const QString& field) {
    // AnnualCost is matched in any letter case, and a null amount prints as nothing.
    if (field.compare(QLatin1String("AnnualCost"), Qt::CaseInsensitive) == 0) {
        const QVariant amount = rows.value(field);
        return amount.isNull() ? QString() : contracts::AmountNumberText(amount.toDouble());
    }
    return rows.text(field);
}

// About 2.835 points per millimetre, so a 10 mm band is 28.35 points tall.
constexpr double PointsPerMillimetre = 72.0 / 25.4;

// Stands for the page count until the last page is known.
const QString PagesMark = QStringLiteral("\uE000PAGES\uE000");

bool isBodyBand(ReportBand::Type type) {
    // Everything except page headers and footers flows in the body, masters and details included.
    return type != ReportBand::Type::PageHeader && type != ReportBand::Type::PageFooter;
}

bool isDetail(ReportBand::Type type) {
    return type == ReportBand::Type::DetailHeader || type == ReportBand::Type::DetailData;
}

QRectF toPoints(const QRectF& millimetres) {
    // Both the corner and the size are scaled, because all template geometry is in millimetres.
    return QRectF(millimetres.topLeft() * PointsPerMillimetre, millimetres.size() * PointsPerMillimetre);
}

// Text heights are measured on a device of 72 dots per inch, where a pixel is a point.
double textHeight(const ReportItem& item) {
    // The 1 × 1 picture is made once. At 72 dots per inch (2835 dots per metre) ReportItemFont
    // keeps the font at its written size, so the measured height is in points.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(72 / 0.0254));
        image.setDotsPerMeterY(qRound(72 / 0.0254));
        return image;
    }();
    const QFontMetricsF metrics(ReportItemFont(item, &device), &device);
    // The width is fixed to the item's and the height is left practically unbounded, so with word
    // wrap in the flags the height grows with the number of wrapped lines.
    return metrics.boundingRect(QRectF(0, 0, item.rect.width(), 1e6), item.flags, item.text).height();
}

QImage fitted(const QImage& picture, const QRectF& box, QRectF* placed) {
    if (picture.isNull() || box.isEmpty()) {
        *placed = box;
        return picture;
    }
    // The picture is fitted inside the box with its proportions kept, and centred: a 200 × 100
    // picture in a 100 × 100 box takes scale 0.5, covers 100 × 50 and starts 25 points down.
    const double scale = std::min(box.width() / picture.width(), box.height() / picture.height());
    const QSizeF size(picture.width() * scale, picture.height() * scale);
    *placed = QRectF(box.left() + (box.width() - size.width()) / 2,
                     box.top() + (box.height() - size.height()) / 2, size.width(), size.height());
    // The picture itself is returned unscaled; drawImage stretches it to the placed rectangle.
    return picture;
}

} // namespace

ReportLayout::ReportLayout(const Report& report) : m_report(report), m_layout(report.layout()) {}

ReportDocument ReportLayout::run() {
    const ReportPageSetup& page = m_layout.page;
    m_document.title = m_report.title();
    m_document.pageSizeMillimetres = QSizeF(page.width, page.height);
    m_document.pageSize = m_document.pageSizeMillimetres * PointsPerMillimetre;
    m_top = page.topMargin * PointsPerMillimetre;
    m_left = page.leftMargin * PointsPerMillimetre;
    double footers = 0;
    for (const ReportBand& band : m_layout.bands)
        if (band.type == ReportBand::Type::PageFooter)
            footers += band.height * PointsPerMillimetre;
    // m_limit is the bottom of the body area. For an A4 page of 297 mm with a 10 mm bottom margin
    // and one 15 mm footer, it is (297 − 10) × 2.835 − 42.5 ≈ 771 points.
    m_limit = (page.height - page.bottomMargin) * PointsPerMillimetre - footers;

    // The first page is opened before any band, so even a report with no rows gets its page
    // headers.
    startPage();
    const auto& bands = m_layout.bands;
    for (size_t i = 0; i < bands.size(); ++i) {
        const ReportBand& band = bands[i];
        if (!isBodyBand(band.type))
            continue;
        if (band.type == ReportBand::Type::MasterData) {
            std::vector<const ReportBand*> details;
            // The detail bands right after a master join its group, and the outer loop skips them.
            while (i + 1 < bands.size() && isDetail(bands[i + 1].type))
                details.push_back(&bands[++i]);
            // An unbound name throws here. A closed dataset places no row, and its detail group is
            // skipped with it.
            db::Dataset* rows = boundDataset(band);
            if (rows && rows->isOpen())
                for (rows->first(); !rows->eof(); rows->next()) {
                    // The master row is kept so that details, and page headers or footers placed
                    // meanwhile, can show its fields.
                    m_master = rows;
                    placeBand(band, rows);
                    placeDetails(details);
                }
            // Cleared so that later bands do not fall back to the last master row.
            m_master = nullptr;
            continue;
        }
        if (isDetail(band.type)) {
            // Detail bands with no master before them are placed once as a group, each band
            // walking its own rows.
            std::vector<const ReportBand*> details{&band};
            while (i + 1 < bands.size() && isDetail(bands[i + 1].type))
                details.push_back(&bands[++i]);
            placeDetails(details);
            continue;
        }
        // Any other body band is placed once, with no dataset of its own.
        placeBand(band, nullptr);
    }
    // The last page gets its footers, and only after that is the page count final.
    finishPage();

    const QString count = QString::number(m_document.pageCount());
    for (ReportPage& done : m_document.pages)
        for (ReportItem& item : done.items)
            item.text.replace(PagesMark, count);
    return std::move(m_document);
}

void ReportLayout::placeDetails(const std::vector<const ReportBand*>& details) {
    for (const ReportBand* band : details) {
        db::Dataset* rows = boundDataset(*band);
        // A dataset that is closed or empty places neither its header nor its rows.
        const bool hasRows = rows && rows->isOpen() && rows->recordCount() > 0;
        if (band->type == ReportBand::Type::DetailHeader) {
            if (hasRows) {
                // The header is placed with the first row current, so its fields show that row.
                rows->first();
                placeBand(*band, rows);
            }
            continue;
        }
        if (!hasRows)
            continue;
        // A band on the master's own dataset continues the master row instead of walking the rows again.
        if (rows == m_master)
            placeBand(*band, rows);
        else
            placeRows(*band);
    }
}

void ReportLayout::placeRows(const ReportBand& band) {
    db::Dataset* rows = boundDataset(band);
    // Only reached from placeDetails once the dataset is known to be bound and to have rows; each
    // call walks again from the first row.
    for (rows->first(); !rows->eof(); rows->next())
        placeBand(band, rows);
}

db::Dataset* ReportLayout::boundDataset(const ReportBand& band) const {
    db::Dataset* rows = m_report.dataset(band.dataset);
    if (!rows)
        throw base::AppError(QStringLiteral("Le modèle d'état « %1 » demande le jeu de données « %2 », que "
                                            "ce rapport ne fournit pas.")
                                 .arg(m_layout.name, band.dataset));
    return rows;
}

void ReportLayout::placeBand(const ReportBand& band, db::Dataset* rows) {
    std::vector<double> textHeights;
    // Items are built once here to measure and again in emitBand, so text such as [PAGE] shows the
    // page reached after a break.
    const double height = bandHeight(band, rows, textHeights);
    // The first body band of a page is placed even when it is too tall, so an oversized band
    // cannot break page after page; bandHeight also caps its height.
    if (m_breakPending || (m_pageHasBody && m_y + height > m_limit)) {
        finishPage();
        startPage();
    }
    emitBand(band, rows, m_y, height, textHeights);
    m_y += height;
    m_pageHasBody = true;
    // A requested break waits for the next band, so a break after the last band leaves no empty
    // page.
    m_breakPending = band.newPageAfter;
}

void ReportLayout::startPage() {
    m_document.pages.emplace_back();
    m_pageOpen = true;
    m_pageHasBody = false;
    m_breakPending = false;
    // The body starts at the top margin. Page headers are stacked from there in template order,
    // stretched like any band and filled from the current master row.
    m_y = m_top;
    for (const ReportBand& band : m_layout.bands)
        if (band.type == ReportBand::Type::PageHeader) {
            std::vector<double> textHeights;
            const double height = bandHeight(band, m_master, textHeights);
            emitBand(band, m_master, m_y, height, textHeights);
            m_y += height;
        }
}

void ReportLayout::finishPage() {
    // Keeps the footers from being placed twice on the same page.
    if (!m_pageOpen)
        return;
    // Footers start at m_limit and stack downward at their design heights, unstretched. Since
    // m_limit left room for all of them, they end at the bottom margin.
    double y = m_limit;
    for (const ReportBand& band : m_layout.bands)
        if (band.type == ReportBand::Type::PageFooter) {
            const double height = band.height * PointsPerMillimetre;
            emitBand(band, m_master, y, height, {});
            y += height;
        }
    m_pageOpen = false;
}

double ReportLayout::bandHeight(const ReportBand& band, db::Dataset* rows,
                                std::vector<double>& textHeights) const {
    // The band starts at its design height, and only visible stretching text objects can make it
    // taller.
    double height = band.height * PointsPerMillimetre;
    textHeights.assign(band.objects.size(), 0);
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const ReportObject& object = band.objects[i];
        if (!object.visible || !object.stretch || object.kind != ReportObject::Kind::Text)
            continue;
        const ReportItem item = itemOf(object, rows);
        // An object keeps at least its design height, and the band grows to hold its bottom: a
        // 28.35-point band whose object at 5 points measures 40 points becomes 45 points.
        textHeights[i] = std::max(textHeight(item), item.rect.height());
        height = std::max(height, item.rect.top() + textHeights[i]);
    }
    // A band taller than the printable area is cut at its bottom rather than pushed from page to page.
    return std::min(height, m_limit - m_top);
}

void ReportLayout::emitBand(const ReportBand& band, db::Dataset* rows, double top, double height,
                            const std::vector<double>& textHeights) {
    // Items go to the last page, the one startPage opened.
    std::vector<ReportItem>& items = m_document.pages.back().items;
    const double bottom = top + height;
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const ReportObject& object = band.objects[i];
        if (!object.visible)
            continue;
        ReportItem item = itemOf(object, rows);
        // Only measured objects get a stretched height; an empty list, which finishPage passes,
        // keeps every object at its design height.
        if (i < textHeights.size() && textHeights[i] > 0)
            item.rect.setHeight(textHeights[i]);
        // Object rectangles are relative to the band, so they are moved by the left margin and the
        // band's top.
        item.rect.translate(m_left, top);
        // Anything reaching past the band's bottom is cut there, which also trims the objects of a
        // capped band.
        if (item.rect.bottom() > bottom)
            item.rect.setBottom(bottom);
        items.push_back(std::move(item));
    }
}

ReportItem ReportLayout::itemOf(const ReportObject& object, db::Dataset* rows) const {
    ReportItem item;
    item.rect = toPoints(object.rect);
    switch (object.kind) {
    case ReportObject::Kind::Text:
        item.kind = ReportItem::Kind::Text;
        item.text = expand(object.text, rows);
        item.fontSize = object.fontSize;
        item.bold = object.bold;
        item.italic = object.italic;
        // Stretching turns word wrap on, since only wrapped text can grow taller.
        item.flags = int(object.alignment) | (object.wordWrap || object.stretch ? int(Qt::TextWordWrap) : 0);
        item.frame = object.frame;
        item.color = object.color;
        break;
    case ReportObject::Kind::Picture: {
        item.kind = ReportItem::Kind::Picture;
        // The picture set for the object's name is used unless a data field supplies one.
        QImage picture = m_report.picture(object.name);
        if (!object.source.isEmpty()) {
            db::Dataset* source = rows;
            QString field = object.source;
            // A source "Dataset.Field" reads from that dataset when it is bound; otherwise the
            // whole source names a field of the band's rows.
            const int dot = field.indexOf(QLatin1Char('.'));
            if (dot > 0 && m_report.dataset(field.left(dot))) {
                source = m_report.dataset(field.left(dot));
                field = field.mid(dot + 1);
            }
            // The field is read only on a current row. Bytes that do not decode give a null image,
            // which draws nothing.
            if (source && source->isOpen() && !source->eof() && source->hasField(field))
                picture = QImage::fromData(source->value(field).toByteArray());
        }
        QRectF placed;
        item.image = fitted(picture, item.rect, &placed);
        item.rect = placed;
        break;
    }
    case ReportObject::Kind::Line:
    case ReportObject::Kind::Rectangle:
        item.kind =
            object.kind == ReportObject::Kind::Line ? ReportItem::Kind::Line : ReportItem::Kind::Rectangle;
        // Pen widths are in millimetres in the template: 0.5 mm becomes about 1.42 points.
        item.penWidth = object.penWidth * PointsPerMillimetre;
        item.color = object.color;
        item.fill = object.fill;
        break;
    }
    return item;
}

QString ReportLayout::expand(const QString& text, db::Dataset* rows) const {
    // Text without '[' is returned as it is, without running the expression.
    if (!text.contains(QLatin1Char('[')))
        return text;
    // Matches a bracket pair with no other bracket inside, so in "[a[b]]" only "[b]" is expanded.
    static const QRegularExpression expression(QStringLiteral("\\[([^\\[\\]]+)\\]"));
    QString result;
    qsizetype from = 0;
    for (auto match = expression.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        result += text.mid(from, found.capturedStart() - from);
        // Spaces inside the brackets are ignored: "[ Name ]" looks up "Name".
        result += value(found.captured(1).trimmed(), rows);
        // An unknown name comes back as U+E001 and is replaced by the match as written, brackets
        // included, so "Dear [Nmae]" stays "Dear [Nmae]".
        if (result.endsWith(QChar(0xE001)))
            result = result.chopped(1) + found.captured(0);
        from = found.capturedEnd();
    }
    return result + text.mid(from);
}

// The value of one [expression]; an unknown name gives U+E001, which expand() turns back into the text.
QString ReportLayout::value(const QString& name, db::Dataset* rows) const {
    const int dot = name.indexOf(QLatin1Char('.'));
    // A dotted name reads from the dataset it names when that dataset is bound, open and has the
    // field. At the end of that dataset's rows it gives an empty text rather than falling back.
    if (dot > 0) {
        db::Dataset* named = m_report.dataset(name.left(dot));
        const QString field = name.mid(dot + 1);
        if (named && named->isOpen() && named->hasField(field))
            return named->eof() ? QString() : fieldText(*named, field);
    }
    // Otherwise the band's rows come first, then the master row, each used only on a current row
    // that holds the field.
    for (db::Dataset* source : {rows, m_master})
        if (source && source->isOpen() && !source->eof() && source->hasField(name))
            return fieldText(*source, name);
    // The program's answer is asked before the engine's own names, so it can redefine PAGE or
    // DATE.
    if (const std::optional<QString> answer = m_report.programVariable(name))
        return *answer;
    const QString upper = name.toUpper();
    if (upper == QLatin1String("PAGE"))
        return QString::number(m_document.pageCount());
    if (upper == QLatin1String("PAGES"))
        return PagesMark;
    if (upper == QLatin1String("DATE"))
        return base::datetext::toDisplay(base::clock::today());
    if (upper == QLatin1String("TIME"))
        return base::datetext::timeText(base::clock::now().time());
    if (upper == QLatin1String("REPORTTITLE"))
        return m_report.title();
    return QString(QChar(0xE001));
}

} // namespace publish
