/*
 * Gives the people and company directories their column sets and highlights the cells of the
 * sorted column. Rows and every other cell come from DatasetTableModel; this model only chooses
 * the columns at construction and overrides the background of one column. PartyDirectoryColumns
 * builds a GridColumns list of text columns, field names paired with French captions and widths.
 */
#include "models/PartyDirectoryModel.h"

#include <QColor>

namespace models {

const QColor PartyDirectoryModel::SortedColumnColour{255, 255, 210};

GridColumns PartyDirectoryColumns(contracts::PartyKind kind) {
    // Every directory column is plain text, with the last GridColumn member left default.
    auto text = [](const char* field, const char* caption, int width) {
        return GridColumn{QString::fromUtf8(field), QString::fromUtf8(caption), width, ColumnKind::Text, {}};
    };
    if (kind == contracts::PartyKind::People)
        return {text("Name", "Nom", 20),        text("Nationality", "Nationalité", 25),
                text("CP", "Code Postal", 5),   text("City", "Ville", 25),
                text("Phone", "Téléphone", 25), text("Email", "Email", 50),
                text("NickName", "NickName", 0)};
    // Any kind other than People gets the company columns.
    return {text("Title", "Raison sociale", 25),
            text("Category", "Catégorie", 20),
            text("Name", "Nom", 20),
            text("CP", "Code postal", 6),
            text("City", "Ville", 20),
            text("Country", "Pays", 20),
            text("Phone", "Téléphone", 20),
            text("Fax", "Fax", 20),
            text("Email", "Email", 40),
            text("WebSite", "Site web", 40)};
}

PartyDirectoryModel::PartyDirectoryModel(contracts::PartyKind kind, QObject* parent)
    : DatasetTableModel(PartyDirectoryColumns(kind), parent) {}

QString PartyDirectoryModel::fieldOf(int column) const {
    // A column out of range gives an empty field.
    return column >= 0 && column < columns().size() ? columns()[column].field : QString();
}

int PartyDirectoryModel::columnOf(const QString& field) const {
    // Fields are compared without case and the first match is returned.
    for (int column = 0; column < columns().size(); ++column)
        if (columns()[column].field.compare(field, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

void PartyDirectoryModel::setSortColumn(int column) {
    // Setting the same column again emits nothing.
    if (column == m_sortColumn)
        return;
    m_sortColumn = column;
    // Both the old and the new column change background, so the whole grid is signalled, for the
    // background role only.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QVariant PartyDirectoryModel::data(const QModelIndex& index, int role) const {
    // Only the background of the sorted column is overridden; -1 matches no valid column.
    if (role == Qt::BackgroundRole && index.isValid() && index.column() == m_sortColumn)
        return SortedColumnColour;
    return DatasetTableModel::data(index, role);
}

} // namespace models
