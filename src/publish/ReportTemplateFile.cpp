/*
 * Reads and writes report templates as JSON. ParseReportTemplate checks the format marker and
 * version, fills the page with defaults for absent members, and builds each band and object
 * through bandFrom and objectFrom, refusing the first invalid value with an AppError.
 * Serialization goes the other way through objectJson, writing only members that differ from what
 * the reader assumes when they are absent, plus the members each kind uses. ReadReportTemplate and
 * WriteReportTemplate wrap these with file access, the writer through QSaveFile.
 */
#include "publish/ReportTemplateFile.h"

#include "base/AppError.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace publish {

namespace {

// Marked noreturn, so callers can use it as a guard with no return after it.
[[noreturn]] void refuse(const QString& fileName, const QString& why) {
    throw base::AppError(
        QStringLiteral("Le modèle d'état « %1 » ne peut pas être lu : %2.").arg(fileName, why));
}

// Unknown or absent values fall back to left and top, matching the ReportObject defaults, so a
// template that omits them reads back the same.
Qt::Alignment alignmentFrom(const QJsonObject& object) {
    const QString horizontal = object.value(QLatin1String("align")).toString();
    const QString vertical = object.value(QLatin1String("valign")).toString();
    Qt::Alignment alignment = horizontal == QLatin1String("center")  ? Qt::AlignHCenter
                              : horizontal == QLatin1String("right") ? Qt::AlignRight
                                                                     : Qt::AlignLeft;
    alignment |= vertical == QLatin1String("middle")   ? Qt::AlignVCenter
                 : vertical == QLatin1String("bottom") ? Qt::AlignBottom
                                                       : Qt::AlignTop;
    return alignment;
}

// Absent members read as 0, so an object without geometry is an empty rectangle at the band's
// corner.
QRectF rectFrom(const QJsonObject& object) {
    return QRectF(object.value(QLatin1String("x")).toDouble(), object.value(QLatin1String("y")).toDouble(),
                  object.value(QLatin1String("width")).toDouble(),
                  object.value(QLatin1String("height")).toDouble());
}

ReportObject objectFrom(const QJsonObject& json, const QString& fileName) {
    ReportObject object;
    const QString kind = json.value(QLatin1String("kind")).toString();
    // The kind is checked first, so an unknown kind stops reading before any other member.
    if (!ObjectKindFromName(kind, &object.kind))
        refuse(fileName, QStringLiteral("un objet est de nature inconnue (« %1 »)").arg(kind));
    object.name = json.value(QLatin1String("name")).toString();
    object.rect = rectFrom(json);
    object.visible = json.value(QLatin1String("visible")).toBool(true);
    object.text = json.value(QLatin1String("text")).toString();
    // An absent fontSize gives 10, and zero or negative stops the read. The check runs for every
    // kind, though only text objects write the member.
    object.fontSize = json.value(QLatin1String("fontSize")).toDouble(10);
    if (object.fontSize <= 0)
        refuse(fileName,
               QStringLiteral("la taille de police de l'objet « %1 » n'est pas positive").arg(object.name));
    object.bold = json.value(QLatin1String("bold")).toBool();
    object.italic = json.value(QLatin1String("italic")).toBool();
    object.alignment = alignmentFrom(json);
    object.wordWrap = json.value(QLatin1String("wordWrap")).toBool();
    object.stretch = json.value(QLatin1String("stretch")).toBool();
    object.frame = json.value(QLatin1String("frame")).toBool();
    object.source = json.value(QLatin1String("source")).toString();
    object.penWidth = json.value(QLatin1String("penWidth")).toDouble(0.3);
    // Colour defaults to black, and fill stays invalid, meaning no fill, unless the member is
    // present. An unparseable colour string yields an invalid QColor.
    object.color = QColor(json.value(QLatin1String("color")).toString(QStringLiteral("#000000")));
    if (json.contains(QLatin1String("fill")))
        object.fill = QColor(json.value(QLatin1String("fill")).toString());
    return object;
}

ReportBand bandFrom(const QJsonObject& json, const QString& fileName) {
    ReportBand band;
    const QString type = json.value(QLatin1String("type")).toString();
    if (!BandTypeFromName(type, &band.type))
        refuse(fileName, QStringLiteral("une bande est de type inconnu (« %1 »)").arg(type));
    band.name = json.value(QLatin1String("name")).toString();
    // An absent height reads as 0, unlike the struct default of 10. Zero is accepted; only a
    // negative height is refused.
    band.height = json.value(QLatin1String("height")).toDouble();
    if (band.height < 0)
        refuse(fileName, QStringLiteral("la bande « %1 » a une hauteur négative").arg(band.name));
    band.dataset = json.value(QLatin1String("dataset")).toString();
    band.newPageAfter = json.value(QLatin1String("newPageAfter")).toBool();
    // Detail headers must name a dataset just as data bands do.
    const bool bound = band.type == ReportBand::Type::MasterData ||
                       band.type == ReportBand::Type::DetailData ||
                       band.type == ReportBand::Type::DetailHeader;
    if (bound && band.dataset.isEmpty())
        refuse(fileName,
               QStringLiteral("la bande de données « %1 » ne nomme pas son jeu de données").arg(band.name));
    // A member that is not an array reads as empty, giving a band with no objects. A non-object
    // entry reads as an empty JSON object, which then fails the kind check.
    for (const QJsonValue& value : json.value(QLatin1String("objects")).toArray())
        band.objects.push_back(objectFrom(value.toObject(), fileName));
    return band;
}

// Kind and geometry are always written; other members only where they are not the default or where
// the kind uses them, so objectFrom restores the same object.
QJsonObject objectJson(const ReportObject& object) {
    QJsonObject json{{QStringLiteral("kind"), ObjectKindName(object.kind)},
                     {QStringLiteral("x"), object.rect.x()},
                     {QStringLiteral("y"), object.rect.y()},
                     {QStringLiteral("width"), object.rect.width()},
                     {QStringLiteral("height"), object.rect.height()}};
    if (!object.name.isEmpty())
        json.insert(QStringLiteral("name"), object.name);
    if (!object.visible)
        json.insert(QStringLiteral("visible"), false);
    if (object.kind == ReportObject::Kind::Text) {
        json.insert(QStringLiteral("text"), object.text);
        json.insert(QStringLiteral("fontSize"), object.fontSize);
        if (object.bold)
            json.insert(QStringLiteral("bold"), true);
        if (object.italic)
            json.insert(QStringLiteral("italic"), true);
        // AlignHCenter is tested before AlignRight, so an alignment holding both is written as
        // center. Left and top are never written because the reader supplies them.
        if (object.alignment & Qt::AlignHCenter)
            json.insert(QStringLiteral("align"), QStringLiteral("center"));
        else if (object.alignment & Qt::AlignRight)
            json.insert(QStringLiteral("align"), QStringLiteral("right"));
        if (object.alignment & Qt::AlignVCenter)
            json.insert(QStringLiteral("valign"), QStringLiteral("middle"));
        else if (object.alignment & Qt::AlignBottom)
            json.insert(QStringLiteral("valign"), QStringLiteral("bottom"));
        if (object.wordWrap)
            json.insert(QStringLiteral("wordWrap"), true);
        if (object.stretch)
            json.insert(QStringLiteral("stretch"), true);
        if (object.frame)
            json.insert(QStringLiteral("frame"), true);
    }
    // A picture set by name has an empty source, which is left out and reads back empty.
    if (object.kind == ReportObject::Kind::Picture && !object.source.isEmpty())
        json.insert(QStringLiteral("source"), object.source);
    if (object.kind == ReportObject::Kind::Line || object.kind == ReportObject::Kind::Rectangle) {
        json.insert(QStringLiteral("penWidth"), object.penWidth);
        // QColor::name gives the #rrggbb form, so any alpha is not written.
        json.insert(QStringLiteral("color"), object.color.name());
        if (object.fill.isValid())
            json.insert(QStringLiteral("fill"), object.fill.name());
    }
    return json;
}

} // namespace

