/*
 * Lists the files attached to a contract through DatasetTableModel: the first column has no field
 * of its own, only the icon field "FileIcon". The data override redraws that decoration into a 14
 * × 14 square on white; other roles and columns pass through unchanged.
 */
#include "models/AttachedFilesModel.h"

#include <QImage>
#include <QPainter>

namespace models {

AttachedFilesModel::AttachedFilesModel(QObject* parent)
    : DatasetTableModel({{QString(), QStringLiteral(" "), 2, ColumnKind::Text, QStringLiteral("FileIcon")},
                         {QStringLiteral("FileName"), QStringLiteral("Nom"), 30, ColumnKind::Text, {}},
                         {QStringLiteral("FileType"), QStringLiteral("Type"), 25, ColumnKind::Text, {}},
                         {QStringLiteral("FileSize"), QStringLiteral("Taille"), 15, ColumnKind::Text, {}}},
                        parent) {}

QVariant AttachedFilesModel::data(const QModelIndex& index, int role) const {
    const QVariant value = DatasetTableModel::data(index, role);
    // Only the decoration of column 0, and only when it holds an image, is redrawn.
    if (role != Qt::DecorationRole || index.column() != 0 || !value.canConvert<QImage>())
        return value;
    // RGB32 has no alpha: transparent parts of the source end up white after painting over the
    // fill.
    QImage icon(IconSide, IconSide, QImage::Format_RGB32);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched to the whole square; its proportions are not kept.
    painter.drawImage(icon.rect(), value.value<QImage>());
    return icon;
}

} // namespace models
