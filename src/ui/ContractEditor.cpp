/*
 * Builds and drives the contract panel: a title bar with heading and state, three tab bars each
 * paging a stacked widget, and the general, custom and events pages with the pages and files panel
 * beside the record. A single FieldBinding ties the controls to the Contract dataset. showContract
 * refreshes heading, fields, events, parties and attachments. Button commands go through
 * runCommand, which commits pending edits first and signals failures and command changes. Changes
 * of state or location also move the contract's nodes in the navigation tree.
 */
#include "ui/ContractEditor.h"

#include "base/AppError.h"
#include "base/UserDialogs.h"
#include "contracts/ContractCaption.h"
#include "contracts/NavigationRules.h"
#include "contracts/RecordEditing.h"
#include "db/TDataModule1.h"
#include "ui/CommandBoundary.h"
#include "ui/ContractFilesPanel.h"
#include "ui/ContractPagesPanel.h"
#include "ui/CustomFieldsPage.h"
#include "ui/DescriptionPage.h"
#include "ui/EventPage.h"
#include "ui/NavigationTree.h"
#include "ui/PickList.h"
#include "ui/StateBadge.h"
#include "ui/TSelectTreeLocation.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

namespace ui {

namespace {

// Every method reaches the Contract dataset through this, each time it needs it, rather than
// holding a reference.
db::Dataset& contract() {
    return db::openDataModule1().Contract;
}

// The heading keeps its whole text; what does not fit is drawn cut with an ellipsis.
class HeadingLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    // Painted by hand so that text() keeps the full caption, which setHeading also uses as the
    // tooltip. Only the drawn copy is cut to the current width.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect area = contentsRect();
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }
};

QStackedWidget* notebook(const QString& name, QWidget* parent) {
    auto* book = new QStackedWidget(parent);
    book->setObjectName(name);
    return book;
}

QTabBar* tabs(const QString& name, const QStringList& captions, QWidget* parent) {
    auto* bar = new QTabBar(parent);
    bar->setObjectName(name);
    // With no base line and no expanding, the tabs take only their natural width.
    bar->setDrawBase(false);
    bar->setExpanding(false);
    for (const QString& caption : captions)
        bar->addTab(caption);
    return bar;
}

} // namespace

