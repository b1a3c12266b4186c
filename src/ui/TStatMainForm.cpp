/*
 * Shows saved statistics as a tree of folders and entries, and shows the selected entry's result
 * on three pages: a pie chart, a statistic HTML page and an HTML page of the whole list. Clicking
 * an entry, or releasing a key in the tree, runs it. The script is read from the saved tables and
 * computed, the result feeds the chart and two result files that the browsers load, and it is kept
 * in m_result for text export. Adding, duplicating and editing go through TStatBuilder and write
 * entries to the database at once, while the tree is saved once when the dialog closes. Button and
 * menu states are recomputed from the selected node's type and the current tab.
 */
#include "ui/TStatMainForm.h"

#include "base/AppError.h"
#include "base/Globals.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "base/Win1252.h"
#include "builders/DefinitionFile.h"
#include "builders/QueryOutput.h"
#include "builders/StatPages.h"
#include "builders/StatViewerStates.h"
#include "models/SavedTreeModel.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/ModalDialogs.h"
#include "ui/PickList.h"
#include "ui/PrepareForm.h"
#include "ui/StatPieChart.h"
#include "ui/TStatBuilder.h"
#include "ui/WaitCursor.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBrowser>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace ui {

namespace {

// Catalogue section for this window's texts; it is also passed to SavedTreeWindow.
const QString Section = QStringLiteral("StatMainForm");

// Both mark texts start with a space; marksChanged compares Ed_Mark's text exactly with
// percentText(), so the two must be built the same way.
QString percentText() {
    return QLatin1Char(' ') +
           base::GetText(Section, QStringLiteral("String9"), QStringLiteral("Pourcentage"));
}

QString valueText() {
    return QLatin1Char(' ') + base::GetText(Section, QStringLiteral("String10"), QStringLiteral("Valeur"));
}

const builders::SavedTables Tables = builders::SavedTables::statistics();

// The script of a statistic; empty when it has none.
QString scriptOf(db::SqliteConnection& connection, qint64 id) {
    // A read failure becomes an empty script: runStatistic then shows nothing, and the builder
    // receives an empty script.
    try {
        return builders::ReadSavedScript(connection, Tables, id);
    } catch (const base::AppError&) {
        return {};
    }
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TStatMainForm::TStatMainForm(db::SqliteConnection& connection, int dossierId, QWidget* parent)
    : SavedTreeWindow(connection, dossierId, Section, parent) {
    setObjectName(QStringLiteral("StatMainForm"));
    buildWindow();
    buildMenus();

    // Ed_Mark's textChanged was connected in buildWindow, so this also sets the chart's marks to
    // percentages; the rotation tooltip then replaces the plain one set there.
    Ed_Mark->setText(percentText());
    Btn_Rotation->setToolTip(text("String8", "Rotation ON"));
    m_tree->load(builders::LoadSavedTree(connection, Tables));
    // The first top-level node is made current but not run; statistics run only on a click, a key
    // or a command.
    if (m_tree->rowCount() > 0)
        tree_Query->setCurrentIndex(m_tree->index(0, 0));
    showPage(0);
    PrepareForm(this);
}

TStatMainForm::~TStatMainForm() = default;

// Returns 0 for no node, otherwise the int of SavedNodeType::Folder or ::Entry; the commands below
// compare the result with the literals 1 and 2.
int TStatMainForm::typeOf(const QModelIndex& node) const {
    if (!node.isValid())
        return 0;
    return m_tree->isFolder(node) ? int(builders::SavedNodeType::Folder)
                                  : int(builders::SavedNodeType::Entry);
}

void TStatMainForm::showViewer(db::SqliteConnection& connection, int dossierId, QWidget* parent) {
    TStatMainForm viewer(connection, dossierId, parent);
    ExecModal(viewer);
}

// Fixed file names: every run overwrites both pages, and exportHtml copies whichever page the
// current tab picks.
QString TStatMainForm::statisticPagePath() {
    return builders::ResultPagePath(QStringLiteral("StatTmp1.Html"));
}

QString TStatMainForm::listPagePath() {
    return builders::ResultPagePath(QStringLiteral("StatTmp2.Html"));
}

void TStatMainForm::buildWindow() {
    makeTreeView(new models::SavedTreeModel({TreeImage(1), TreeImage(0), TreeImage(18)}, this));
    tree_Query->installEventFilter(this);
    // A click runs the selected node, while a change of current index only refreshes the button
    // states.
    connect(tree_Query, &QTreeView::clicked, this, [this] { RunCommand([this] { runSelected(); }); });
    connect(tree_Query->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { updateStates(); });
    connect(tree_Query, &QTreeView::customContextMenuRequested, this,
            [this](const QPoint& at) { openTreeMenu(tree_Query->viewport()->mapToGlobal(at), true); });

    Panel_Result_Title = new QLabel(QStringLiteral("Sélectionnez une statistique"), this);
    Panel_Result_Title->setObjectName(QStringLiteral("Panel_Result_Title"));

    TabNoteBook = new QTabBar(this);
    TabNoteBook->setObjectName(QStringLiteral("TabNoteBook"));
    AANotebook1 = new QStackedWidget(this);
    AANotebook1->setObjectName(QStringLiteral("AANotebook1"));
    graphe = new StatPieChart(this);
    WebBrowser_Stat = new QTextBrowser(this);
    WebBrowser_Stat->setObjectName(QStringLiteral("WebBrowser_Stat"));
    WebBrowser_Result = new QTextBrowser(this);
    WebBrowser_Result->setObjectName(QStringLiteral("WebBrowser_Result"));
    const QString tabs[] = {text("TabNoteBook.TabsList[0]", "Statistique graphique"),
                            text("TabNoteBook.TabsList[1]", "Statistique texte"),
                            text("TabNoteBook.TabsList[2]", "Toute la liste")};
    QWidget* pages[] = {graphe, WebBrowser_Stat, WebBrowser_Result};
    // Tab i and stack page i show the same view, so showPage can use one index for both.
    for (int i = 0; i < 3; ++i) {
        TabNoteBook->addTab(tabs[i]);
        auto* page = new QWidget(AANotebook1);
        page->setObjectName(tabs[i]);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pages[i]);
        AANotebook1->addWidget(page);
    }
    connect(TabNoteBook, &QTabBar::currentChanged, this, [this](int page) { showPage(page); });

    Btn_Add = button(this, "Btn_Add", QStringLiteral(" &Ajouter"));
    Btn_Delete = button(this, "Btn_Delete", QStringLiteral(" &Supprimer"));
    Btn_Export = button(this, "Btn_Export", QStringLiteral(" &Exporter"));
    Btn_Printer = button(this, "Btn_Printer", QStringLiteral(" &Imprimer"));
    Btn_Rotation = button(this, "Btn_Rotation", QStringLiteral(" &Rotation"));
    Btn_Rotation->setToolTip(QStringLiteral("Rotation"));
    Btn_Mark = button(this, "Btn_Mark", QString());
    Btn_Mark->setIcon(ButtonIcon(QStringLiteral("picklist")));
    Ed_Mark = new QLineEdit(this);
    Ed_Mark->setObjectName(QStringLiteral("Ed_Mark"));
    Ed_Mark->setReadOnly(true);
    Ed_Mark->setMaxLength(255);
    Ed_Mark->installEventFilter(this);
    Btn_Close = button(this, "Btn_Close", QStringLiteral(" &Fermer"));
    connect(Btn_Add, &QPushButton::clicked, this,
            [this] { openTreeMenu(Btn_Add->mapToGlobal(QPoint(0, Btn_Add->height())), false); });
    connect(Btn_Delete, &QPushButton::clicked, this, [this] { RunCommand([this] { deleteNode(); }); });
    connect(Btn_Printer, &QPushButton::clicked, this, [this] {
        // Each click makes a new high-resolution printer; printChart throws when painting on it
        // cannot start.
        RunCommand([this] {
            QPrinter printer(QPrinter::HighResolution);
            printChart(printer);
        });
    });
    connect(Btn_Rotation, &QPushButton::clicked, this, [this] { toggleRotation(); });
    connect(Btn_Mark, &QPushButton::clicked, this, [this] { chooseMarks(); });
    connect(Ed_Mark, &QLineEdit::textChanged, this, [this](const QString& t) { marksChanged(t); });
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);

