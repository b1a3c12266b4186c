/*
 * Builds the main window: a drawn title bar, the menus' side bar, and a splitter holding the
 * navigation tree and the contract editor. Menu actions are wired to helper objects (dossiers,
 * maintenance, trees, search, reports), and the window follows the data module's Contract dataset.
 * Most commands pass through RunRecordCommand. It first commits the editor's pending fields, then
 * runs the command. Afterwards it closes a dossier deleted from another station, or drops a
 * contract that vanished, and refreshes every command state. While m_loading is set, opening a
 * dossier suppresses the per-change handlers, and the caller refreshes once at the end. Closing
 * finishes or posts the pending edit, closes the datasets and saves the placement and settings.
 * When the session is terminating, errors go to the console and nobody is asked anything.
 */
#include "ui/TMainForm.h"

#include "app/DatabaseConfig.h"
#include "app/Help.h"
#include "app/WindowPlacement.h"
#include "base/AppError.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "contracts/CommandStates.h"
#include "contracts/ContractCaption.h"
#include "contracts/CustomLabels.h"
#include "contracts/DossierOpening.h"
#include "contracts/Dossiers.h"
#include "contracts/RecordEditing.h"
#include "contracts/SortOrder.h"
#include "db/TDataModule1.h"
#include "db/engine/SqliteConnection.h"
#include "publish/MailServer.h"
#include "search/FastSearchCriteria.h"
#include "search/TSearchCriteria.h"
#include "ui/AlarmList.h"
#include "ui/CommandBoundary.h"
#include "ui/CommandStatesView.h"
#include "ui/ContractEditor.h"
#include "ui/ContractFilesPanel.h"
#include "ui/ContractPagesPanel.h"
#include "ui/DescriptionPage.h"
#include "ui/DossierActions.h"
#include "ui/EventPage.h"
#include "ui/HtmlMenu.h"
#include "ui/Icons.h"
#include "ui/MainMenus.h"
#include "ui/MaintenanceActions.h"
#include "ui/NavigationTree.h"
#include "ui/PrepareForm.h"
#include "ui/RecordButtons.h"
#include "ui/ReportMenu.h"
#include "ui/SearchMenu.h"
#include "ui/SideCalendar.h"
#include "ui/StatMenu.h"
#include "ui/TAbout.h"
#include "ui/TContractList.h"
#include "ui/TEnterDuplicate.h"
#include "ui/TEnterProperties.h"
#include "ui/TExportFile.h"
#include "ui/TGrandePolicesMsg.h"
#include "ui/TImportFile.h"
#include "ui/TSortList.h"
#include "ui/TreeActions.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

app::SavedPlacement savedPlacement() {
    // Copies the window placement out of the settings; storePlacement below writes it back field
    // by field.
    const base::Settings& s = base::settings();
    return {s.left, s.top, s.width, s.height, s.state};
}

void storePlacement(const app::SavedPlacement& placement) {
    base::Settings& s = base::settings();
    s.left = placement.left;
    s.top = placement.top;
    s.width = placement.width;
    s.height = placement.height;
    s.state = placement.state;
}

void reportOnConsole(const QString& text) {
    // The console takes the errors that a message box must not show, because the code runs
    // repeatedly or with nobody to answer.
    base::ConsoleDialogs().message(base::MessageKind::Error, text);
}

} // namespace

void OpenWebSite() {
    QDesktopServices::openUrl(
        QUrl(base::GetText(QStringLiteral("Common"), QStringLiteral("WebSite"), base::WebAddress)));
}

TMainForm::TMainForm(Options options, QWidget* parent)
    : QMainWindow(parent), m_options(options), m_states(*this) {
    setObjectName(QStringLiteral("MainForm"));
    buildFrame();
    connectCommands();
    connectDataModule();
    runCreationSteps();
}

TMainForm::~TMainForm() = default;

