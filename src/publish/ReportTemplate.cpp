/*
 * Maps band types and object kinds to and from the names template files use, through two tables
 * searched linearly, and finds objects by name across all bands. Name lookup in findObject ignores
 * case, while the type and kind lookups match exactly.
 */
#include "publish/ReportTemplate.h"

#include <array>
#include <utility>

namespace publish {

namespace {

// Seven entries, one per band type, so every type has a name and each name maps back to a single
// type.
const std::array<std::pair<ReportBand::Type, const char*>, 7> BandNames{{
    {ReportBand::Type::Title, "title"},
    {ReportBand::Type::PageHeader, "pageHeader"},
    {ReportBand::Type::MasterData, "masterData"},
    {ReportBand::Type::DetailHeader, "detailHeader"},
    {ReportBand::Type::DetailData, "detailData"},
    {ReportBand::Type::Summary, "summary"},
    {ReportBand::Type::PageFooter, "pageFooter"},
}};

const std::array<std::pair<ReportObject::Kind, const char*>, 4> KindNames{{
    {ReportObject::Kind::Text, "text"},
    {ReportObject::Kind::Picture, "picture"},
    {ReportObject::Kind::Line, "line"},
    {ReportObject::Kind::Rectangle, "rectangle"},
}};

} // namespace

// Returns the first match in band order, then object order, so among objects with the same name
// the later ones are never found. The pointer stays valid only while the band and object vectors
// are not resized.
ReportObject* ReportTemplate::findObject(const QString& objectName) {
    for (ReportBand& band : bands)
        for (ReportObject& object : band.objects)
            if (object.name.compare(objectName, Qt::CaseInsensitive) == 0)
                return &object;
    return nullptr;
}

// The const overload reuses the search through const_cast and never writes through the pointer.
const ReportObject* ReportTemplate::findObject(const QString& objectName) const {
    return const_cast<ReportTemplate*>(this)->findObject(objectName);
}

QString BandTypeName(ReportBand::Type type) {
    for (const auto& [value, name] : BandNames)
        if (value == type)
            return QString::fromLatin1(name);
    return {};
}

// On no match *type is left unchanged and false is returned, so the caller's prior value survives.
bool BandTypeFromName(const QString& name, ReportBand::Type* type) {
    for (const auto& [value, text] : BandNames)
        if (name == QLatin1String(text)) {
            *type = value;
            return true;
        }
    return false;
}

QString ObjectKindName(ReportObject::Kind kind) {
    for (const auto& [value, name] : KindNames)
        if (value == kind)
            return QString::fromLatin1(name);
    return {};
}

bool ObjectKindFromName(const QString& name, ReportObject::Kind* kind) {
    for (const auto& [value, text] : KindNames)
        if (name == QLatin1String(text)) {
            *kind = value;
            return true;
        }
    return false;
}

} // namespace publish
