/*
 * Shows the files attached to one contract in a grid and runs the file commands on the grid's
 * current row. An AttachedFilesModel reads the data module's ContractFile dataset, so loadContract
 * only reloads that dataset through contracts::LoadFiles. Each command starts from currentFileId,
 * and any command that needs a file returns at once on -1. The model's reset and row-removal
 * signals move the grid back to its first row when it has no current index. The grid's double
 * click and Delete key click the toolbar buttons, so each command has a single path.
 */
#include "ui/ContractFilesPanel.h"

#include "base/Globals.h"
#include "contracts/ContractFiles.h"
#include "db/TDataModule1.h"
#include "models/AttachedFilesModel.h"
#include "publish/MailDocuments.h"
#include "ui/AttachmentDialogs.h"
#include "ui/AttachmentPopups.h"
#include "ui/GridView.h"
#include "ui/TSendEmail.h"
#include "ui/WaitCursor.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace ui {

ContractFilesPanel::ContractFilesPanel(CommandRunner run, QWidget* parent)
    : QWidget(parent), m_run(std::move(run)) {
    setObjectName(QStringLiteral("Page_Document_File"));
    m_model = new models::AttachedFilesModel(this);
    // The model takes its rows from the module's ContractFile dataset itself, so whatever
    // LoadFiles leaves there appears in the grid without any call on the model.
    m_model->setDataset(&db::openDataModule1().ContractFile);
    Grid_Document_File = NewGrid(this, QStringLiteral("Grid_Document_File"), m_model);
    Grid_Document_File->horizontalHeader()->setStretchLastSection(true);
    // Icons use the model's square IconSide, so every row is sized for the same thumbnail.
    Grid_Document_File->setIconSize(
        QSize(models::AttachedFilesModel::IconSide, models::AttachedFilesModel::IconSide));
    // A contract without files shows a white grid.
    QPalette white = Grid_Document_File->palette();
    white.setColor(QPalette::Base, Qt::white);
    Grid_Document_File->setPalette(white);

    // Builds one toolbar button. A null member pointer gives an empty std::function, as for the
    // edit button. Otherwise the lambda captures this and the member pointer and calls the member
    // on this panel.
    const auto button = [this](const char* name, const char* icon, const QString& hint,
                               void (ContractFilesPanel::*command)()) {
        return AttachmentButton(this, name, icon, hint, m_run,
                                command ? std::function<void()>([this, command] { (this->*command)(); })
                                        : std::function<void()>());
    };
    Btn_Document_File_Add = button("Btn_Document_File_Add", "add", QStringLiteral("Ajouter un fichier"),
                                   &ContractFilesPanel::attachFile);
    Btn_Document_File_Edit =
        button("Btn_Document_File_Edit", "picklist", QStringLiteral("Modifier ce fichier"), nullptr);
    // The edit button has no command, so it is hidden. It still goes into the layout list below,
    // and its popup item is hidden too.
    Btn_Document_File_Edit->hide();
    Btn_Document_File_Delete =
        button("Btn_Document_File_Delete", "delete", QStringLiteral("Supprimer ce fichier"),
               &ContractFilesPanel::deleteFile);
    Btn_Document_File_Exe =
        button("Btn_Document_File_Exe", "list", QStringLiteral("Visualiser"), &ContractFilesPanel::openFile);
    Btn_Document_File_Save =
        button("Btn_Document_File_Save", "record", QStringLiteral("Enregistrer le document sous .."),
               &ContractFilesPanel::saveFile);
    Btn_Document_File_Email = button("Btn_Document_File_Email", "email", QStringLiteral("Envoyer par e-mail"),
                                     &ContractFilesPanel::emailFile);

    Popup_Document_File = new QMenu(this);
    Popup_Document_File->setObjectName(QStringLiteral("Popup_Document_File"));
    AddPopupItem(Popup_Document_File, QStringLiteral("Popup_Document_File_Add"),
                 QStringLiteral("&Ajouter un fichier"), Btn_Document_File_Add);
    AddPopupItem(Popup_Document_File, QStringLiteral("Popup_Document_File_Edit"),
                 QStringLiteral("&Modifier ce fichier"), Btn_Document_File_Edit)
        ->setVisible(false);
    AddPopupItem(Popup_Document_File, QStringLiteral("Popup_Document_File_Delete"),
                 QStringLiteral("&Supprimer ce fichier"), Btn_Document_File_Delete);
    AddPopupItem(Popup_Document_File, QStringLiteral("Popup_Document_File_Exe"), QStringLiteral("&Exécuter"),
                 Btn_Document_File_Exe);
    AddPopupItem(Popup_Document_File, QStringLiteral("Popup_Document_File_Save"),
                 QStringLiteral("&Enregistrer le document sous .."), Btn_Document_File_Save);
    AddPopupItem(Popup_Document_File, QStringLiteral("Popup_Document_File_Email"),
                 QStringLiteral("Envoyer par e&mail"), Btn_Document_File_Email);
    ShowPopupOn(Grid_Document_File, Popup_Document_File);

    // A double click and the Delete key click the buttons, so they take the same path as the
    // toolbar and the popup.
    connect(Grid_Document_File, &QTableView::doubleClicked, Btn_Document_File_Exe, &QToolButton::click);
    OnKey(Grid_Document_File, Qt::Key_Delete, [this] { Btn_Document_File_Delete->click(); });
    // After a reload (reset) or a deletion (rows removed), the grid can be left without a current
    // index. selectFirstRow then moves it back onto a row.
    connect(m_model, &QAbstractItemModel::modelReset, this, &ContractFilesPanel::selectFirstRow);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ContractFilesPanel::selectFirstRow);

    LayOutAttachmentPanel(this,
                          {Btn_Document_File_Add, Btn_Document_File_Edit, Btn_Document_File_Delete,
                           Btn_Document_File_Exe, Btn_Document_File_Save, Btn_Document_File_Email},
                          Grid_Document_File);
}