void TMainForm::buildFrame() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Pan_Main"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The drawn title bar of the design; standard frames replace it (PrepareForm).
    TitleBar = new QWidget(central);
    TitleBar->setObjectName(QStringLiteral("TitleBar"));
    Title = new QLabel(TitleBar);
    Title->setObjectName(QStringLiteral("Title"));
    auto* titleLayout = new QHBoxLayout(TitleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(Title, 1);
    // An empty name gives the product name and version only.
    setTitle(QString());
    layout->addWidget(TitleBar);

    menus = new MainMenus(*this);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(menus->sideBar());
    auto* splitter = m_splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("Splitter_Main"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(buildTreePanel());
    // The editor takes a reference to Tree_Global, so buildTreePanel() must run first, as it does
    // in the line above.
    editor = new ContractEditor(*Tree_Global, splitter);
    splitter->addWidget(editor);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // These sizes are only a start: restoreTreeWidth() applies the saved tree width on the first
    // show.
    splitter->setSizes({170, 630});
    body->addWidget(splitter, 1);
    layout->addLayout(body, 1);
    // The window takes whatever size it was left at, however small: the controls then share what there is.
    central->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setCentralWidget(central);
    // The action helpers are built last, once the menus and the editor exist. Four of them also
    // take the menus.
    dossiers = new DossierActions(*this);
    maintenance = new MaintenanceActions(*this);
    trees = new TreeActions(*this);
    searchMenu = new SearchMenu(*this, *menus);
    reportMenu = new ReportMenu(*this, *menus);
    statMenu = new StatMenu(*this, *menus);
    htmlMenu = new HtmlMenu(*this, *menus);
}

QWidget* TMainForm::buildTreePanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Pan_Tree"));
    Tree_Global = new NavigationTree(panel);
    auto* buttons = new RecordButtons(*this, panel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Tree_Global, 1);
    layout->addWidget(buttons);
    panel->setMinimumWidth(150);
    return panel;
}

void TMainForm::connectCommands() {
    connect(menus->Popup_File_Open, &QAction::triggered, dossiers, &DossierActions::ChooseAndOpenDossier);
    connect(menus->Popup_File_Close, &QAction::triggered, dossiers, &DossierActions::CloseDossier);
    connect(menus->Popup_File_Add, &QAction::triggered, dossiers, &DossierActions::CreateDossier);
    connect(menus->Popup_File_Edit, &QAction::triggered, dossiers, &DossierActions::EditDossier);
    connect(menus->Popup_File_Delete, &QAction::triggered, dossiers, &DossierActions::DeleteDossier);
    connect(menus->Popup_File_Properties, &QAction::triggered, this, [this] {
        RunCommand([this] { EditProperties(this); });
        // The calendar rereads the settings and the states are refreshed even when the properties
        // command failed.
        menus->calendar->applySettings();
        RefreshCommandStates();
    });
    connect(menus->Popup_File_Exit, &QAction::triggered, this, &QWidget::close);
    connect(menus->Popup_Parameters_People, &QAction::triggered, this, [this] {
        RunRecordCommand([this] { editor->description->openPartyDirectory(contracts::PartyKind::People); });
    });
    connect(menus->Popup_Parameters_Company, &QAction::triggered, this, [this] {
        RunRecordCommand([this] { editor->description->openPartyDirectory(contracts::PartyKind::Company); });
    });
    connect(menus->Popup_List_All, &QAction::triggered, this, &TMainForm::listAllContracts);
    connect(menus->Popup_List_Alarm, &QAction::triggered, this, &TMainForm::listAlarms);
    connect(menus->Popup_Tools_Sort, &QAction::triggered, this, &TMainForm::sortContracts);
    connect(menus->Popup_Tools_Copy, &QAction::triggered, this,
            [this] { RunRecordCommand([this] { DuplicateCurrentContract(this); }); });
    connect(menus->Popup_Tools_Import, &QAction::triggered, this, [this] {
        RunRecordCommand([this] {
            if (ImportTextFile(this))
                OpenDossierContracts(base::globals().currentDossierId, m_dossierName);
        });
    });
    connect(menus->Popup_Tools_Export, &QAction::triggered, this,
            [this] { RunRecordCommand([this] { ExportTextFile(this); }); });
    connect(menus->Popup_Tools_DataBase_Backup, &QAction::triggered, maintenance,
            &MaintenanceActions::Backup);
    connect(menus->Popup_Tools_DataBase_restore, &QAction::triggered, maintenance,
            &MaintenanceActions::Restore);
    connect(menus->Popup_Tools_DataBase_History, &QAction::triggered, maintenance,
            &MaintenanceActions::History);
    connect(menus->Popup_Tools_DataBase_Compact, &QAction::triggered, maintenance,
            &MaintenanceActions::Compact);
    connect(menus->Popup_Help_Content, &QAction::triggered, this, [] { app::OpenHelp(); });
    connect(menus->Popup_Help_About, &QAction::triggered, this, [this] { ShowAbout(this); });
    connect(menus->Btn_List, &QToolButton::clicked, this, [this] {
        RunRecordCommand([this] {
            if (db::TDataModule1* module = db::dataModule1())
                db::PostIfEditing(module->Contract);
            menus->popupList();
        });
    });

    connect(Tree_Global, &QTreeView::clicked, this, &TMainForm::treeClicked);
    connect(Tree_Global->Popup_Tree_Reset, &QAction::triggered, this,
            [this] { RunRecordCommand([this] { Tree_Global->BuildNavigationTree(); }); });
    // Keyboard moves only select the contract of the new node; only a click loads a grouping node
    // (treeClicked).
    connect(Tree_Global, &NavigationTree::keyboardMoved, this, &TMainForm::SelectTreeContract);
    connect(editor, &ContractEditor::commandsChanged, this, &TMainForm::RefreshCommandStates);
    connect(editor, &ContractEditor::commandFailed, this, &TMainForm::RecoverFromFailure);
}

