#pragma once

#include "models/DatasetTableModel.h"

namespace models {

// The backup history (the BACKUP dataset) as the history dialog's grid shows it: date, time, description
// and archive file.
class BackupHistoryModel : public DatasetTableModel {
    Q_OBJECT
  public:
    explicit BackupHistoryModel(QObject* parent = nullptr);
};

} // namespace models