    auto* left = new QVBoxLayout;
    left->addWidget(tree_Query);
    auto* right = new QVBoxLayout;
    right->addWidget(Panel_Result_Title);
    right->addWidget(TabNoteBook);
    right->addWidget(AANotebook1, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 3);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Btn_Add), static_cast<QWidget*>(Btn_Delete),
                       static_cast<QWidget*>(Btn_Export), static_cast<QWidget*>(Btn_Printer),
                       static_cast<QWidget*>(Btn_Rotation), static_cast<QWidget*>(Ed_Mark),
                       static_cast<QWidget*>(Btn_Mark)})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(Btn_Close);
    auto* grip = new QSizeGrip(this);
    grip->setObjectName(QStringLiteral("RezisePad"));
    buttons->addWidget(grip, 0, Qt::AlignBottom | Qt::AlignRight);
    QLabel* caption = nullptr;
    QWidget* titleBar = MakeTitleBar(this, QStringLiteral("  Visualiseur de statistiques"), caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    setMinimumSize(401, 201);
    resize(780, 540);
}

void TStatMainForm::buildMenus() {
    makeMenus(QStringLiteral("Ajouter une s&tatistique"));
    const std::pair<QAction*, void (TStatMainForm::*)()> commands[] = {
        {Popup_Tree_AddFolder, &TStatMainForm::addFolder},
        {Popup_Tree_AddSubFolder, &TStatMainForm::addSubFolder},
        {Popup_Tree_AddRequest, &TStatMainForm::addStatistic},
        {Popup_Tree_Copy, &TStatMainForm::duplicateStatistic},
        {Popup_Tree_Edit, &TStatMainForm::editNode},
        {Popup_Tree_Delete, &TStatMainForm::deleteNode},
        {Popup_Export_Text, &TStatMainForm::exportText},
        {Popup_Export_Html, &TStatMainForm::exportHtml}};
    // Each menu action runs its command inside RunCommand, in the same way the buttons do.
    for (const auto& [action, run] : commands)
        connect(action, &QAction::triggered, this,
                [this, run] { RunCommand([this, run] { (this->*run)(); }); });
    Btn_Export->setMenu(Popup_Export);
}