void TMainForm::connectDataModule() {
    db::TDataModule1* module = db::dataModule1();
    if (!module)
        return;
    db::Dataset& contract = module->Contract;
    // The data module only notifies: what the window then fails to show is said here and goes no further.
    connect(&contract, &db::Dataset::dataChanged, this, [this, &contract] {
        // While a dossier is being opened, the opener shows the contract and refreshes the states
        // itself, once, at the end.
        if (m_loading)
            return;
        RunCommand([this, &contract] {
            // A record being inserted is not redrawn from the dataset while its entry is under
            // way.
            if (contract.state() != db::Dataset::State::Insert)
                ShowCurrentContract();
        });
        RefreshCommandStates();
    });
    connect(&contract, &db::Dataset::stateChanged, this, [this] {
        if (!m_loading)
            RefreshCommandStates();
    });
    connect(module, &db::TDataModule1::contractsDeleted, this, [this](const QList<qint64>& ids) {
        // Contracts deleted through the data module lose their nodes in the tree.
        Tree_Global->RemoveContractNodes(QStringLiteral("contract"), QString(), ids);
    });
    connect(module, &db::TDataModule1::contractTitleChanged, this, [this, module](qint64 id) {
        RunCommand([this, module, id] {
            // The caption is built from the Contract dataset's current record and given to the
            // nodes of that id.
            Tree_Global->RecaptionContractNodes(
                contracts::ContractCaption(module->Contract, QString(), QString()), id);
        });
    });
}

void TMainForm::runCreationSteps() {
    // No dossier is open from here on: the settings loaded and saved below are not any dossier's.
    base::globals().currentDossierId = -1;
    base::LoadSettings();
    base::Settings& s = base::settings();
    // The check's answer becomes the new setting, so a choice to hide the large-font message lasts
    // once the settings are saved below.
    s.hideBigFontMsg =
        RunLargeFontsCheck(this, ScreenScalePercent(screen()), s.hideBigFontMsg, m_options.interactive);
    s.firstLaunch = false;
    contracts::SetCurrencySymbol(contracts::ProgramCurrencySymbol(QLocale::system().currencySymbol()));
    // Unlike the termination path in closeEvent, this save goes through RunCommand rather than a
    // catch that writes to the console.
    RunCommand([] { base::SaveSettings(); });
    menus->calendar->applySettings();

    // No application display name: Qt would append it to every window caption.
    PrepareForm(this);
    editor->showFirstPages();
    // The closed state is shown first, so a window whose first dossier fails to open still shows
    // consistent empty pages.
    ShowClosedDossier();
    openFirstDossier();
    ShowCurrentContract();
    RefreshCommandStates();
    showAlarmsOnOpening();
}

