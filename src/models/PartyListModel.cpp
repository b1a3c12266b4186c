/*
 * Holds a contract's party rows for a list view and makes each row's icon from its thumbnail bytes
 * once, when the rows are replaced, so data() only looks the icon up by row. m_rows and m_icons
 * keep the same length and order because setRows rebuilds both inside one model reset.
 * setDefaultPicture should come before setRows, since icons already made keep the default that was
 * current when they were built.
 */
#include "models/PartyListModel.h"

#include "imaging/Bitmap.h"

namespace models {

PartyListModel::PartyListModel(QObject* parent) : QAbstractListModel(parent) {}

void PartyListModel::setDefaultPicture(const QImage& picture) {
    // A null picture leaves the default icon null, so rows without a readable thumbnail then carry
    // a null image.
    m_defaultIcon = picture.isNull()
                        ? QImage()
                        : picture.scaled(IconSize, IconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage PartyListModel::iconOf(const QByteArray& thumbnail) const {
    if (thumbnail.isEmpty())
        return m_defaultIcon;
    // Reached only with some bytes; an empty thumbnail never gets this far.
    const QImage picture = QImage::fromData(thumbnail);
    // A thumbnail that cannot be read is shown as a party without one.
    if (picture.isNull())
        return m_defaultIcon;
    QImage icon;
    imaging::ResizePictureToBox(icon, picture, IconSize, IconSize);
    return icon;
}

void PartyListModel::setRows(QList<contracts::PartyRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    m_icons.clear();
    m_icons.reserve(m_rows.size());
    // Icons are built in row order, so icon i belongs to row i.
    for (const contracts::PartyRow& row : m_rows)
        m_icons << iconOf(row.thumbnail);
    endResetModel();
}

int PartyListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PartyListModel::data(const QModelIndex& index, int role) const {
    // The row is checked against m_rows; m_icons has the same size, so it is in range too.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const contracts::PartyRow& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return row.name;
    case Qt::DecorationRole:
        return m_icons[index.row()];
    case Qt::ToolTipRole:
        // Example: name "Dupont" with capacity "Vendeur" gives "Dupont (Vendeur)"; an empty
        // capacity gives just "Dupont".
        return row.capacity.isEmpty() ? row.name : row.name + QStringLiteral(" (") + row.capacity + ')';
    case LinkIdRole:
        return row.linkId;
    case CapacityRole:
        return row.capacity;
    case PhoneRole:
        return row.phone;
    case EmailRole:
        return row.email;
    default:
        return {};
    }
}

} // namespace models
