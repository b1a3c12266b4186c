#include "ui/DossierActions.h"

#include "base/AppError.h"
#include "base/Globals.h"
#include "base/UserDialogs.h"
#include "contracts/Dossiers.h"
#include "db/TDataModule1.h"
#include "ui/MaintenanceActions.h"
#include "ui/TEnterFile.h"
#include "ui/TEnterPassWord.h"
#include "ui/TFileList.h"
#include "ui/TMainForm.h"
#include "ui/TWaitBox.h"
#include "ui/WaitCursor.h"

#include <QLabel>
#include <QProgressBar>

namespace ui {

namespace {

// The dossier deletion's progress shown in the wait box; the box is repainted only when its gauge moves
// by a visible step, so that a large dossier is not slowed down by its own progress.
class WaitBoxProgress : public db::DeletionProgress {
  public:
    explicit WaitBoxProgress(TWaitBox& box) : m_box(box) {}
    void setMessage(const QString& text) override { m_box.step(text, m_position); }
    void setMaximum(int maximum) override {
        m_maximum = std::max(1, maximum);
        m_position = 0;
        m_box.Gauge->setMaximum(m_maximum);
        m_box.step(m_box.Lab_Message->text(), 0);
    }
    void advance() override {
        ++m_position;
        if (m_position * 100 / m_maximum != (m_position - 1) * 100 / m_maximum || m_position == m_maximum)
            m_box.step(m_box.Lab_Message->text(), m_position);
    }

  private:
    TWaitBox& m_box;
    int m_maximum = 1;
    int m_position = 0;
};

// The main window disabled, the busy cursor and the wait box, for the time of a deletion: all three are
// undone however the deletion ends.
class BusyWindow {
  public:
    BusyWindow(QWidget& window, TWaitBox& box) : m_window(window), m_box(box) { m_window.setEnabled(false); }
    ~BusyWindow() {
        m_window.setEnabled(true);
        m_box.close();
    }
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

  private:
    WaitCursor m_cursor;
    QWidget& m_window;
    TWaitBox& m_box;
};

} // namespace

DossierActions::DossierActions(TMainForm& form) : QObject(&form), m_form(form) {}

void DossierActions::closeOpenDossier() {
    contracts::CloseDossierData(db::openDataModule1());
    m_form.ShowClosedDossier();
}

void DossierActions::ChooseAndOpenDossier() {
    m_form.RunRecordCommand([this] {
        int id = -1;
        QString name;
        if (!TFileList::choose(&m_form, id, name))
            return;
        // The open dossier is closed before the chosen one's password is asked for.
        if (base::globals().currentDossierId != -1)
            closeOpenDossier();
        const QString password = contracts::ReadDossierPassword(db::openDataModule1(), id);
        if (password.isEmpty()) {
            m_form.OpenDossierContracts(id, name);
            return;
        }
        QString typed;
        if (!TEnterPassWord::ask(&m_form, typed))
            return;
        if (contracts::PasswordMatches(typed, password))
            m_form.OpenDossierContracts(id, name);
        else
            base::dialogs().message(base::MessageKind::Information,
                                    QStringLiteral("Mot de passe incorrect !"));
    });
}

void DossierActions::CloseDossier() {
    m_form.RunRecordCommand([this] { closeOpenDossier(); });
}

void DossierActions::CreateDossier() {
    m_form.RunRecordCommand([this] {
        db::Dataset& dossiers = db::openDataModule1().MainFile;
        dossiers.close();
        dossiers.open();
        dossiers.append();
        bool created = false;
        int id = -1;
        QString name;
        try {
            created = TEnterFile::edit(&m_form, dossiers);
            if (created) {
                id = static_cast<int>(dossiers.integer(QStringLiteral("ID")));
                name = dossiers.text(QStringLiteral("LoginName"));
            }
        } catch (...) {
            dossiers.cancel();
            dossiers.close();
            throw;
        }
        dossiers.cancel();
        dossiers.close();
        // The new dossier takes the place of the open one, whose settings are not saved.
        if (created)
            m_form.OpenDossierContracts(id, name);
    });
}

void DossierActions::EditDossier() {
    m_form.RunRecordCommand([this] {
        db::Dataset& dossiers = db::openDataModule1().MainFile;
        dossiers.close();
        dossiers.open();
        try {
            if (!dossiers.locate(QStringLiteral("ID"), base::globals().currentDossierId))
                throw base::AppError(
                    QStringLiteral("Ce dossier n'existe plus : il a sans doute été supprimé."));
            dossiers.edit();
            TEnterFile::edit(&m_form, dossiers);
        } catch (...) {
            dossiers.cancel();
            dossiers.close();
            throw;
        }
        dossiers.cancel();
        dossiers.close();
    });
}

void DossierActions::DeleteDossier() {
    m_form.RunRecordCommand([this] {
        const int id = base::globals().currentDossierId;
        if (id == -1 ||
            !base::dialogs().confirm(QStringLiteral("Confirmez-vous la suppression de ce dossier ?")))
            return;
        // A deletion whose backup failed does not happen.
        BackupBeforeDossierDeletion(m_form);
        TWaitBox box(&m_form);
        box.start(QStringLiteral("Suppression du dossier"), QStringLiteral("Quelques instants, SVP ..."), 1);
        box.move(m_form.geometry().center() - QPoint(box.width() / 2, box.height() / 2));
        const BusyWindow busy(m_form, box);
        WaitBoxProgress progress(box);
        try {
            contracts::DeleteDossierData(db::openDataModule1(), id, &progress);
        } catch (...) {
            // A failure after the dossier was closed still leaves the window without it.
            if (base::globals().currentDossierId == -1)
                m_form.ShowClosedDossier();
            throw;
        }
        m_form.ShowClosedDossier();
    });
}

} // namespace ui