void TMainForm::openFirstDossier() {
    db::TDataModule1* module = db::dataModule1();
    if (!module)
        return;
    bool readable = false;
    {
        // The rollback restores m_loading when the scope ends, even if the opening throws.
        const QScopedValueRollback<bool> loading(m_loading, true);
        readable = contracts::OpenFirstDossierAtStartup();
    }
    // -1 means that no dossier was opened at startup.
    const int dossier = base::globals().currentDossierId;
    if (dossier != -1) {
        RunCommand([this, module, dossier] {
            QString name;
            // The name is found by scanning the dossier list. An id with no match leaves the name
            // empty, and the title then shows no dossier.
            for (const contracts::DossierSummary& summary : contracts::ListDossiers(module->connection()))
                if (summary.id == dossier)
                    name = summary.name;
            setTitle(name);
            Tree_Global->BuildNavigationTree();
            editor->setCustomLabels(contracts::LoadCustomLabels(module->connection(), dossier));
        });
    }
    // When the dossier was unreadable, a warning follows, and in interactive mode the web site is
    // opened.
    if (readable)
        return;
    base::dialogs().message(
        base::MessageKind::Warning,
        QStringLiteral(
            "INSTABILITE DETECTEE !!\r\rL'exécutable de ce logiciel ne semble pas être compatible. "
            "Installer une mise à jour peut résoudre ce problème.\rTéléchargez et installez la mise "
            "à jour gratuite de ce logiciel sur le site ") +
            base::WebAddress + QStringLiteral(" (rubrique : MISES A JOUR)"));
    if (m_options.interactive)
        OpenWebSite();
}

void TMainForm::setTitle(const QString& dossierName) {
    // For a dossier named "Clients", the label reads " <product> <version> - Clients". The window
    // caption is the same text without its leading space.
    QString text = QStringLiteral(" ") + base::ProductName + QStringLiteral(" ") + base::ProductVersion;
    if (!dossierName.isEmpty())
        text += QStringLiteral(" - ") + dossierName;
    Title->setText(text);
    setWindowTitle(text.mid(1));
    // The import command reopens the dossier under m_dossierName, and the notice of a vanished
    // dossier names it.
    m_dossierName = dossierName;
}

// ---------------------------------------------------------------- dossiers

void TMainForm::OpenDossierContracts(int dossierId, const QString& dossierName) {
    db::TDataModule1* module = db::dataModule1();
    if (!module)
        return;
    // A field the record refuses stops the opening, and the current dossier stays as it was.
    if (!commitEdits())
        return;
    // An edit of the contract shown until now is kept, not dropped with the dataset.
    db::PostIfEditing(module->Contract);
    {
        // Title, contracts, tree and labels change while dataset notifications are muted. The
        // contract is shown and the states are refreshed once, after the scope ends.
        const QScopedValueRollback<bool> loading(m_loading, true);
        setTitle(dossierName);
        contracts::OpenDossierContracts(dossierId, dossierName);
        Tree_Global->BuildNavigationTree();
        editor->setCustomLabels(contracts::LoadCustomLabels(module->connection(), dossierId));
    }
    ShowCurrentContract();
    RefreshCommandStates();
    showAlarmsOnOpening();
}

void TMainForm::showAlarmsOnOpening() {
    // Nothing is said when no contract is in alarm.
    if (base::settings().alarm && base::globals().currentDossierId != -1)
        RunRecordCommand([this] { ShowAlarmList(this); });
}

