#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <vector>

namespace publish {

// The version of the template format this program writes and reads; a file of another version is refused.
inline constexpr int ReportFormatVersion = 1;
// The value of the "format" member that marks a template of ours.
inline const QString ReportFormatName = QStringLiteral("contrats-etat");

// One thing drawn in a band. Geometry is in millimetres from the band's top-left corner.
struct ReportObject {
    enum class Kind { Text, Picture, Line, Rectangle };
    Kind kind = Kind::Text;
    QString name;
    QRectF rect;
    bool visible = true;
    // Text: literal text with [field] and [VARIABLE] expressions.
    QString text;
    double fontSize = 10; // points
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    bool stretch = false; // the band grows so that the whole text shows
    bool frame = false;
    // Picture: the blob column it shows ("Image" or "frDSImg.Image"); empty for a picture set by name.
    QString source;
    // Line and rectangle.
    double penWidth = 0.3; // millimetres
    QColor color = Qt::black;
    QColor fill; // invalid: no fill
};

// A horizontal strip of the page. Data bands repeat once per row of their dataset.
struct ReportBand {
    enum class Type { Title, PageHeader, MasterData, DetailHeader, DetailData, Summary, PageFooter };
    Type type = Type::MasterData;
    QString name;
    double height = 10; // millimetres
    QString dataset;    // data bands and detail headers: the dataset's name
    bool newPageAfter = false;
    std::vector<ReportObject> objects;
};

struct ReportPageSetup {
    double width = 210; // millimetres
    double height = 297;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10;
};

struct ReportTemplate {
    QString name; // the file it came from, for messages
    ReportPageSetup page;
    std::vector<ReportBand> bands;

    ReportObject* findObject(const QString& objectName);
    const ReportObject* findObject(const QString& objectName) const;
};

// Names of band types and object kinds as the file writes them.
QString BandTypeName(ReportBand::Type type);
bool BandTypeFromName(const QString& name, ReportBand::Type* type);
QString ObjectKindName(ReportObject::Kind kind);
bool ObjectKindFromName(const QString& name, ReportObject::Kind* kind);

} // namespace publish
