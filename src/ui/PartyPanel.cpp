/*
 * Lists the people or companies linked to the current contract and offers commands on those links.
 * load reads the current contract's rows into a PartyListModel that a QListView shows through
 * PartyGridDelegate. The tool buttons run add, edit, delete and e-mail through the CommandRunner,
 * and the context menu and the double-click reach the same buttons. refreshStates sets what is
 * enabled from whether a contract is shown, the row count and the selected e-mail, and editLink
 * and deleteLink emit linksChanged so that other views can follow.
 */
#include "ui/PartyPanel.h"

#include "base/UserDialogs.h"
#include "db/TDataModule1.h"
#include "models/PartyListModel.h"
#include "ui/Icons.h"
#include "ui/PartyGridDelegate.h"
#include "ui/TEnterContractParty.h"
#include "ui/TViewImage.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace ui {

namespace {

bool isPeople(contracts::PartyKind kind) {
    return kind == contracts::PartyKind::People;
}

// Opens the data module and picks the link dataset for the kind: ContractPeople for People,
// ContractCompany for the other kind.
db::Dataset& linksOf(contracts::PartyKind kind) {
    db::TDataModule1& module = db::openDataModule1();
    return isPeople(kind) ? module.ContractPeople : module.ContractCompany;
}

// The contract the links hang on; -1 while there is none or it is still being inserted.
qint64 currentContract() {
    const db::TDataModule1* module = db::dataModule1();
    if (!module)
        return -1;
    const db::Dataset& contract = module->Contract;
    // A contract still being inserted has no key for links to hang on, so it counts as none, like
    // a closed or empty dataset.
    if (!contract.isOpen() || db::IsDatasetEmpty(contract) || contract.state() == db::Dataset::State::Insert)
        return -1;
    return contract.currentKey();
}

QToolButton* panelButton(QWidget* parent, const QString& name, const QString& hint, const QString& icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(ButtonIcon(icon));
    button->setAutoRaise(true);
    return button;
}

} // namespace

PartyPanel::PartyPanel(contracts::PartyKind kind, CommandRunner run, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_run(std::move(run)) {
    const bool people = isPeople(kind);
    const QString stem = people ? QStringLiteral("PeopleList") : QStringLiteral("CompanyList");
    setObjectName(QStringLiteral("Pan_") + stem);

    m_model = new models::PartyListModel(this);
    // The navigation tree's pictures of natural and legal persons stand for a party without a photo.
    m_model->setDefaultPicture(TreeImage(people ? 4 : 6).pixmap(32, 32).toImage());
    Grid = new QListView(this);
    Grid->setObjectName(QStringLiteral("Grid_") + stem);
    Grid->setModel(m_model);
    Grid->setItemDelegate(new PartyGridDelegate(Grid));
    Grid->setUniformItemSizes(true);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Mouse tracking makes the viewport send MouseMove without a pressed button, so eventFilter
    // knows where the pointer is when gridDoubleClicked runs.
    Grid->setMouseTracking(true);
    Grid->viewport()->installEventFilter(this);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);

    Btn_Add = panelButton(this, QStringLiteral("Btn_%1_Add").arg(stem), QStringLiteral("Ajouter"),
                          QStringLiteral("add"));
    Btn_Edit = panelButton(this, QStringLiteral("Btn_%1_Edit").arg(stem), QStringLiteral("Modifier"),
                           QStringLiteral("record"));
    Btn_Delete = panelButton(this, QStringLiteral("Btn_%1_Delete").arg(stem), QStringLiteral("Supprimer"),
                             QStringLiteral("delete"));
    Btn_Email = panelButton(this, QStringLiteral("Btn_%1_Email").arg(stem),
                            QStringLiteral("Envoyer un email"), QStringLiteral("list"));
    connect(Btn_Add, &QToolButton::clicked, this, [this] { m_run([this] { addLink(); }); });
    connect(Btn_Edit, &QToolButton::clicked, this, [this] { m_run([this] { editLink(); }); });
    connect(Btn_Delete, &QToolButton::clicked, this, [this] { m_run([this] { deleteLink(); }); });
    connect(Btn_Email, &QToolButton::clicked, this, [this] { m_run([this] { sendEmail(); }); });
    connect(Grid, &QListView::doubleClicked, this, [this] { gridDoubleClicked(); });
    // Email follows Edit's state and is enabled only when the selected party has a non-blank
    // address.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Btn_Email->setEnabled(Btn_Edit->isEnabled() && !selectedEmail().trimmed().isEmpty()); });

    Popup = new QMenu(this);
    Popup->setObjectName(QStringLiteral("Popup_") + stem);
    const struct {
        const char* caption;
        QToolButton* button;
    } items[] = {{"&Ajouter", Btn_Add},
                 {"&Modifier", Btn_Edit},
                 {"&Supprimer", Btn_Delete},
                 {"&Envoyer un email", Btn_Email}};
    // Each menu action clicks its button, so the command runs through the same m_run handler as
    // the button does.
    for (const auto& item : items) {
        QAction* action = Popup->addAction(QString::fromUtf8(item.caption));
        QToolButton* button = item.button;
        connect(action, &QAction::triggered, button, &QToolButton::click);
    }
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Each item is enabled exactly when its button is.
        const QList<QAction*> actions = Popup->actions();
        const QToolButton* buttons[] = {Btn_Add, Btn_Edit, Btn_Delete, Btn_Email};
        // Actions and buttons are paired by position, so this list must keep the same order as
        // items above.
        for (int i = 0; i < actions.size(); ++i)
            actions[i]->setEnabled(buttons[i]->isEnabled());
        Popup->popup(Grid->viewport()->mapToGlobal(at));
    });

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(
        people ? QStringLiteral("Personnes physiques") : QStringLiteral("Personnes morales"), this);
    label->setObjectName(QStringLiteral("Lab_") + stem);
    label->setBuddy(Grid);
    // The caption has a line of its own: beside the buttons it was cut short in a window of 800 pixels.
    for (QToolButton* button : {Btn_Add, Btn_Edit, Btn_Delete, Btn_Email})
        header->addWidget(button);
    header->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label);
    layout->addLayout(header);
    layout->addWidget(Grid, 1);
}