void TMainForm::ShowClosedDossier() {
    // Resets title, pages, tree and labels, then shows whatever the Contract dataset holds.
    setTitle(QString());
    editor->showFirstPages();
    Tree_Global->clear();
    // No dossier, no labels of its own: the default captions, and nothing written for dossier -1.
    editor->setCustomLabels({});
    ShowCurrentContract();
    RefreshCommandStates();
}

// ---------------------------------------------------------------- the record

void TMainForm::ShowCurrentContract() {
    if (db::dataModule1())
        editor->showContract();
}

bool TMainForm::commitEdits() {
    return editor->commitPending();
}

void TMainForm::RunRecordCommand(const std::function<void()>& command) {
    // The command runs only when the pending fields commit. done is RunCommand's result, and its
    // false leads to the check for a vanished contract.
    const bool done = RunCommand([this, &command] {
        if (commitEdits())
            command();
    });
    // A vanished dossier takes precedence: once it is closed, the contract check is skipped. The
    // states are refreshed whatever happened.
    if (!CloseVanishedDossier() && !done)
        DropVanishedContract();
    RefreshCommandStates();
}

void TMainForm::RecoverFromFailure() {
    // Runs the same checks as RunRecordCommand when the editor reports a failed command.
    if (!CloseVanishedDossier())
        DropVanishedContract();
}

bool TMainForm::CloseVanishedDossier() {
    db::TDataModule1* module = db::dataModule1();
    const int dossier = base::globals().currentDossierId;
    // With no dossier open there is nothing that can have vanished.
    if (!module || dossier == -1)
        return false;
    bool gone = false;
    // When the existence query itself fails inside RunCommand, gone stays false and the dossier
    // stays open.
    RunCommand([&] {
        gone = !contracts::DossierExists(module->connection(), dossier);
        if (!gone)
            return;
        // The edit went with the dossier's rows: there is nothing left to record it into.
        editor->cancelEdit();
        contracts::CloseVanishedDossierData(*module);
    });
    if (!gone)
        return false;
    // The name is copied first, because ShowClosedDossier() clears m_dossierName through
    // setTitle().
    const QString name = m_dossierName;
    ShowClosedDossier();
    base::dialogs().message(base::MessageKind::Information,
                            QStringLiteral("Le dossier « %1 » a été supprimé depuis un autre poste : il est "
                                           "fermé dans cette fenêtre.")
                                .arg(name));
    return true;
}

bool TMainForm::DropVanishedContract() {
    db::TDataModule1* module = db::dataModule1();
    // Only a contract being edited can be dropped, because only then is there an edit left without
    // its record.
    if (!module || module->Contract.state() != db::Dataset::State::Edit)
        return false;
    db::Dataset& contract = module->Contract;
    const qint64 id = contract.currentKey();
    bool gone = true;
    RunCommand([&] {
        db::SqliteStatement row =
            module->connection().prepareNative(QStringLiteral("SELECT 1 FROM CONTRACT WHERE Id=?"));
        row.bindInt(1, id);
        // SELECT 1 yields a row only while the contract exists, so a step with no row means that
        // it was deleted.
        gone = !row.step();
        if (!gone)
            return;
        editor->cancelEdit();
        Tree_Global->RemoveContractNodes(QStringLiteral("contract"), QString(), id);
        // After the edit is cancelled and the node removed, the dataset is reopened without the
        // deleted row.
        db::ReopenKeepingPosition(contract);
    });
    return gone;
}

void TMainForm::sortContracts() {
    RunRecordCommand([this] {
        db::TDataModule1* module = db::dataModule1();
        // The sort is applied only when a data module exists and the user confirms the sort
        // dialog.
        if (module && ChooseSortOrder(this))
            contracts::ApplySortOrder(module->Contract, contracts::DefaultContractOrder);
    });
}

void TMainForm::listAllContracts() {
    RunRecordCommand([this] {
        if (db::TDataModule1* module = db::dataModule1())
            db::PostIfEditing(module->Contract);
        ShowAllContracts(this);
    });
}

