/*
 * Runs the tools menu's backup, restore, history and compaction on the window's side, each inside
 * TMainForm::RunRecordCommand, which receives any exception. Work on the database file is wrapped
 * in a MaintenanceScope. For the scope's lifetime the wait box is shown and the window disabled,
 * and WaitBoxProgress feeds the maintenance layer's progress into the box's gauge. Restore and
 * compaction close the open dossier's data and release the datasets first. They then reopen
 * Contract and reset the window's view whether the maintenance call returns or throws.
 * Confirmation messages come after the scope has closed, with the window enabled again.
 */
#include "ui/MaintenanceActions.h"

#include "app/MaintenancePaths.h"
#include "base/AppError.h"
#include "base/Globals.h"
#include "base/UserDialogs.h"
#include "contracts/Dossiers.h"
#include "db/TDataModule1.h"
#include "maintenance/BackupHistory.h"
#include "maintenance/DatasetRelease.h"
#include "maintenance/Maintenance.h"
#include "ui/ModalDialogs.h"
#include "ui/TBackupList.h"
#include "ui/TMainForm.h"
#include "ui/TWaitBox.h"
#include "ui/WaitCursor.h"

#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>

namespace ui {

namespace {

// The maintenance run's progress in the wait box, which repaints and lets pending window messages run.
class WaitBoxProgress : public maintenance::Progress {
  public:
    explicit WaitBoxProgress(TWaitBox& box) : m_box(box) {}
    // Only the task label changes. The current message and gauge value are passed again so the box
    // repaints without moving the gauge.
    void setTask(const QString& task) override {
        m_box.Lab_Task->setText(task);
        m_box.step(m_box.Lab_Message->text(), m_box.Gauge->value());
    }
    void setMaximum(int maximum) override {
        // A maximum of zero or less becomes 1, so the range is never 0..0; the gauge then restarts
        // at 0.
        m_box.Gauge->setRange(0, std::max(1, maximum));
        m_box.step(m_box.Lab_Message->text(), 0);
    }
    void step(const QString& message, int position) override { m_box.step(message, position); }
    // Steps with unchanged values, only to repaint and let pending messages run during a long
    // step.
    void keepAlive() override { m_box.step(m_box.Lab_Message->text(), m_box.Gauge->value()); }

  private:
    TWaitBox& m_box;
};

// For the time of a run: the hourglass, the wait box centred on the main window and the main window
// disabled; all undone however the run ends.
class MaintenanceScope {
  public:
    // Members are built in declaration order: the cursor, then the box parented to form, then the
    // progress bound to the box. They are destroyed in reverse, after the destructor's body has
    // re-enabled the window and closed the box.
    MaintenanceScope(TMainForm& form, const QString& task) : m_form(form), m_box(&form), m_progress(m_box) {
        m_box.start(task, QStringLiteral("Quelques instants, SVP ..."), 1);
        // Centres the box on the window. A window centre of (500, 400) with a 300 by 100 box puts
        // its top-left at (350, 350).
        m_box.move(form.geometry().center() - QPoint(m_box.width() / 2, m_box.height() / 2));
        m_form.setEnabled(false);
    }
    ~MaintenanceScope() {
        m_form.setEnabled(true);
        m_box.close();
    }
    MaintenanceScope(const MaintenanceScope&) = delete;
    MaintenanceScope& operator=(const MaintenanceScope&) = delete;

    maintenance::Progress& progress() { return m_progress; }

