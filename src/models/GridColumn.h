#pragma once

#include <QList>
#include <QString>

namespace models {

// How a column shows its field.
enum class ColumnKind {
    Text,   // as the field reads (dates dd/mm/yyyy, numbers with a point)
    Amount, // in the record's amount format, right-aligned
    Check,  // a yes/no field as a tick
    YesNo,  // a yes/no field as "Oui" or "Non"
    Date    // the date alone, dd/mm/yyyy, even when a time is stored
};

// One column of a grid, as its window declares it.
struct GridColumn {
    QString field;   // the dataset's field; a column whose field is absent shows empty cells
    QString caption; // French header text
    int width = 0;   // in characters; 0: as wide as the caption
    ColumnKind kind = ColumnKind::Text;
    QString iconField{}; // a picture field (thumbnail, icon) shown as the cell's image
};

using GridColumns = QList<GridColumn>;

} // namespace models