QModelIndex TStatMainForm::selectedNode() const {
    return tree_Query->currentIndex();
}

void TStatMainForm::selectNode(const QModelIndex& node) {
    tree_Query->setCurrentIndex(node);
    tree_Query->scrollTo(node);
    updateStates();
}

void TStatMainForm::updateStates() {
    // Every flag comes from the node type and the current tab, so this runs after each selection
    // or tab change.
    const builders::StatViewerStates states =
        builders::ComputeStatViewerStates(typeOf(selectedNode()), TabNoteBook->currentIndex());
    Btn_Add->setEnabled(states.addEnabled);
    Btn_Delete->setEnabled(states.deleteEnabled);
    Btn_Export->setEnabled(states.exportEnabled);
    Btn_Printer->setEnabled(states.printerEnabled);
    Btn_Rotation->setEnabled(states.rotationEnabled);
    Btn_Export->setVisible(states.exportVisible);
    Btn_Printer->setVisible(states.printerVisible);
    Btn_Rotation->setVisible(states.printerVisible);
}

void TStatMainForm::showPage(int page) {
    // Setting the tab index emits currentChanged, which calls showPage again; in that second call
    // the inequality test finds the tab already in place, so the calls stop there.
    if (TabNoteBook->currentIndex() != page)
        TabNoteBook->setCurrentIndex(page);
    AANotebook1->setCurrentIndex(page);
    updateStates();
}

void TStatMainForm::openTreeMenu(const QPoint& at, bool withEditItems) {
    // withEditItems is true for the tree's context menu, which uses the node under the cursor and
    // makes it current. It is false for the Add button, which uses the current node and hides Edit
    // and Delete.
    const QModelIndex node =
        withEditItems ? tree_Query->indexAt(tree_Query->viewport()->mapFromGlobal(at)) : selectedNode();
    if (withEditItems && node.isValid())
        selectNode(node);
    const builders::StatTreeMenuStates states = builders::ComputeStatTreeMenuStates(typeOf(node));
    Popup_Tree_AddFolder->setEnabled(states.addFolder);
    Popup_Tree_AddSubFolder->setEnabled(states.addSubFolder);
    Popup_Tree_AddRequest->setEnabled(states.addStatistic);
    Popup_Tree_Copy->setVisible(states.duplicateVisible);
    Popup_Tree_Edit->setVisible(withEditItems);
    Popup_Tree_Delete->setVisible(withEditItems);
    Popup_Tree_Edit->setEnabled(states.edit);
    Popup_Tree_Delete->setEnabled(states.remove);
    // A context click on empty space opens the menu only when a folder may be added there; the Add
    // button always opens it.
    if (!withEditItems || node.isValid() || states.addFolder)
        Popup_Tree->popup(at);
}