ContractEditor::ContractEditor(NavigationTree& tree, QWidget* parent) : QWidget(parent), m_tree(tree) {
    setObjectName(QStringLiteral("Pan_Contract"));
    m_binding = new FieldBinding(contract(), this);
    // Handed to the child pages so their commands also go through runCommand and its commit-first
    // rule.
    m_run = [this](const std::function<void()>& command) { runCommand(command); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    // Pan_Record has two pages. Index 0 is the tabbed record and index 1 is the hint page, and
    // showHint switches between them.
    Pan_Record = notebook(QStringLiteral("Pan_Record"), this);
    auto* pages = new QWidget(Pan_Record);
    pages->setObjectName(QStringLiteral("Pan_Pages"));
    auto* pagesLayout = new QVBoxLayout(pages);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->setSpacing(0);
    Tab_Main = tabs(QStringLiteral("Tab_Main"),
                    {QStringLiteral("Général"), QStringLiteral("Personnalisé"), QStringLiteral("Evénements")},
                    pages);
    pagesLayout->addWidget(Tab_Main);
    AANotebook1 = notebook(QStringLiteral("AANotebook1"), pages);
    AANotebook1->addWidget(buildGeneralPage());
    // Pages are added in the order of the tab captions, because each tab index is used directly as
    // the page index.
    custom = new CustomFieldsPage(*m_binding, m_run, AANotebook1);
    AANotebook1->addWidget(custom);
    events = new EventPage(m_run, AANotebook1);
    AANotebook1->addWidget(events);
    pagesLayout->addWidget(AANotebook1, 1);
    Pan_Record->addWidget(pages);
    Pan_Record->addWidget(buildHint());
    layout->addWidget(Pan_Record, 1);
    // The binding can ask for a control to be brought into sight, and reveal turns the tab bars to
    // the pages that hold it.
    connect(m_binding, &FieldBinding::revealRequested, this, &ContractEditor::reveal);

    // Tab_Contract, AANotebook2, Tab_Img_File and AANotebook3 exist only after buildGeneralPage
    // has run above. Switching a page emits commandsChanged, so users of the panel can update what
    // they offer.
    const std::pair<QTabBar*, QStackedWidget*> switches[] = {
        {Tab_Main, AANotebook1}, {Tab_Contract, AANotebook2}, {Tab_Img_File, AANotebook3}};
    for (const auto& [bar, book] : switches) {
        connect(bar, &QTabBar::currentChanged, this, [this, book = book](int index) {
            book->setCurrentIndex(index);
            emit commandsChanged();
        });
    }
    connect(Ed_State, &QLineEdit::textChanged, this,
            [this](const QString& state) { RunCommand([this, &state] { stateShown(state); }); });
    // The badge is set once before any row is shown. m_notedState is still empty, so the tree is
    // not touched.
    stateShown(QString());

    // Escape gives up the changes not yet recorded, as the conflict messages of the record advise.
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut is limited to this panel and its children, so Escape elsewhere in the window
    // does not cancel the record.
    cancel->setContext(Qt::WidgetWithChildrenShortcut);
    // RunCommand is used directly, not runCommand, because runCommand would first commit the very
    // edits that Escape must give up.
    connect(cancel, &QShortcut::activated, this, [this] { RunCommand([this] { cancelEdit(); }); });
}

ContractEditor::~ContractEditor() = default;

QWidget* ContractEditor::buildHint() {
    auto* page = new QWidget(Pan_Record);
    page->setObjectName(QStringLiteral("Page_Hint"));
    Lab_Hint = new QLabel(page);
    Lab_Hint->setObjectName(QStringLiteral("Lab_Hint"));
    Lab_Hint->setAlignment(Qt::AlignCenter);
    Lab_Hint->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(Lab_Hint);
    return page;
}

QWidget* ContractEditor::buildTitleBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Pan_Title_Mat"));
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(0x00, 0x50, 0xD2));
    palette.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(palette);

    Lab_Title_Mat = new HeadingLabel(QStringLiteral("Contrat"), bar);
    Lab_Title_Mat->setObjectName(QStringLiteral("Lab_Title_Mat"));
    QFont bold = Lab_Title_Mat->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    Lab_Title_Mat->setFont(bold);
    // A long designation is cut on the right rather than pushing the state out of sight.
    Lab_Title_Mat->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The 80-pixel floor keeps at least the word "Contrat" visible when the state widgets take the
    // room.
    Lab_Title_Mat->setMinimumWidth(80);

    auto* state = new QWidget(bar);
    state->setObjectName(QStringLiteral("Pan_State"));
    Ed_State = m_binding->newEdit(state, QStringLiteral("Ed_State"), QStringLiteral("State"),
                                  FieldBinding::Form::Text, true);
    Ed_State->setFixedWidth(72);
    AquaImage_Status = new StateBadge(state);
    AquaImage_Status->setFixedSize(AquaImage_Status->sizeHint());
    Btn_State = CommandButton(state, QStringLiteral("Btn_State"), QStringLiteral("state"),
                              QStringLiteral("Etat du contrat"));
    // The click goes through runCommand, so pending edits are committed before the pick list
    // opens.
    connect(Btn_State, &QToolButton::clicked, this, [this] { runCommand([this] { pickState(); }); });
    // Enter in the state field acts as a click on the state button.
    OnEnterKey(Ed_State, [this] { Btn_State->click(); });
    auto* stateLayout = new QHBoxLayout(state);
    stateLayout->setContentsMargins(0, 0, 0, 0);
    stateLayout->setSpacing(4);
    stateLayout->addWidget(Ed_State);
    stateLayout->addWidget(AquaImage_Status);
    stateLayout->addWidget(Btn_State);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 4, 6, 4);
    layout->addWidget(Lab_Title_Mat, 1);
    layout->addWidget(state);
    return bar;
}