  private:
    WaitCursor m_cursor;
    TMainForm& m_form;
    TWaitBox m_box;
    WaitBoxProgress m_progress;
};

// The archive to write or to read, asked in the backup folder; empty when cancelled.
QString askArchive(QWidget* parent, bool save) {
    // Both dialogs open in the backup folder and filter on .bkp files. The save dialog proposes
    // ProposedBackupName's name and adds .bkp when the typed name has no suffix.
    const maintenance::MaintenancePaths paths = app::ProgramMaintenancePaths();
    QFileDialog dialog(parent,
                       save ? QStringLiteral("Localisation de la sauvegarde")
                            : QStringLiteral("Sélectionnez la base de données à restaurer"),
                       paths.backupFolder, QStringLiteral("Sauvegarde base de donnée (*.bkp)"));
    dialog.setObjectName(save ? QStringLiteral("SaveDlg_Backup") : QStringLiteral("OpenDlg_Backup"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QStringLiteral("bkp"));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(maintenance::ProposedBackupName(paths.backupFolder));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // A cancel, or an accept with no file, gives the empty string that callers take as cancelled.
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void information(const QString& text) {
    base::dialogs().message(base::MessageKind::Information, text);
}

} // namespace

// Unlike Backup, no pending edit is posted and no file is asked for: the archive name comes from
// the data directory.
void BackupBeforeDossierDeletion(TMainForm& form) {
    const maintenance::MaintenancePaths paths = app::ProgramMaintenancePaths();
    MaintenanceScope scope(form, QStringLiteral("Sauvegarde de la base"));
    try {
        maintenance::BackupDatabase(db::openDataModule1().connection(), paths,
                                    maintenance::DossierDeletionBackupName(paths.dataDir),
                                    maintenance::DossierDeletionBackupDescription, scope.progress());
    } catch (const base::AppError& error) {
        // The caller's AppError keeps the original text after a carriage return, behind a lead
        // sentence saying the dossier was not deleted.
        throw base::AppError(QStringLiteral("Le dossier n'a pas été supprimé : la sauvegarde automatique "
                                            "de la base a échoué.\r") +
                             error.text());
    }
}

MaintenanceActions::MaintenanceActions(TMainForm& form) : QObject(&form), m_form(form) {}

void MaintenanceActions::Backup() {
    m_form.RunRecordCommand([this] {
        // Posted before the archive is chosen, so the edit is already in the database that the
        // backup copies.
        db::PostIfEditing(db::openDataModule1().Contract);
        const QString archive = askArchive(&m_form, true);
        if (archive.isEmpty())
            return;
        {
            // The block ends the scope before the success message, whether BackupDatabase returns
            // or throws to RunRecordCommand.
            MaintenanceScope scope(m_form, QStringLiteral("Sauvegarde de la base"));
            maintenance::BackupDatabase(db::openDataModule1().connection(), app::ProgramMaintenancePaths(),
                                        archive, maintenance::BackupDescription, scope.progress());
        }
        information(QStringLiteral("Sauvegarde effectuée."));
    });
}

void MaintenanceActions::Restore() {
    m_form.RunRecordCommand([this] {
        const QString archive = askArchive(&m_form, false);
        if (archive.isEmpty())
            return;
        // Declared outside the block so its warning can be shown after the scope has closed.
        maintenance::UpdateRun update;
        {
            MaintenanceScope scope(m_form, QStringLiteral("Préparation de la restauration"));
            db::TDataModule1& data = db::openDataModule1();
            // -1 means no dossier is open. An open dossier is closed and the window shows the
            // closed state before the datasets are released.
            if (base::globals().currentDossierId != -1) {
                contracts::CloseDossierData(data);
                m_form.ShowClosedDossier();
            }
            maintenance::ReleaseDatasets(data);
            try {
                update = maintenance::RestoreDatabase(data.connection(), app::ProgramMaintenancePaths(),
                                                      archive, scope.progress());
            } catch (...) {
                data.Contract.open();
                m_form.ShowClosedDossier();
                throw;
            }
            data.Contract.open();
            m_form.ShowClosedDossier();
        }
        information(QStringLiteral("Sauvegarde restaurée."));
        // The restore's warning, when there is one, follows the success message.
        if (!update.warning().isEmpty())
            base::dialogs().message(base::MessageKind::Warning, update.warning());
    });
}

void MaintenanceActions::History() {
    // No wait box or disabled window: this only shows TBackupList over the main window.
    m_form.RunRecordCommand([this] { TBackupList::show(&m_form); });
}

void MaintenanceActions::Compact() {
    m_form.RunRecordCommand([this] {
        if (!base::dialogs().confirm(QStringLiteral("Confirmez-vous le compactage de la base de données ?")))
            return;
        db::TDataModule1& data = db::openDataModule1();
        const int dossierId = base::globals().currentDossierId;
        QString dossierName;
        // The current dossier's name is found by scanning ListDossiers for its id. It stays empty
        // when no entry matches, as with -1.
        for (const contracts::DossierSummary& dossier : contracts::ListDossiers(data.connection()))
            if (dossier.id == dossierId)
                dossierName = dossier.name;
        // The current contract's Id is kept to find it again after reopening. 0, kept when
        // Contract is closed or empty, means none.
        const qint64 contractId = data.Contract.isOpen() && data.Contract.recordCount() > 0
                                      ? data.Contract.integer(QStringLiteral("Id"))
                                      : 0;
        {
            MaintenanceScope scope(m_form, QStringLiteral("Compactage de la base"));
            if (dossierId != -1)
                contracts::CloseDossierData(data);
            maintenance::ReleaseDatasets(data);
            // Used on both the success and the failure path. With no dossier at the start, it
            // shows the closed view. Otherwise it reopens the same dossier and shows the saved
            // contract only if locate finds its Id again.
            const auto reopen = [&] {
                data.Contract.open();
                if (dossierId == -1) {
                    m_form.ShowClosedDossier();
                    return;
                }
                m_form.OpenDossierContracts(dossierId, dossierName);
                if (contractId > 0 && data.Contract.locate(QStringLiteral("Id"), contractId))
                    m_form.ShowCurrentContract();
            };
            try {
                maintenance::CompactDatabase(data.connection(), app::ProgramMaintenancePaths(),
                                             scope.progress());
            } catch (...) {
                reopen();
                throw;
            }
            reopen();
        }
        information(QStringLiteral("Compactage effectué."));
    });
}

} // namespace ui