void TMainForm::listAlarms() {
    RunRecordCommand([this] {
        if (db::TDataModule1* module = db::dataModule1())
            db::PostIfEditing(module->Contract);
        ShowAlarmListOrNotice(this);
    });
}

// ---------------------------------------------------------------- the tree

void TMainForm::treeClicked(const QModelIndex& node) {
    // A collapse (branch arrow or double click) comes with no click of the view: it loads nothing.
    // A value the record refuses is reported once, and the record stays on it.
    if (!commitEdits())
        return;
    // The commit inside RunRecordCommand now succeeds, since it was already done above. The early
    // return also skips SelectTreeContract().
    RunRecordCommand([this, node] {
        db::TDataModule1* module = db::dataModule1();
        if (!module)
            return;
        db::PostIfEditing(module->Contract);
        Tree_Global->LoadGroupingNode(node);
    });
    // Once the node is loaded, the contract of the selected node becomes the current one.
    SelectTreeContract();
}

void TMainForm::SelectTreeContract() {
    const qint64 id = Tree_Global->selectedContract();
    db::TDataModule1* module = db::dataModule1();
    // A negative id means the selected node is not a contract node.
    if (id < 0 || !module)
        return;
    RunRecordCommand([module, id] {
        const WaitCursor waiting;
        // A contract that is no longer in the dossier leaves the current one in place.
        module->Contract.locateKey(id);
    });
}

// ---------------------------------------------------------------- command states

void TMainForm::RefreshCommandStates() {
    db::TDataModule1* module = db::dataModule1();
    contracts::CommandInputs inputs;
    inputs.databaseExists = module && app::DatabaseExists();
    inputs.dossierOpen = base::globals().currentDossierId != -1;
    if (module) {
        try {
            // When the count fails, the states are computed as if no dossier existed.
            inputs.anyDossier = contracts::CountDossiers(module->connection()) > 0;
        } catch (const base::AppError& error) {
            // Said on the console only: the states are refreshed after every command and every change.
            inputs.anyDossier = false;
            reportOnConsole(error.text());
        }
        const db::Dataset& contract = module->Contract;
        inputs.editing = contract.isEditing();
        inputs.empty = !contract.isOpen() || db::IsDatasetEmpty(contract);
        // recNo is zero-based. With 5 records, 0 is first and 4 is last; an empty dataset counts
        // as both.
        inputs.atFirst = inputs.empty || contract.recNo() <= 0;
        inputs.atLast = inputs.empty || contract.recNo() >= contract.recordCount() - 1;
        inputs.pages = editor->pages->pageCount();
        inputs.pageSelected = editor->pages->selectedPageId() >= 0;
        inputs.files = editor->files->fileCount();
    }
    inputs.mailReady = publish::MailSettingsComplete(base::settings());
    if (inputs.dossierOpen) {
        // A search counts as set when its WHERE clause differs from the bare clause for the
        // dossier. On an AppError, both flags keep the values CommandInputs starts with.
        const QString bare = search::BareSearchWhere(base::globals().currentDossierId);
        try {
            inputs.fastSearchSet = search::BuildFastSearchWhere() != bare;
            inputs.searchSet = search::BuildSearchWhere() != bare;
        } catch (const base::AppError& error) {
            reportOnConsole(error.text());
        }
        inputs.keywordsKept = searchMenu && !searchMenu->keptKeywords().isEmpty();
    }
    m_states.apply(contracts::ComputeCommandStates(inputs));
    // Event and party commands need an open dossier with at least one contract.
    editor->events->refreshStates(inputs.dossierOpen && !inputs.empty);
    editor->description->refreshPartyStates(inputs.dossierOpen && !inputs.empty);
    editor->showHint(contracts::EmptyRecordHint(inputs));
}

// ---------------------------------------------------------------- placement and closing