QWidget* ContractEditor::buildGeneralPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Page_General"));
    auto* record = new QWidget(page);
    record->setObjectName(QStringLiteral("Pan_Record"));
    Tab_Contract =
        tabs(QStringLiteral("Tab_Contract"),
             {QStringLiteral("Description"), QStringLiteral("Détail"), QStringLiteral("Mots-clés")}, record);
    AANotebook2 = notebook(QStringLiteral("AANotebook2"), record);
    description = new DescriptionPage(*m_binding, m_tree, m_run, AANotebook2);
    Ed_Designation = description->Ed_Designation;
    AANotebook2->addWidget(description);
    AANotebook2->addWidget(buildDetailPage());
    AANotebook2->addWidget(buildKeywordPage());
    auto* left = new QVBoxLayout(record);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(Tab_Contract);
    left->addWidget(AANotebook2, 1);

    // The record and the pages and files share the width as the user draws the line between them.
    auto* splitter = new QSplitter(Qt::Horizontal, page);
    splitter->setObjectName(QStringLiteral("Splitter_General"));
    // Neither side of the splitter can be dragged shut.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(record);
    splitter->addWidget(buildAttachmentPanel());
    // Extra width goes to the record, and the panel keeps its size.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    // Starting widths of 420 and 150 pixels. After that, the stretch factors and the user's
    // dragging decide.
    splitter->setSizes({420, 150});
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    return page;
}

QWidget* ContractEditor::buildDetailPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Page_Detail"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    Ed_Location = m_binding->newEdit(page, QStringLiteral("Ed_Location"), QStringLiteral("Location"),
                                     FieldBinding::Form::Text, true);
    QToolButton* select =
        CommandButton(page, QStringLiteral("Btn_Select_Location"), QStringLiteral("select_location"),
                      QStringLiteral("Sélectionner une localisation"));
    connect(select, &QToolButton::clicked, this, [this] { runCommand([this] { selectLocation(); }); });
    OnDoubleClick(Ed_Location, [this] {
        // The tree is only asked for a location when a row exists and its pending edits were
        // committed. A refused commit leaves the user on the field.
        if (m_binding->hasRow() && m_binding->commitPending())
            emit locationTreeRequested(contract().text(QStringLiteral("Location")));
    });
    QToolButton* remove =
        CommandButton(page, QStringLiteral("Btn_Delete_Location"), QStringLiteral("delete_location"),
                      QStringLiteral("Supprimer la localisation"));
    connect(remove, &QToolButton::clicked, this, [this] { runCommand([this] { removeLocation(); }); });
    // Enter in the location field opens the location chooser, as the select button does.
    OnEnterKey(Ed_Location, [select] { select->click(); });
    grid->addWidget(FieldLabel(page, QStringLiteral("Lab_Location"), QStringLiteral("Localisation")), 0, 0);
    grid->addWidget(EditWithButtons(page, Ed_Location, {select, remove}), 0, 1);

    auto* detail = new QPlainTextEdit(page);
    detail->setObjectName(QStringLiteral("Ed_Doc_Detail"));
    m_binding->bind(detail, QStringLiteral("Detail"));
    grid->addWidget(FieldLabel(page, QStringLiteral("Lab_Doc_Detail"), QStringLiteral("Détails")), 1, 0,
                    Qt::AlignTop);
    grid->addWidget(detail, 1, 1);

    // Remark1 has its place on this page, hidden.
    auto* remark = new QPlainTextEdit(page);
    remark->setObjectName(QStringLiteral("Memo_Remark1"));
    m_binding->bind(remark, QStringLiteral("Remark1"));
    QLabel* remarkLabel = FieldLabel(page, QStringLiteral("Lab_Remark1"), QStringLiteral("Remarques"));
    grid->addWidget(remarkLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(remark, 2, 1);
    // The field and its label are hidden, but the field stays bound to Remark1 through the
    // binding.
    remark->hide();
    remarkLabel->hide();
    // Only the detail row grows with the page, so the location row keeps its height.
    grid->setRowStretch(1, 1);
    return page;
}

QWidget* ContractEditor::buildKeywordPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Page_Keyword"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(FieldLabel(page, QStringLiteral("Lab_Keyword"), QStringLiteral("Mots clés")));
    auto* keywords = new QPlainTextEdit(page);
    keywords->setObjectName(QStringLiteral("Memo_Keyword"));
    m_binding->bind(keywords, QStringLiteral("Keyword"));
    layout->addWidget(keywords, 1);
    return page;
}

