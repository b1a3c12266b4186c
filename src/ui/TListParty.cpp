/*
 * Shows one kind of party (natural or legal persons) in a grid over that kind's list dataset,
 * through a PartyDirectoryModel. Adding and changing work on a second dataset, the kind's full
 * directory: it is opened on a single record, edited in EditParty and closed again. The list is
 * then reread by reload(), which selects the party concerned. Deleting works on the list dataset
 * itself. A click on a column title changes m_order and also rereads the list, keeping the party
 * that was selected. Each command is run through RunCommand, and the context menu only clicks the
 * matching buttons.
 */
#include "ui/TListParty.h"

#include "base/UserDialogs.h"
#include "contracts/PartyDirectory.h"
#include "db/TDataModule1.h"
#include "models/PartyDirectoryModel.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/GridView.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/TEnterParty.h"
#include "ui/TListCompany.h"
#include "ui/TListPeople.h"
#include "ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace ui {

namespace {

bool isPeople(contracts::PartyKind kind) {
    return kind == contracts::PartyKind::People;
}

// Each kind has two datasets. The list feeds the grid; the directory holds the one record being
// added or changed.
db::Dataset& listOf(contracts::PartyKind kind) {
    db::TDataModule1& module = db::openDataModule1();
    return isPeople(kind) ? module.PeopleList : module.CompanyList;
}

db::Dataset& directoryOf(contracts::PartyKind kind) {
    db::TDataModule1& module = db::openDataModule1();
    return isPeople(kind) ? module.People : module.Company;
}

QPushButton* listButton(QDialog* dialog, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(name);
    // With autoDefault off, Enter does not press whichever of these buttons has the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TListParty::TListParty(contracts::PartyKind kind, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_list(listOf(kind)), m_order(contracts::DefaultPartyOrder()) {
    const bool people = isPeople(kind);
    setObjectName(people ? QStringLiteral("ListPeople") : QStringLiteral("ListCompany"));
    auto* titleBar = MakeTitleBar(this,
                                  people ? QStringLiteral("  Liste des personnes physiques")
                                         : QStringLiteral("  Liste des personnes morales"),
                                  Title);

    m_model = new models::PartyDirectoryModel(kind, this);
    m_model->setDataset(&m_list);
    connect(m_model, &models::DatasetTableModel::readFailed, this,
            [](const QString& message) { base::dialogs().message(base::MessageKind::Error, message); });
    Grid_List = NewGrid(this, QStringLiteral("Grid_List"), m_model);
    Grid_List->setMinimumSize(300, 120);
    QHeaderView* header = Grid_List->horizontalHeader();
    header->setSectionsClickable(true);
    header->setStretchLastSection(true);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { sortBy(column); });
    connect(Grid_List, &QTableView::doubleClicked, this, [this] {
        // A double click means Modifier, but only when Modifier is enabled, that is, when the list
        // has rows.
        if (Btn_Edit->isEnabled())
            Btn_Edit->click();
    });

    Btn_Add = listButton(this, QStringLiteral("Btn_Add"), QStringLiteral(" &Ajouter"));
    Btn_Edit = listButton(this, QStringLiteral("Btn_Edit"), QStringLiteral(" &Modifier"));
    Btn_Delete = listButton(this, QStringLiteral("Btn_Delete"), QStringLiteral(" &Supprimer"));
    Btn_Close = listButton(this, QStringLiteral("Btn_Close"), QStringLiteral(" &Fermer"));
    auto* okCancel = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    // The directory has nothing to confirm: it only closes.
    Btn_Ok->hide();
    Btn_Cancel->hide();
    // Even hidden, the default button would still take Enter, so it stops being the default.
    Btn_Ok->setDefault(false);
    connect(Btn_Add, &QPushButton::clicked, this, [this] { RunCommand([this] { addParty(); }); });
    connect(Btn_Edit, &QPushButton::clicked, this, [this] { RunCommand([this] { editParty(); }); });
    connect(Btn_Delete, &QPushButton::clicked, this, [this] { RunCommand([this] { deleteParty(); }); });
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::reject);

    Popup_List = new QMenu(this);
    Popup_List->setObjectName(QStringLiteral("Popup_List"));
    // The buttons, the captions and the menu's actions are matched by position. The loop's count
    // of 3 and the popup lambda's index both rely on that order.
    QPushButton* const commands[] = {Btn_Add, Btn_Edit, Btn_Delete};
    const char* captions[] = {"&Ajouter", "&Modifier", "&Supprimer"};
    for (int i = 0; i < 3; ++i) {
        QAction* action = Popup_List->addAction(QString::fromUtf8(captions[i]));
        // A menu entry clicks its button, so it runs through the same enabled state and RunCommand
        // wrapping as a click on the button.
        connect(action, &QAction::triggered, commands[i], &QPushButton::click);
    }
    Grid_List->setContextMenuPolicy(Qt::CustomContextMenu);
    // The array is captured by copy, so the lambda keeps its three button pointers after the
    // constructor returns.
    connect(Grid_List, &QWidget::customContextMenuRequested, this, [this, commands](const QPoint& at) {
        const QList<QAction*> actions = Popup_List->actions();
        // Each entry is enabled just as its button is, at the moment the menu opens.
        for (int i = 0; i < actions.size(); ++i)
            actions[i]->setEnabled(commands[i]->isEnabled());
        // The position comes in viewport coordinates, hence the mapping from the viewport and not
        // from the grid.
        Popup_List->popup(Grid_List->viewport()->mapToGlobal(at));
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_Add);
    buttons->addWidget(Btn_Edit);
    buttons->addWidget(Btn_Delete);
    buttons->addLayout(okCancel, 1);
    buttons->addWidget(Btn_Close);
    AddResizeGrip(this, buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Grid_List, 1);
    layout->addLayout(buttons);

    // -1 selects the first row of the freshly read list.
    reload(-1);
    PrepareForm(this);
    ResizeWithinScreen(this, people ? 900 : 960, 480);
}

