/*
 * Lists the pages of one contract as thumbnails and runs the page commands on the selected page.
 * Unlike the files panel, the PageListModel holds its own copy of the pages. loadContract fills it
 * from contracts::LoadPages, add and edit patch it with the PageItem they get back, and a delete
 * reloads it whole. Commands read selectedPageId, which is -1 when nothing is selected; there is
 * no fallback to the first page. Selection changes are passed on as commandsChanged, and the
 * double click and Delete key click the toolbar buttons, so each command has one path.
 */
#include "ui/ContractPagesPanel.h"

#include "base/Globals.h"
#include "contracts/ContractPages.h"
#include "db/TDataModule1.h"
#include "models/PageListModel.h"
#include "publish/MailDocuments.h"
#include "ui/AttachmentDialogs.h"
#include "ui/AttachmentPopups.h"
#include "ui/ModalDialogs.h"
#include "ui/TEnterDocument.h"
#include "ui/TPreviewImage.h"
#include "ui/TSendEmail.h"
#include "ui/WaitCursor.h"

#include <QListView>
#include <QMenu>
#include <QToolButton>

namespace ui {

ContractPagesPanel::ContractPagesPanel(CommandRunner run, QWidget* parent)
    : QWidget(parent), m_run(std::move(run)) {
    setObjectName(QStringLiteral("Page_Document_Img"));
    m_model = new models::PageListModel(this);
    ListView_Document_Img = new QListView(this);
    ListView_Document_Img->setObjectName(QStringLiteral("ListView_Document_Img"));
    ListView_Document_Img->setModel(m_model);
    // Icon mode with Adjust and Static: thumbnails flow in rows, are laid out again on resize and
    // cannot be dragged. NoEditTriggers keeps captions from being edited in place.
    ListView_Document_Img->setViewMode(QListView::IconMode);
    ListView_Document_Img->setIconSize(QSize(contracts::PageThumbnailSide, contracts::PageThumbnailSide));
    ListView_Document_Img->setResizeMode(QListView::Adjust);
    ListView_Document_Img->setMovement(QListView::Static);
    ListView_Document_Img->setWordWrap(true);
    // With single selection in a one-column list, the first selected index is the only page
    // chosen.
    ListView_Document_Img->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView_Document_Img->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Builds buttons the same way as the files panel. Here every button has a member to call.
    const auto button = [this](const char* name, const char* icon, const QString& hint,
                               void (ContractPagesPanel::*command)()) {
        return AttachmentButton(this, name, icon, hint, m_run,
                                command ? std::function<void()>([this, command] { (this->*command)(); })
                                        : std::function<void()>());
    };
    Btn_Document_Img_Add = button("Btn_Document_Img_Add", "add", QStringLiteral("Ajouter une image"),
                                  &ContractPagesPanel::addPage);
    Btn_Document_Img_Edit = button("Btn_Document_Img_Edit", "picklist",
                                   QStringLiteral("Modifier cette image"), &ContractPagesPanel::editPage);
    Btn_Document_Img_Delete =
        button("Btn_Document_Img_Delete", "delete", QStringLiteral("Supprimer cette image"),
               &ContractPagesPanel::deletePage);
    Btn_Document_Img_Exe =
        button("Btn_Document_Img_Exe", "list", QStringLiteral("Visualiser"), &ContractPagesPanel::viewPage);
    Btn_Document_Img_Save =
        button("Btn_Document_Img_Save", "record", QStringLiteral("Enregistrer le document sous .."),
               &ContractPagesPanel::savePage);
    Btn_Document_Img_Email = button("Btn_Document_Img_Email", "email", QStringLiteral("Envoyer par e-mail"),
                                    &ContractPagesPanel::emailPage);

    Popup_Document_Img = new QMenu(this);
    Popup_Document_Img->setObjectName(QStringLiteral("Popup_Document_Img"));
    AddPopupItem(Popup_Document_Img, QStringLiteral("Popup_Document_Img_Add"),
                 QStringLiteral("&Ajouter un document"), Btn_Document_Img_Add);
    AddPopupItem(Popup_Document_Img, QStringLiteral("Popup_Document_Img_Edit"),
                 QStringLiteral("&Modifier ce document"), Btn_Document_Img_Edit);
    AddPopupItem(Popup_Document_Img, QStringLiteral("Popup_Document_Img_Delete"),
                 QStringLiteral("&Supprimer ce document"), Btn_Document_Img_Delete);
    AddPopupItem(Popup_Document_Img, QStringLiteral("Popup_Document_Img_Exe"),
                 QStringLiteral("&Visualiser  et imprimer"), Btn_Document_Img_Exe);
    AddPopupItem(Popup_Document_Img, QStringLiteral("Popup_Document_Img_Save"),
                 QStringLiteral("&Enregistrer le document sous .."), Btn_Document_Img_Save);
    AddPopupItem(Popup_Document_Img, QStringLiteral("Popup_Document_Img_Email"),
                 QStringLiteral("Envoyer par e&mail"), Btn_Document_Img_Email);
    ShowPopupOn(ListView_Document_Img, Popup_Document_Img);

    // Only selection changes emit commandsChanged; the listener decides what the commands show.
    connect(ListView_Document_Img->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ContractPagesPanel::commandsChanged);
    // A double click views the page through the Exe button, and Delete deletes it through the
    // delete button. Both use the same path as the toolbar.
    connect(ListView_Document_Img, &QListView::doubleClicked, Btn_Document_Img_Exe, &QToolButton::click);
    OnKey(ListView_Document_Img, Qt::Key_Delete, [this] { Btn_Document_Img_Delete->click(); });

    LayOutAttachmentPanel(this,
                          {Btn_Document_Img_Add, Btn_Document_Img_Edit, Btn_Document_Img_Delete,
                           Btn_Document_Img_Exe, Btn_Document_Img_Save, Btn_Document_Img_Email},
                          ListView_Document_Img);
}

// The list is emptied first. With -1, or when LoadPages throws, no page of the previous contract
// stays shown.
void ContractPagesPanel::loadContract(qint64 contractId) {
    m_contractId = contractId;
    m_model->setPages({});
    if (contractId >= 0)
        m_model->setPages(contracts::LoadPages(db::openDataModule1(), contractId));
}

int ContractPagesPanel::pageCount() const {
    return m_model->rowCount();
}

// Maps the selected row to its page id through the model.
qint64 ContractPagesPanel::selectedPageId() const {
    const QModelIndexList selected = ListView_Document_Img->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : m_model->pageId(selected.first().row());
}

// Does nothing without a contract or when the dialog is cancelled. The page is stored under the
// current dossier and contract. The returned PageItem is appended to the model, so the list is not
// reloaded.
void ContractPagesPanel::addPage() {
    if (m_contractId < 0)
        return;
    TEnterDocument dialog(window());
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    const WaitCursor waiting;
    const contracts::PageItem page =
        contracts::AddPage(db::openDataModule1(), base::globals().currentDossierId, m_contractId,
                           dialog.picture(), dialog.title());
    m_model->addPage(page);
}

// Runs only with a selection and while the edit button is enabled. The dialog opens on the stored
// picture and title. ChangePage gets a null QImage unless the dialog reports the picture changed,
// and the PageItem it returns replaces the model's entry.
void ContractPagesPanel::editPage() {
    const qint64 id = selectedPageId();
    if (id < 0 || !Btn_Document_Img_Edit->isEnabled())
        return;
    db::TDataModule1& module = db::openDataModule1();
    TEnterDocument dialog(window());
    dialog.setDocument(contracts::LoadPagePicture(module, id), contracts::PageTitle(module, id));
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    const WaitCursor waiting;
    m_model->updatePage(contracts::ChangePage(module, id, dialog.title(),
                                              dialog.imageChanged() ? dialog.picture() : QImage()));
}

// The list is reloaded only when DeletePage returns true. Otherwise it stays as it was.
void ContractPagesPanel::deletePage() {
    const qint64 id = selectedPageId();
    if (id < 0 || !Btn_Document_Img_Delete->isEnabled())
        return;
    if (contracts::DeletePage(db::openDataModule1(), id))
        loadContract(m_contractId);
}

// The viewer receives the contract and the selected page id.
void ContractPagesPanel::viewPage() {
    const qint64 id = selectedPageId();
    if (id >= 0)
        ShowContractPages(window(), m_contractId, id);
}

// The suggested name is the display text of the page's row in the model (column 0). The save
// dialog is named SaveDlg_Img.
void ContractPagesPanel::savePage() {
    const qint64 id = selectedPageId();
    if (id < 0)
        return;
    contracts::SavePageAs(db::openDataModule1(), id,
                          m_model->data(m_model->index(m_model->rowOfPage(id))).toString(),
                          [this](const imaging::SaveImageRequest& request) {
                              return AskSavePath(window(), QStringLiteral("SaveDlg_Img"), request);
                          });
}

// Runs only with a selection and while the email button is enabled. The page's caption comes from
// the model, as in savePage. When PreparePageMail yields nothing, no mail window opens.
void ContractPagesPanel::emailPage() {
    const qint64 id = selectedPageId();
    if (id < 0 || !Btn_Document_Img_Email->isEnabled())
        return;
    const QString caption = m_model->data(m_model->index(m_model->rowOfPage(id))).toString();
    if (const auto document = publish::PreparePageMail(db::openDataModule1(), id, caption))
        SendByMail(window(), document->entry, document->icon);
}

} // namespace ui