void PartyPanel::load(qint64 linkId) {
    // A call made while a load is in progress returns at once.
    if (m_loading)
        return;
    m_loading = true;
    WaitCursor wait;
    // The guard's destructor clears m_loading on every way out, including the early returns and
    // exceptions.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_loading};
    // The grid is emptied first, so it stays empty when there is no contract.
    m_model->clear();
    const qint64 contract = currentContract();
    if (contract < 0 || !db::dataModule1())
        return;
    m_model->setRows(contracts::LoadPartyRows(db::dataModule1()->connection(), m_kind, contract));
    if (m_model->rowCount() == 0)
        return;
    // Any negative row from PartyRowOfLink becomes row 0; load(-1), for example, selects the first
    // party.
    const int row = std::max(0, contracts::PartyRowOfLink(m_model->rows(), linkId));
    Grid->setCurrentIndex(m_model->index(row));
}

qint64 PartyPanel::selectedLinkId() const {
    const QModelIndex current = Grid->currentIndex();
    return current.isValid() ? current.data(models::PartyListModel::LinkIdRole).toLongLong() : -1;
}

QString PartyPanel::selectedEmail() const {
    const QModelIndex current = Grid->currentIndex();
    return current.isValid() ? current.data(models::PartyListModel::EmailRole).toString() : QString();
}

void PartyPanel::refreshStates(bool contractShown) {
    const contracts::PartyCommandStates s =
        contracts::ComputePartyCommandStates(contractShown, m_model->rowCount(), selectedEmail());
    Grid->setEnabled(s.grid);
    Btn_Add->setEnabled(s.add);
    Btn_Edit->setEnabled(s.edit);
    Btn_Delete->setEnabled(s.remove);
    Btn_Email->setEnabled(s.email);
}

void PartyPanel::addLink() {
    const qint64 contract = currentContract();
    if (contract < 0)
        return;
    // Pending edits to the contract are posted before the link dataset is touched.
    db::PostIfEditing(db::openDataModule1().Contract);
    db::Dataset& links = linksOf(m_kind);
    contracts::AppendPartyLink(links, m_kind, contract);
    EditPartyLink(window(), m_kind, links);
    // The new link's key is read before the dataset is closed (-1 if the dialog left it closed),
    // so that load can select that row.
    const qint64 link = links.isOpen() ? links.currentKey() : -1;
    links.close();
    load(link);
}

void PartyPanel::editLink() {
    const qint64 link = selectedLinkId();
    if (link < 0)
        return;
    db::PostIfEditing(db::openDataModule1().Contract);
    db::Dataset& links = linksOf(m_kind);
    // When the link cannot be opened, the grid is still reloaded and linksChanged still emitted.
    if (contracts::OpenPartyLink(links, link)) {
        links.edit();
        EditPartyLink(window(), m_kind, links);
        links.close();
    }
    load(link);
    emit linksChanged(m_kind);
}

void PartyPanel::deleteLink() {
    const qint64 link = selectedLinkId();
    // Nothing is deleted unless a row is selected and the user confirms.
    if (link < 0 || !base::dialogs().confirm(
                        isPeople(m_kind) ? QStringLiteral("Désirez-vous supprimer cette personne physique ?")
                                         : QStringLiteral("Désirez-vous supprimer cette personne morale ?")))
        return;
    contracts::DeletePartyLink(linksOf(m_kind), link);
    // After the deletion the first row is selected.
    load(-1);
    emit linksChanged(m_kind);
}

void PartyPanel::sendEmail() {
    const QString address = selectedEmail().trimmed();
    // Surrounding spaces are trimmed, and the address goes to the system's mail handler as a
    // mailto URL.
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address));
}

bool PartyPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid->viewport() && event->type() == QEvent::MouseMove)
        m_pointer = static_cast<QMouseEvent*>(event)->position().toPoint();
    return QWidget::eventFilter(watched, event);
}

void PartyPanel::gridDoubleClicked() {
    if (m_model->rowCount() == 0)
        return;
    // The delegate draws the picture frame from x 4 (6 when selected) over 34 pixels, so a
    // double-click left of x 36 falls on the picture and opens the party's stored image; further
    // right it acts as Edit, and only if Edit is enabled.
    if (m_pointer.x() >= 36) {
        if (Btn_Edit->isEnabled())
            Btn_Edit->click();
        return;
    }
    m_run([this] {
        db::TDataModule1& module = db::openDataModule1();
        const qint64 party = contracts::PartyOfLink(module.connection(), m_kind, selectedLinkId());
        // A negative party id gives an empty path, which is reported in the same way as a missing
        // file.
        const QString file = party < 0          ? QString()
                             : isPeople(m_kind) ? module.personImagePath(party)
                                                : module.companyImagePath(party);
        if (file.isEmpty() || !QFile::exists(file)) {
            base::dialogs().message(base::MessageKind::Information,
                                    QStringLiteral("Pas d'image disponible."));
            return;
        }
        ViewStoredImage(window(), file);
    });
}

} // namespace ui
