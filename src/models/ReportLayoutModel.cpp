/*
 * Flattens a report template into one list: for each band a row naming it, then one indented row
 * per object in that band. refresh() rebuilds m_entries, the (band, object) pairs behind the rows,
 * from the template held by reference. data() reads the template through those pairs, so bands or
 * objects must not be removed from it until refresh() has been called again.
 */
#include "models/ReportLayoutModel.h"

namespace models {

using publish::ReportBand;
using publish::ReportObject;

ReportLayoutModel::ReportLayoutModel(publish::ReportTemplate& layout, QObject* parent)
    : QAbstractListModel(parent), m_layout(layout) {
    // Entries are built at once, so the first view already sees every row.
    refresh();
}

void ReportLayoutModel::refresh() {
    beginResetModel();
    m_entries.clear();
    for (int band = 0; band < int(m_layout.bands.size()); ++band) {
        // The band's own row comes first with object -1, then its objects: bands of 2 and 0
        // objects give (0,-1), (0,0), (0,1), (1,-1).
        m_entries.push_back({band, -1});
        for (int object = 0; object < int(m_layout.bands[band].objects.size()); ++object)
            m_entries.push_back({band, object});
    }
    endResetModel();
}

ReportLayoutModel::Entry ReportLayoutModel::entry(int row) const {
    // An out-of-range row gives the default Entry, band and object both -1.
    return row >= 0 && row < int(m_entries.size()) ? m_entries[row] : Entry{};
}

int ReportLayoutModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QString ReportLayoutModel::BandCaption(ReportBand::Type type) {
    switch (type) {
    case ReportBand::Type::Title:
        return QStringLiteral("Titre de l'état");
    case ReportBand::Type::PageHeader:
        return QStringLiteral("En-tête de page");
    case ReportBand::Type::MasterData:
        return QStringLiteral("Données principales");
    case ReportBand::Type::DetailHeader:
        return QStringLiteral("En-tête de détail");
    case ReportBand::Type::DetailData:
        return QStringLiteral("Données de détail");
    case ReportBand::Type::Summary:
        return QStringLiteral("Fin de l'état");
    case ReportBand::Type::PageFooter:
        return QStringLiteral("Pied de page");
    }
    // Reached only for a value outside the listed types; the caption is then empty.
    return {};
}

QVariant ReportLayoutModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(m_entries.size()))
        return {};
    const Entry entry = m_entries[index.row()];
    const ReportBand& band = m_layout.bands[entry.band];
    if (entry.object < 0) {
        QString caption = BandCaption(band.type);
        if (!band.dataset.isEmpty())
            caption += QStringLiteral(" (%1)").arg(band.dataset);
        return caption;
    }
    const ReportObject& object = band.objects[entry.object];
    QString shown;
    switch (object.kind) {
    case ReportObject::Kind::Text:
        shown = QStringLiteral("Texte « %1 »").arg(object.text);
        break;
    case ReportObject::Kind::Picture:
        shown = QStringLiteral("Image");
        break;
    case ReportObject::Kind::Line:
        shown = QStringLiteral("Trait");
        break;
    case ReportObject::Kind::Rectangle:
        shown = QStringLiteral("Rectangle");
        break;
    }
    // Example: a hidden text object named T1 holding "Total" reads "    Texte « Total » [T1]
    // (masqué)".
    if (!object.name.isEmpty())
        shown += QStringLiteral(" [%1]").arg(object.name);
    if (!object.visible)
        shown += QStringLiteral(" (masqué)");
    // Four blanks indent object rows under their band, the only nesting this flat list shows.
    return QStringLiteral("    ") + shown;
}

} // namespace models