void TStatMainForm::runSelected() {
    const QModelIndex node = selectedNode();
    // Only a node of type 2 runs; for any other node the pages keep the last result.
    if (typeOf(node) == 2)
        runStatistic(node);
    tree_Query->setFocus();
    updateStates();
}

void TStatMainForm::runStatistic(const QModelIndex& node) {
    const QString title = node.data().toString();
    Panel_Result_Title->setText(title);
    WaitCursor wait;
    try {
        const QString script = scriptOf(m_connection, m_tree->idOf(node));
        // An empty or unreadable script clears the chart and stops. The title panel already shows
        // the new title, while the HTML pages and m_result keep the previous run.
        if (builders::StatScript::parse(script).isEmpty()) {
            graphe->clear();
            return;
        }
        const builders::DataBaseDefinition definition =
            builders::DataBaseDefinition::load(builders::StatDataBaseDefPath());
        builders::StatResult result =
            builders::ComputeStatistic(m_connection, script, definition, m_dossierId);
        QList<double> values;
        QStringList labels;
        // Each result row becomes one slice, with its value converted to a double and its label.
        for (const builders::StatRow& row : result.rows) {
            values << row.value.toDouble();
            labels << row.label;
        }
        graphe->setSlices(values, labels);
        builders::WriteHtmlLines(statisticPagePath(), builders::StatisticPageLines(title, result));
        WebBrowser_Stat->setSource(QUrl::fromLocalFile(statisticPagePath()));
        WebBrowser_Stat->reload();
        builders::WriteHtmlLines(listPagePath(), builders::QueryHtmlLines(title, result.list));
        WebBrowser_Result->setSource(QUrl::fromLocalFile(listPagePath()));
        WebBrowser_Result->reload();
        // m_result is replaced only after both pages are written, so a run that fails keeps the
        // previous result for export.
        m_result = std::move(result);
    } catch (const base::AppError& error) {
        base::dialogs().message(base::MessageKind::Error,
                                builders::StatExecutionMessage(title, error.text()));
    }
}

void TStatMainForm::addStatistic() {
    const QModelIndex folder = selectedNode();
    // A statistic can be added only under a node of type 1; the new entry goes one level below it,
    // and the folder is expanded before the entry is selected and run.
    if (typeOf(folder) != 1)
        return;
    QString title, script;
    if (!TStatBuilder::edit(this, m_connection, m_dossierId, title, script))
        return;
    const qint64 id =
        builders::AddSavedEntry(m_connection, Tables, title, m_tree->levelOf(folder) + 1, script);
    const QModelIndex node = m_tree->append(folder, builders::SavedNodeType::Entry, id, title);
    tree_Query->expand(folder);
    selectNode(node);
    runSelected();
}

void TStatMainForm::duplicateStatistic() {
    const QModelIndex source = selectedNode();
    // The copy starts with an empty title and the source's script, and is placed next to the
    // source at the same level; it is not run.
    if (typeOf(source) != 2)
        return;
    QString title;
    QString script = scriptOf(m_connection, m_tree->idOf(source));
    if (!TStatBuilder::edit(this, m_connection, m_dossierId, title, script))
        return;
    const qint64 id = builders::AddSavedEntry(m_connection, Tables, title, m_tree->levelOf(source), script);
    selectNode(m_tree->append(source.parent(), builders::SavedNodeType::Entry, id, title));
}

void TStatMainForm::editNode() {
    const QModelIndex node = selectedNode();
    // Any node other than type 2, including no node, goes to editFolder.
    if (typeOf(node) != 2) {
        editFolder(node);
        return;
    }
    const qint64 id = m_tree->idOf(node);
    QString title = node.data().toString();
    QString script = scriptOf(m_connection, id);
    // The tree label and the saved script change only on OK.
    if (TStatBuilder::edit(this, m_connection, m_dossierId, title, script)) {
        m_tree->rename(node, title);
        builders::WriteSavedScript(m_connection, Tables, id, script);
    }
    // Run again whatever the builder's answer.
    runSelected();
}

