#pragma once

#include "maintenance/MaintenancePaths.h"

#include <QObject>

namespace ui {

class TMainForm;

// The database commands of the tools menu (backup, restore, history, compaction), on the window's side:
// file dialogs, questions, the wait box with its gauge, and the main window disabled and kept in step.
// The work itself is the maintenance layer's. Each command runs through the main window's command
// boundary.
class MaintenanceActions : public QObject {
    Q_OBJECT
  public:
    explicit MaintenanceActions(TMainForm& form);

    void Backup();
    void Restore();
    void History();
    void Compact();

  private:
    TMainForm& m_form;
};

// The backup made before a dossier deletion, under the main window's wait box. Throws AppError, the
// dossier then left as it is, when the backup fails.
void BackupBeforeDossierDeletion(TMainForm& form);

} // namespace ui
