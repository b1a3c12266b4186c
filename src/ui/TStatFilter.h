#pragma once

#include "ui/TQueryFilter.h"

namespace ui {

// The filter dialog of the statistics builder: the query tool's, with the statistics' names of the LIKE
// operators; its value pick list reads the query tool's catalogue.
class TStatFilter : public TQueryFilter {
    Q_OBJECT
  public:
    TStatFilter(const QString& fieldLine, db::SqliteConnection& connection, int dossierId,
                QWidget* parent = nullptr);

    // Asks the filter; true on OK with the operator and the value.
    static bool ask(QWidget* parent, db::SqliteConnection& connection, int dossierId,
                    const QString& fieldLine, QString& op, QString& value);
};

} // namespace ui