TListParty::~TListParty() {
    // The list dataset belongs to the data module. It is closed whenever a directory window goes
    // away.
    m_list.close();
}

qint64 TListParty::selectedId() const {
    // A closed list has no selection to report.
    if (!m_list.isOpen())
        return -1;
    const QModelIndexList rows = Grid_List->selectionModel()->selectedRows();
    // The grid row is turned into the party's key through the dataset, so the model's rows must
    // match the dataset's rows.
    return rows.isEmpty() ? -1 : m_list.keyAt(rows.front().row());
}

void TListParty::selectRow(int row) {
    // An empty list has nothing to select. Other rows are clamped: after the last of 5 rows is
    // deleted, row 4 becomes row 3.
    if (m_model->rowCount() == 0)
        return;
    row = std::clamp(row, 0, m_model->rowCount() - 1);
    Grid_List->selectRow(row);
    Grid_List->scrollTo(m_model->index(row, 0));
}

void TListParty::reload(qint64 partyId) {
    RunCommand([this, partyId] {
        const WaitCursor waiting;
        contracts::OpenPartyList(m_list, m_kind, m_order);
        m_model->setSortColumn(m_model->columnOf(m_order));
        // A party that is no longer found gives a negative row, which std::max turns into the
        // first row. For example, rowOfKey(42) returning -1 selects row 0.
        selectRow(partyId >= 0 ? std::max(0, m_list.rowOfKey(partyId)) : 0);
    });
    // The buttons are updated even when the reread failed, so they reflect whatever the list now
    // holds.
    updateButtons();
}

void TListParty::updateButtons() {
    const bool rows = m_list.isOpen() && m_model->rowCount() > 0;
    Btn_Edit->setEnabled(rows);
    Btn_Delete->setEnabled(rows);
}

void TListParty::sortBy(int column) {
    const QString field = m_model->fieldOf(column);
    // A column with no underlying field cannot be sorted, so its title click is ignored.
    if (field.isEmpty())
        return;
    // The selection is read before reload() replaces the list.
    const qint64 selected = selectedId();
    m_order = field;
    reload(selected);
}

void TListParty::addParty() {
    db::Dataset& directory = directoryOf(m_kind);
    const qint64 id = contracts::AppendParty(directory);
    // true marks a new record. When the user gives it up, its id is discarded and the selection
    // from before the add is kept.
    const bool kept = EditParty(this, m_kind, directory, true);
    // The directory is closed after every edit, kept or not, so the next command opens it afresh.
    directory.close();
    reload(kept ? id : selectedId());
}

void TListParty::editParty() {
    const qint64 id = selectedId();
    if (id < 0)
        return;
    db::Dataset& directory = directoryOf(m_kind);
    // A party that can no longer be opened is skipped. reload(id) then falls back to the first
    // row.
    if (contracts::OpenParty(directory, id)) {
        directory.edit();
        EditParty(this, m_kind, directory, false);
        directory.close();
    }
    reload(id);
}

void TListParty::deleteParty() {
    const qint64 id = selectedId();
    // Without a selection, or when the user answers no, nothing is deleted.
    if (id < 0 || !base::dialogs().confirm(
                      isPeople(m_kind) ? QStringLiteral("Désirez-vous supprimer cette personne physique ?")
                                       : QStringLiteral("Désirez-vous supprimer cette personne morale ?")))
        return;
    const int row = m_list.rowOfKey(id);
    // The list has changed since the selection was made: it is reread instead of deleting the
    // wrong row.
    if (row < 0)
        return reload(-1);
    // DeleteParty works on the current record, so the cursor is moved onto the party first.
    m_list.moveTo(row);
    contracts::DeleteParty(m_list, m_kind);
    updateButtons();
    // No reread here: the same row index now holds the next party, or the new last one after
    // clamping.
    selectRow(row);
}

void ShowPartyDirectory(QWidget* parent, contracts::PartyKind kind) {
    // Each kind gets its own subclass. The unique_ptr frees the window once the modal loop
    // returns.
    std::unique_ptr<TListParty> window;
    if (isPeople(kind))
        window = std::make_unique<TListPeople>(parent);
    else
        window = std::make_unique<TListCompany>(parent);
    ExecModal(*window);
}

} // namespace ui