void TMainForm::setVisible(bool visible) {
    // Only the first show is placed. The placement comes before the base class shows the window,
    // so it appears at its place; the tree width comes after.
    const bool first = visible && !m_placed;
    if (first) {
        m_placed = true;
        placeOnFirstShow();
    }
    QMainWindow::setVisible(visible);
    if (first)
        restoreTreeWidth();
}

void TMainForm::restoreTreeWidth() {
    const int treeWidth = base::settings().treeWidth;
    if (treeWidth <= 0)
        return;
    // The splitter shares out the width it has: the window is laid out first.
    if (QLayout* frame = layout())
        frame->activate();
    // Example: a splitter 800 wide with a 5-pixel handle and a saved width of 200 gives 595.
    // std::max keeps the editor at least 1 wide when the saved width is too large.
    const int rest = m_splitter->width() - m_splitter->handleWidth() - treeWidth;
    m_splitter->setSizes({treeWidth, std::max(1, rest)});
}

void TMainForm::placeOnFirstShow() {
    const QScreen* display = screen();
    if (!display)
        return;
    const app::FirstShowPlacement placed =
        app::placeOnFirstShow(savedPlacement(), display->availableGeometry());
    resize(placed.clientWidth, placed.clientHeight);
    move(placed.left, placed.top); // a top-level window's position is its frame's
    if (placed.maximise)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::closeForTermination() {
    // This flag makes closeEvent finish without asking anything and report its errors on the
    // console.
    m_terminating = true;
    close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Once a close has been accepted, any further close request passes straight through.
    if (m_closed) {
        event->accept();
        return;
    }
    if (!finishPendingEdit()) {
        // An ignored event keeps the window open on the pending edit.
        event->ignore();
        return;
    }
    // Datasets are closed only after the edit is finished. Placement and settings are saved after
    // that.
    closeDatasets();
    rememberPlacement();
    if (m_terminating) {
        try {
            base::SaveSettings();
        } catch (const base::AppError& error) {
            reportOnConsole(error.text());
        }
    } else {
        RunCommand([] { base::SaveSettings(); });
    }
    m_closed = true;
    event->accept();
}

bool TMainForm::finishPendingEdit() {
    db::TDataModule1* module = db::dataModule1();
    if (!module)
        return true;
    if (!m_terminating) {
        // A value the field refuses keeps the window open on it, for the user to correct it or to give the
        // edit up.
        if (!commitEdits())
            return false;
        // The user keeps the window and the edit, to correct or cancel it, unless the contract is gone.
        bool dropped = false;
        // Closing goes on when the post succeeds, or when the second callable finds through
        // DropVanishedContract that the contract is gone.
        return RunCommand([module] { db::PostIfEditing(module->Contract); },
                          [this, &dropped] { dropped = DropVanishedContract(); }) ||
               dropped;
    }
    // The session is ending: the fields that can be recorded are, and nobody is asked.
    if (!editor->commitPending(FieldBinding::Report::Quiet))
        for (const QString& refusal : editor->refusals())
            reportOnConsole(refusal);
    try {
        db::PostIfEditing(module->Contract);
    } catch (const base::AppError& error) {
        reportOnConsole(error.text());
        // A failed post is cancelled so that the datasets can still be closed.
        module->Contract.cancel();
    }
    return true;
}

void TMainForm::closeDatasets() {
    db::TDataModule1* module = db::dataModule1();
    if (!module)
        return;
    module->Contract.close();
    module->ContractFile.close();
    module->Event.close();
}

void TMainForm::rememberPlacement() {
    app::ShownState state = app::ShownState::Normal;
    // The state the window was in is saved with the placement, and rememberOnClose decides what is
    // kept.
    if (isMaximized())
        state = app::ShownState::Maximized;
    else if (isMinimized())
        state = app::ShownState::Minimized;
    storePlacement(app::rememberOnClose(savedPlacement(), state, frameGeometry().topLeft(), size()));
    // A zero tree width is not saved, and the earlier width stays in the settings.
    if (const int treeWidth = m_splitter->sizes().value(0); treeWidth > 0)
        base::settings().treeWidth = treeWidth;
}

} // namespace ui