void TStatMainForm::exportText() {
    // Runs the selection first so that m_result matches it; when the selection is not a statistic,
    // the last run's result is exported instead.
    runSelected();
    if (!m_result)
        return;
    const QString path =
        askSavePath(QStringLiteral("SaveDialog"), text("String3", "Exportation au format texte"),
                    text("String4", "Fichier text|*.txt;*.csv;"), QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw base::AppError(text("Message2", "Impossible de créer le fichier") + QLatin1Char(' ') + path);
    WaitCursor wait;
    // Tab 1 writes the statistic table, and every other tab writes the full list.
    const bool statisticPage = TabNoteBook->currentIndex() == 1;
    const QStringList lines =
        builders::QueryTextLines(statisticPage ? builders::StatisticTable(*m_result) : m_result->list);
    // Each line ends with CRLF, the last one included, and the text is encoded as Windows-1252
    // before writing; a negative write result counts as failure.
    if (file.write(base::win1252::encode(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"))) < 0)
        throw base::AppError(text("Message2", "Impossible de créer le fichier") + QLatin1Char(' ') + path);
}

void TStatMainForm::exportHtml() {
    // Tab 1 exports the statistic page; the chart tab and the list tab both export the list page.
    const QString page = TabNoteBook->currentIndex() == 1 ? statisticPagePath() : listPagePath();
    const QString path =
        askSavePath(QStringLiteral("SaveDialog"), text("String5", "Exportation au format html"),
                    text("String6", "Page web|*.html;*.htm;"), QStringLiteral("html"));
    if (path.isEmpty())
        return;
    // A copy of the page shown, as it was written by the last run.
    QFile::remove(path);
    // The removal just above is needed because QFile::copy does not overwrite an existing file.
    if (!QFile::copy(page, path))
        throw base::AppError(QStringLiteral("Impossible d'écrire le fichier %1.").arg(path));
}

void TStatMainForm::toggleRotation() {
    graphe->setRotating(!graphe->isRotating());
    // The tooltip names what the next click will do.
    Btn_Rotation->setToolTip(graphe->isRotating() ? text("String7", "Rotation OFF")
                                                  : text("String8", "Rotation ON"));
}

void TStatMainForm::chooseMarks() {
    ShowPickList(Ed_Mark, false, {percentText(), valueText()}, nullptr, QString(), QString(),
                 QColor(255, 255, 255));
}

void TStatMainForm::marksChanged(const QString& marks) {
    // Any text other than the percentage text selects value marks.
    graphe->setMarks(marks == percentText() ? builders::PieMarks::Percent : builders::PieMarks::Value);
}

void TStatMainForm::printChart(QPrinter& printer) {
    WaitCursor wait;
    QPainter painter;
    if (!painter.begin(&printer))
        throw base::AppError(QStringLiteral("Impossible d'imprimer : aucune imprimante n'est disponible."));
    const int width = painter.device()->width();
    QFont font(QStringLiteral("Arial"), 20, QFont::Bold);
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    const QString title = Panel_Result_Title->text();
    // x is the page centre, so the title band spans the full width starting at y 250. The chart
    // fills the full width from y 900 to width/2 + 950: for a width of 4800 device pixels, from
    // 900 to 3350.
    const int x = width / 2;
    painter.drawText(QRect(x - width / 2, 250, width, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                     title);
    graphe->draw(painter, QRectF(QPointF(0, 900), QPointF(width, width / 2 + 950)));
    painter.end();
}

bool TStatMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Any key release in the tree runs the selected node, so arrow keys run statistics as the
    // selection moves; the event is not consumed.
    if (watched == tree_Query && event->type() == QEvent::KeyRelease) {
        RunCommand([this] { runSelected(); });
    } else if (watched == Ed_Mark && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the read-only mark box opens its pick list and is consumed there.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseMarks();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TStatMainForm::saveTree() {
    // m_saved makes the tree save happen at most once for this window.
    if (m_saved)
        return;
    m_saved = true;
    std::vector<builders::SavedNode> nodes = m_tree->nodes();
    builders::SaveSavedTree(m_connection, Tables, nodes);
}

void TStatMainForm::done(int result) {
    // Stops the chart rotating and saves the tree through RunCommand, both before QDialog::done
    // closes the dialog.
    graphe->setRotating(false);
    RunCommand([this] { saveTree(); });
    QDialog::done(result);
}

} // namespace ui