QWidget* ContractEditor::buildAttachmentPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Pan_Img_File"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Tab_Img_File =
        tabs(QStringLiteral("Tab_Img_File"), {QStringLiteral("Images"), QStringLiteral("Fichiers")}, panel);
    // Both tabs stay in sight: the panel is never narrower than they are.
    Tab_Img_File->setUsesScrollButtons(false);
    AANotebook3 = notebook(QStringLiteral("AANotebook3"), panel);
    pages = new ContractPagesPanel(m_run, AANotebook3);
    AANotebook3->addWidget(pages);
    files = new ContractFilesPanel(m_run, AANotebook3);
    AANotebook3->addWidget(files);
    // Only the pages panel passes its command changes on. The files panel is not connected here.
    connect(pages, &ContractPagesPanel::commandsChanged, this, &ContractEditor::commandsChanged);
    layout->addWidget(Tab_Img_File);
    layout->addWidget(AANotebook3, 1);
    return panel;
}

// ---------------------------------------------------------------- showing

void ContractEditor::setHeading() {
    // When ContractCaption gives an empty text the heading is just "Contrat". Otherwise the
    // heading is "Contrat " followed by the caption, and the tooltip repeats the whole text that
    // the label may draw cut.
    const QString caption = contracts::ContractCaption(contract(), QStringLiteral("("), QStringLiteral(")"));
    Lab_Title_Mat->setText(caption.isEmpty() ? QStringLiteral("Contrat")
                                             : QStringLiteral("Contrat ") + caption);
    Lab_Title_Mat->setToolTip(Lab_Title_Mat->text());
}

// The heading is set first, then the fields, events and parties. Attachments come last and reload
// only when the contract has changed.
void ContractEditor::showContract() {
    setHeading();
    m_binding->showRow();
    events->loadEvents();
    description->loadParties();
    showAttachments();
}

void ContractEditor::showAttachments() {
    // Read again only for another contract: a field written does not lose the selected page or file.
    const db::Dataset& rows = contract();
    // -1 stands for no contract, whether the dataset is closed or has no rows.
    const qint64 id = rows.isOpen() && !db::IsDatasetEmpty(rows) ? rows.currentKey() : -1;
    // The same id with ContractFile still open reloads nothing. For example, writing a field of
    // contract 12 calls this again with 12, and the page or file selected in the panels is kept.
    if (id == m_attachmentsOf && db::openDataModule1().ContractFile.isOpen())
        return;
    m_attachmentsOf = id;
    pages->loadContract(id);
    files->loadContract(id);
}

bool ContractEditor::commitPending(FieldBinding::Report report) {
    return m_binding->commitPending(report);
}

QStringList ContractEditor::refusals() const {
    return m_binding->refusals();
}

void ContractEditor::cancelEdit() {
    // Edits still held by the controls are dropped before the dataset is cancelled, so none of
    // them is written.
    m_binding->discardPending();
    // Without a data module, only the controls are reset and commandsChanged is still emitted.
    if (db::dataModule1()) {
        db::Dataset& rows = contract();
        // The key is noted before cancel, and only in Edit state. In any other state the id stays
        // -1 and the tree is not recaptioned.
        const qint64 id = rows.state() == db::Dataset::State::Edit ? rows.currentKey() : -1;
        rows.cancel();
        // The designation typed and given up was already in the tree.
        if (id >= 0 && rows.currentKey() == id)
            m_tree.RecaptionContractNodes(
                contracts::ContractNodeCaption(rows.text(QStringLiteral("Title")),
                                               rows.text(QStringLiteral("NoContract")),
                                               rows.text(QStringLiteral("State"))),
                id);
    }
    emit commandsChanged();
}

void ContractEditor::showHint(const QString& hint) {
    Lab_Hint->setText(hint);
    // A non-empty hint replaces the whole record with the hint page, and an empty one brings the
    // record back.
    Pan_Record->setCurrentIndex(hint.isEmpty() ? 0 : 1);
}

void ContractEditor::reveal(QWidget* control) {
    const std::pair<QTabBar*, QStackedWidget*> switches[] = {
        {Tab_Main, AANotebook1}, {Tab_Contract, AANotebook2}, {Tab_Img_File, AANotebook3}};
    // Every bar whose page holds the control is turned. A field nested under Général and
    // Description therefore switches both Tab_Main and Tab_Contract.
    for (const auto& [bar, book] : switches)
        for (int page = 0; page < book->count(); ++page)
            if (book->widget(page)->isAncestorOf(control))
                bar->setCurrentIndex(page);
}

void ContractEditor::showFirstPages() {
    for (QTabBar* bar : {Tab_Main, Tab_Contract, Tab_Img_File})
        bar->setCurrentIndex(0);
    // The stacks are also set directly. A bar already at 0 emits no currentChanged, so its stack
    // would otherwise stay where it was.
    for (QStackedWidget* book : {AANotebook1, AANotebook2, AANotebook3})
        book->setCurrentIndex(0);
}