ReportTemplate ParseReportTemplate(const QByteArray& bytes, const QString& fileName) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Invalid JSON and a root that is an array or scalar are refused with the same message.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        refuse(fileName,
               QStringLiteral("ce n'est pas un modèle d'état de ce programme (document JSON attendu)"));
    const QJsonObject root = document.object();
    if (root.value(QLatin1String("format")).toString() != ReportFormatName)
        refuse(fileName,
               QStringLiteral("ce n'est pas un modèle d'état de ce programme (format « %1 » attendu)")
                   .arg(ReportFormatName));
    // A missing or non-integer version reads as -1, which never equals the current version and is
    // reported as version -1.
    const int version = root.value(QLatin1String("version")).toInt(-1);
    if (version != ReportFormatVersion)
        refuse(fileName,
               QStringLiteral("il est écrit dans la version %1 du format, ce programme lit la version %2")
                   .arg(version)
                   .arg(ReportFormatVersion));
    ReportTemplate report;
    report.name = fileName;
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    report.page.width = page.value(QLatin1String("width")).toDouble(210);
    report.page.height = page.value(QLatin1String("height")).toDouble(297);
    report.page.leftMargin = page.value(QLatin1String("leftMargin")).toDouble(10);
    report.page.topMargin = page.value(QLatin1String("topMargin")).toDouble(10);
    report.page.rightMargin = page.value(QLatin1String("rightMargin")).toDouble(10);
    report.page.bottomMargin = page.value(QLatin1String("bottomMargin")).toDouble(10);
    // Margins must leave positive room on both axes: a width of 210 with margins of 105 and 105 is
    // refused.
    if (report.page.width <= report.page.leftMargin + report.page.rightMargin ||
        report.page.height <= report.page.topMargin + report.page.bottomMargin)
        refuse(fileName, QStringLiteral("sa page n'a pas de place entre les marges"));
    for (const QJsonValue& value : root.value(QLatin1String("bands")).toArray())
        report.bands.push_back(bandFrom(value.toObject(), fileName));
    return report;
}