// m_contractId is set before the load. If LoadFiles throws, attachFile already targets the new
// contract.
void ContractFilesPanel::loadContract(qint64 contractId) {
    const WaitCursor waiting;
    m_contractId = contractId;
    contracts::LoadFiles(db::openDataModule1(), contractId);
}

int ContractFilesPanel::fileCount() const {
    return m_model->rowCount();
}

// Returns -1 when there is no dataset or no row. Otherwise it returns the dataset key of the
// current row, or of row 0 when no index is current. Example: with three rows and none current, it
// returns keyAt(0).
qint64 ContractFilesPanel::currentFileId() const {
    const db::Dataset* rows = m_model->dataset();
    if (!rows || m_model->rowCount() == 0)
        return -1;
    const QModelIndex current = Grid_Document_File->currentIndex();
    return rows->keyAt(current.isValid() ? current.row() : 0);
}

// The cursor goes on column 1 of the first row, and only when no index is valid. A current row
// that is still valid after a removal is left as it is.
void ContractFilesPanel::selectFirstRow() {
    if (m_model->rowCount() > 0 && !Grid_Document_File->currentIndex().isValid())
        Grid_Document_File->setCurrentIndex(m_model->index(0, 1));
}

// Does nothing with no contract (-1) or when the file dialog returns an empty choice. The new file
// id is looked up in the dataset. If its row is found (≥ 0), that row becomes current; if not
// (-1), the cursor stays where it was.
void ContractFilesPanel::attachFile() {
    if (m_contractId < 0)
        return;
    const QString chosen = AskFileToAttach(window());
    if (chosen.isEmpty())
        return;
    const WaitCursor waiting;
    const qint64 id =
        contracts::AttachFile(db::openDataModule1(), base::globals().currentDossierId, m_contractId, chosen);
    const int row = m_model->dataset()->rowOfKey(id);
    if (row >= 0)
        Grid_Document_File->setCurrentIndex(m_model->index(row, 1));
}

// Runs only with a current file and while the delete button is enabled. Deletion goes through
// contracts::DeleteFile on the module.
void ContractFilesPanel::deleteFile() {
    const qint64 id = currentFileId();
    if (id >= 0 && Btn_Document_File_Delete->isEnabled())
        contracts::DeleteFile(db::openDataModule1(), id);
}

// ExtractFileCopy yields a path to a copy of the stored file. An empty path means nothing is
// opened.
void ContractFilesPanel::openFile() {
    const qint64 id = currentFileId();
    if (id < 0)
        return;
    const QString copy = contracts::ExtractFileCopy(db::openDataModule1(), id);
    if (!copy.isEmpty())
        OpenWithDesktop(copy);
}

// SaveFileAs receives a callback that asks for the path in a dialog named SaveDlg_File, parented
// to this window.
void ContractFilesPanel::saveFile() {
    const qint64 id = currentFileId();
    if (id < 0)
        return;
    contracts::SaveFileAs(db::openDataModule1(), id, [this](const imaging::SaveImageRequest& request) {
        return AskSavePath(window(), QStringLiteral("SaveDlg_File"), request);
    });
}

// Runs only with a current file and while Btn_Document_File_Exe is enabled. When PrepareFileMail
// yields nothing, no mail window opens.
void ContractFilesPanel::emailFile() {
    const qint64 id = currentFileId();
    if (id < 0 || !Btn_Document_File_Exe->isEnabled())
        return;
    if (const auto document = publish::PrepareFileMail(db::openDataModule1(), id))
        SendByMail(window(), document->entry, document->icon);
}

} // namespace ui
