/*
 * Shows the BACKUP dataset as four columns: date, time, description and backup file.
 */
#include "models/BackupHistoryModel.h"

namespace models {

BackupHistoryModel::BackupHistoryModel(QObject* parent)
    : DatasetTableModel({{QStringLiteral("DateSav"), QStringLiteral("Date"), 10, ColumnKind::Date},
                         {QStringLiteral("TimeSav"), QStringLiteral("Heure"), 6},
                         {QStringLiteral("Description"), QStringLiteral("Description"), 45},
                         {QStringLiteral("Path"), QStringLiteral("Fichier de sauvegarde"), 60}},
                        parent) {}

} // namespace models
