/*
 * The event page of the contract record: a two-column grid showing the event dataset, and three
 * buttons that add, change or delete the current event. Each button runs its action through the
 * CommandRunner given to the constructor. loadEvents fills the dataset for the current contract,
 * and refreshStates enables the controls from the states computed by the contracts layer. Edit and
 * delete first move the dataset onto the grid's selected row through selectCurrent. Adding needs a
 * contract that already has a key.
 */
#include "ui/EventPage.h"

#include "base/Globals.h"
#include "base/UserDialogs.h"
#include "contracts/Events.h"
#include "db/TDataModule1.h"
#include "models/DatasetTableModel.h"
#include "ui/GridView.h"
#include "ui/Icons.h"
#include "ui/TEnterEvents.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {

db::Dataset& events() {
    return db::openDataModule1().Event;
}

QToolButton* pageButton(QWidget* parent, const char* name, const QString& caption, const QString& icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setIcon(ButtonIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

EventPage::EventPage(CommandRunner run, QWidget* parent) : QWidget(parent), m_run(std::move(run)) {
    setObjectName(QStringLiteral("Page_Event"));
    Grid_Event = EmptyGrid(
        this, QStringLiteral("Grid_Event"),
        {{QStringLiteral("DateEvent"), QStringLiteral("Date"), 10, models::ColumnKind::Date, {}},
         {QStringLiteral("Description"), QStringLiteral("Description"), 0, models::ColumnKind::Text, {}}});
    // With no data module yet, the grid is left without a dataset.
    if (db::TDataModule1* module = db::dataModule1())
        DatasetModelOf(Grid_Event)->setDataset(&module->Event);
    Btn_Event_Add = pageButton(this, "Btn_Event_Add", QStringLiteral("Ajouter"), QStringLiteral("add"));
    Btn_Event_Edit = pageButton(this, "Btn_Event_Edit", QStringLiteral("Modifier"), QStringLiteral("record"));
    Btn_Event_Delete =
        pageButton(this, "Btn_Event_Delete", QStringLiteral("Supprimer"), QStringLiteral("delete"));
    connect(Btn_Event_Add, &QToolButton::clicked, this, [this] { m_run([this] { addEvent(); }); });
    connect(Btn_Event_Edit, &QToolButton::clicked, this, [this] { m_run([this] { editEvent(); }); });
    connect(Btn_Event_Delete, &QToolButton::clicked, this, [this] { m_run([this] { deleteEvent(); }); });
    // A double-click goes through the Edit button, so it does nothing when editing is disabled and
    // otherwise takes the same path as the button.
    connect(Grid_Event, &QTableView::doubleClicked, this, [this] {
        if (Btn_Event_Edit->isEnabled())
            Btn_Event_Edit->click();
    });

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(Btn_Event_Add);
    buttons->addWidget(Btn_Event_Edit);
    buttons->addWidget(Btn_Event_Delete);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttons);
    layout->addWidget(Grid_Event, 1);
}

void EventPage::loadEvents() {
    db::TDataModule1& module = db::openDataModule1();
    const db::Dataset& contract = module.Contract;
    // A contract being inserted counts as absent: key -1 is passed instead of its current key.
    const bool shown =
        contract.isOpen() && !db::IsDatasetEmpty(contract) && contract.state() != db::Dataset::State::Insert;
    contracts::LoadEvents(module.Event, shown ? contract.currentKey() : -1);
    // The first row is selected so that Edit and Delete have a target at once.
    if (!db::IsDatasetEmpty(module.Event))
        Grid_Event->selectRow(0);
}

void EventPage::refreshStates(bool contractShown) {
    const db::TDataModule1* module = db::dataModule1();
    // With no module, or a closed or empty event dataset, hasEvents is false.
    const bool hasEvents = module && module->Event.isOpen() && !db::IsDatasetEmpty(module->Event);
    const contracts::EventCommandStates s = contracts::ComputeEventCommandStates(contractShown, hasEvents);
    Grid_Event->setEnabled(s.Grid_Event);
    Btn_Event_Add->setEnabled(s.Btn_Event_Add);
    Btn_Event_Edit->setEnabled(s.Btn_Event_Edit);
    Btn_Event_Delete->setEnabled(s.Btn_Event_Delete);
}

bool EventPage::selectCurrent() {
    db::Dataset& rows = events();
    if (!rows.isOpen() || db::IsDatasetEmpty(rows))
        return false;
    const QModelIndexList selected = Grid_Event->selectionModel()->selectedRows();
    // Only the first selected row counts; with no selection the dataset stays on its current
    // record.
    rows.moveTo(selected.isEmpty() ? rows.recNo() : selected.first().row());
    return true;
}

void EventPage::addEvent() {
    db::TDataModule1& module = db::openDataModule1();
    const db::Dataset& contract = module.Contract;
    // A contract still being inserted has no Id to hang the event on.
    if (!contract.isOpen() || db::IsDatasetEmpty(contract) || contract.currentKey() < 0)
        return;
    // The new event carries the open dossier's id and the contract's key.
    contracts::AppendEvent(module.Event, base::globals().currentDossierId, contract.currentKey());
    // The grid follows the new record only when the dialog returns true.
    if (TEnterEvents::edit(window(), module.Event))
        Grid_Event->selectRow(module.Event.recNo());
}

void EventPage::editEvent() {
    if (!selectCurrent())
        return;
    db::Dataset& rows = events();
    // The dataset is put into edit before the dialog gets it.
    rows.edit();
    TEnterEvents::edit(window(), rows);
}

void EventPage::deleteEvent() {
    // Confirmation is asked only once a row has been made current.
    if (!selectCurrent() ||
        !base::dialogs().confirm(QStringLiteral("Désirez-vous supprimer cet événement ?")))
        return;
    events().remove();
}

} // namespace ui