void ContractEditor::setCustomLabels(const QStringList& captions) {
    custom->setLabels(captions);
}

void ContractEditor::stateShown(const QString& state) {
    AquaImage_Status->setState(state);
    // m_notedState is filled only by pickState. Empty means the text changed some other way, such
    // as a row being shown. A pick that kept the same state moves nothing.
    if (m_notedState.isEmpty() || m_notedState == state)
        return;
    // The state changed through the state list: the contract moves to its new state's node.
    db::Dataset& rows = contract();
    const qint64 id = rows.currentKey();
    // The contract's old state node is removed. A node is then inserted under StateTopCaption, a
    // slash and the display name of the new state, with a caption built from title, number and new
    // state.
    m_tree.RemoveContractNodes(QStringLiteral("contract"), QStringLiteral("state"), id);
    m_tree.InsertContractNode(
        QStringLiteral("state"),
        contracts::StateTopCaption + QLatin1Char('/') + contracts::StateDisplayName(state), id,
        contracts::ContractNodeCaption(rows.text(QStringLiteral("Title")),
                                       rows.text(QStringLiteral("NoContract")), state));
    // Cleared so that later text changes, such as showing another contract, do not move nodes.
    m_notedState.clear();
}

// ---------------------------------------------------------------- commands

void ContractEditor::runCommand(const std::function<void()>& command) {
    // If commitPending refuses, the command is skipped without any error. commandFailed is emitted
    // only when something throws.
    RunCommand(
        [this, &command] {
            if (m_binding->commitPending())
                command();
        },
        [this] { emit commandFailed(); });
    // Emitted after every run, whether it succeeded, was skipped or failed, so the available
    // commands are always recomputed.
    emit commandsChanged();
}

void ContractEditor::pickState() {
    if (!m_binding->hasRow())
        return;
    // The state before the pick is noted, so stateShown can tell whether the pick changed it and
    // move the tree node.
    m_notedState = contract().text(QStringLiteral("State")).left(255);
    ShowPickList(Ed_State, false, contracts::StateItems(), &contract(), QStringLiteral("State"), QString(),
                 QColor(Qt::white));
}

void ContractEditor::selectLocation() {
    if (!m_binding->hasRow())
        return;
    db::Dataset& rows = contract();
    const QString current = rows.text(QStringLiteral("Location"));
    QString chosen = current;
    // chosen starts as the current location and is only used if the chooser is accepted.
    // Cancelling changes nothing.
    if (!TSelectTreeLocation::choose(window(), QStringLiteral("Sélectionnez une localisation"), chosen))
        return;
    // Any pending edit of the row is recorded before the tree and the field change.
    db::PostIfEditing(rows);
    // The tree nodes move only when the location really changed, but the field is written and
    // posted in every case.
    if (chosen != current) {
        m_tree.RemoveContractNodes(QStringLiteral("contract"), QStringLiteral("location"), rows.currentKey());
        m_tree.InsertContractNode(QStringLiteral("location"),
                                  contracts::LocationsTopCaption + QLatin1Char('/') + chosen,
                                  rows.currentKey(),
                                  contracts::ContractNodeCaption(rows.text(QStringLiteral("Title")),
                                                                 rows.text(QStringLiteral("NoContract")),
                                                                 rows.text(QStringLiteral("State"))));
    }
    // EditIfBrowsing, setValue and PostIfEditing write this one field and record it at once.
    db::EditIfBrowsing(rows);
    rows.setValue(QStringLiteral("Location"), chosen);
    db::PostIfEditing(rows);
}

void ContractEditor::removeLocation() {
    db::Dataset& rows = contract();
    // Nothing changes without a row, or when the user declines the confirmation.
    if (!m_binding->hasRow() ||
        !base::dialogs().confirm(QStringLiteral("Désirez-vous supprimer la localisation ?")))
        return;
    // The location node goes from the tree first. The field is then emptied and posted, and no new
    // node is inserted.
    m_tree.RemoveContractNodes(QStringLiteral("contract"), QStringLiteral("location"), rows.currentKey());
    db::EditIfBrowsing(rows);
    rows.setValue(QStringLiteral("Location"), QString());
    db::PostIfEditing(rows);
}

} // namespace ui