ReportTemplate ReadReportTemplate(const QString& path) {
    // Messages from parsing name only the file name, while the open failures here name the full
    // path.
    const QString fileName = QFileInfo(path).fileName();
    QFile file(path);
    // Existence is checked on its own, so a missing file gets its own message rather than the open
    // error.
    if (!file.exists())
        throw base::AppError(QStringLiteral("Le modèle d'état « %1 » est introuvable.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw base::AppError(QStringLiteral("Le modèle d'état « %1 » ne peut pas être ouvert : %2.")
                                 .arg(path, file.errorString()));
    return ParseReportTemplate(file.readAll(), fileName);
}

// Page members are always written, even when they equal the defaults.
QByteArray SerializeReportTemplate(const ReportTemplate& report) {
    QJsonObject page{{QStringLiteral("width"), report.page.width},
                     {QStringLiteral("height"), report.page.height},
                     {QStringLiteral("leftMargin"), report.page.leftMargin},
                     {QStringLiteral("topMargin"), report.page.topMargin},
                     {QStringLiteral("rightMargin"), report.page.rightMargin},
                     {QStringLiteral("bottomMargin"), report.page.bottomMargin}};
    QJsonArray bands;
    for (const ReportBand& band : report.bands) {
        // The objects member is always written, even as an empty array.
        QJsonObject json{{QStringLiteral("type"), BandTypeName(band.type)},
                         {QStringLiteral("height"), band.height}};
        if (!band.name.isEmpty())
            json.insert(QStringLiteral("name"), band.name);
        if (!band.dataset.isEmpty())
            json.insert(QStringLiteral("dataset"), band.dataset);
        if (band.newPageAfter)
            json.insert(QStringLiteral("newPageAfter"), true);
        QJsonArray objects;
        for (const ReportObject& object : band.objects)
            objects.append(objectJson(object));
        json.insert(QStringLiteral("objects"), objects);
        bands.append(json);
    }
    QJsonObject root{{QStringLiteral("format"), ReportFormatName},
                     {QStringLiteral("version"), ReportFormatVersion},
                     {QStringLiteral("page"), page},
                     {QStringLiteral("bands"), bands}};
    // Indented output keeps templates readable; the parser ignores the whitespace.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void WriteReportTemplate(const QString& path, const ReportTemplate& report) {
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failing step
    // throws with QSaveFile's error string, and the target keeps its old content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(SerializeReportTemplate(report)) < 0 || !file.commit())
        throw base::AppError(QStringLiteral("Le modèle d'état « %1 » ne peut pas être enregistré : %2.")
                                 .arg(path, file.errorString()));
}

} // namespace publish
