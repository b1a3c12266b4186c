/*
 * Lists the saved queries in a folder tree beside a result pane with two tabs: a read-only table
 * over QueryResultModel and a text browser showing a generated page. Selecting a query, by click
 * or by keyboard, runs it: runQuery reads its saved script, builds SQL for the dossier, runs it,
 * writes an HTML page and fills the browser, the grid and the text lines. Export and print act on
 * that last run and do nothing until m_pagePath is set. Adding, copying and editing go through
 * editInBuilder; scripts are written at once, while the tree itself is saved only in done.
 */
#include "ui/TQueryMainForm.h"

#include "base/AppError.h"
#include "base/UserDialogs.h"
#include "builders/DefinitionFile.h"
#include "builders/QueryOutput.h"
#include "builders/QueryResult.h"
#include "builders/QuerySql.h"
#include "builders/SavedTree.h"
#include "models/QueryResultModel.h"
#include "models/SavedTreeModel.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/TQueryBuilder.h"
#include "ui/WaitCursor.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTextBrowser>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace ui {

TQueryMainForm::TQueryMainForm(db::SqliteConnection& connection, int dossierId, QWidget* parent)
    : SavedTreeWindow(connection, dossierId, QStringLiteral("QueryMainForm"), parent) {
    setObjectName(QStringLiteral("QueryMainForm"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Visualiseur de requêtes"), Title);

    // The model is filled from the saved query tables before the view is made.
    auto* tree = new models::SavedTreeModel({TreeImage(1), TreeImage(0), TreeImage(18)}, this);
    tree->load(builders::LoadSavedTree(connection, builders::SavedTables::queries()));
    makeTreeView(tree);
    tree_Query->setMinimumWidth(220);

    Panel_Result_Title = new QLabel(QStringLiteral("Sélectionnez une requête"), this);
    Panel_Result_Title->setObjectName(QStringLiteral("Panel_Result_Title"));
    TabNoteBook = new QTabBar(this);
    TabNoteBook->setObjectName(QStringLiteral("TabNoteBook"));
    TabNoteBook->addTab(text("TabNoteBook.TabsList[0]", "Format texte"));
    TabNoteBook->addTab(text("TabNoteBook.TabsList[1]", "Format html"));
    AANotebook1 = new QStackedWidget(this);
    AANotebook1->setObjectName(QStringLiteral("AANotebook1"));
    m_result = new models::QueryResultModel(this);
    grid_Result = new QTableView(this);
    grid_Result->setObjectName(QStringLiteral("grid_Result"));
    grid_Result->setModel(m_result);
    grid_Result->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WebBrowser_Result = new QTextBrowser(this);
    WebBrowser_Result->setObjectName(QStringLiteral("WebBrowser_Result"));
    AANotebook1->addWidget(grid_Result);
    AANotebook1->addWidget(WebBrowser_Result);
    // Tab index and stack index match, 0 for the grid and 1 for the page, and both are set to 1 so
    // the page is shown first.
    connect(TabNoteBook, &QTabBar::currentChanged, AANotebook1, &QStackedWidget::setCurrentIndex);
    TabNoteBook->setCurrentIndex(1);
    AANotebook1->setCurrentIndex(1);

    auto* resultPane = new QWidget(this);
    auto* resultColumn = new QVBoxLayout(resultPane);
    resultColumn->setContentsMargins(0, 0, 0, 0);
    resultColumn->addWidget(Panel_Result_Title);
    resultColumn->addWidget(TabNoteBook);
    resultColumn->addWidget(AANotebook1, 1);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(tree_Query);
    splitter->addWidget(resultPane);
    splitter->setStretchFactor(1, 1);

    connectMenus();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(splitter, 1);
    layout->addWidget(makeButtons());

    // A right-click on a node makes it current so the commands act on it; on empty space the
    // current index is cleared, leaving only folder creation enabled.
    connect(tree_Query, &QTreeView::customContextMenuRequested, this, [this](const QPoint& point) {
        const QModelIndex node = tree_Query->indexAt(point);
        if (node.isValid())
            selectNode(node);
        else
            tree_Query->setCurrentIndex({});
        preparePopup(node, true);
        Popup_Tree->popup(tree_Query->viewport()->mapToGlobal(point));
    });
    // A click on a query runs it; a click on a folder only updates the buttons.
    connect(tree_Query, &QTreeView::clicked, this, [this](const QModelIndex& node) {
        updateStates();
        if (!m_tree->isFolder(node))
            runQuery(node);
    });
    connect(tree_Query, &QTreeView::doubleClicked, this, [this] { editNode(); });
    tree_Query->installEventFilter(this);
    connect(tree_Query->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TQueryMainForm::updateStates);

    setSizeGripEnabled(true);
    PrepareForm(this);
    ResizeWithinScreen(this, 900, 560);
    // The first top-level node is selected at start so the buttons have a node, but no query is
    // run until the user picks one.
    if (m_tree->rowCount() > 0)
        selectNode(m_tree->index(0, 0));
    updateStates();
}

TQueryMainForm::~TQueryMainForm() = default;

QWidget* TQueryMainForm::makeButtons() {
    auto* row = new QWidget(this);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    const auto make = [row](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, row);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    Btn_Add = make("Btn_Add", QStringLiteral(" &Ajouter"));
    Btn_Delete = make("Btn_Delete", QStringLiteral(" &Supprimer"));
    Btn_Export = make("Btn_Export", QStringLiteral(" &Exporter"));
    Btn_Print = make("Btn_Print", QStringLiteral(" &Imprimer"));
    Btn_Close = make("Btn_Close", QStringLiteral(" &Fermer"));
    Btn_Add->setIcon(ButtonIcon(QStringLiteral("add")));
    Btn_Delete->setIcon(ButtonIcon(QStringLiteral("delete")));
    for (QPushButton* button : {Btn_Add, Btn_Delete, Btn_Export, Btn_Print})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(Btn_Close);
    // The add button opens the same menu below itself, prepared as not a right-click, so Edit and
    // Delete are hidden.
    connect(Btn_Add, &QPushButton::clicked, this, [this] {
        preparePopup(selected(), false);
        Popup_Tree->popup(Btn_Add->mapToGlobal(QPoint(0, Btn_Add->height())));
    });
    connect(Btn_Delete, &QPushButton::clicked, this, &TQueryMainForm::deleteNode);
    connect(Btn_Export, &QPushButton::clicked, this,
            [this] { Popup_Export->popup(Btn_Export->mapToGlobal(QPoint(0, Btn_Export->height()))); });
    connect(Btn_Print, &QPushButton::clicked, this, &TQueryMainForm::print);
    // Closing accepts the dialog, which goes through done and saves the tree.
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);
    return row;
}

void TQueryMainForm::connectMenus() {
    makeMenus(QStringLiteral("Ajouter une &requête"));
    connect(Popup_Tree_AddFolder, &QAction::triggered, this, &TQueryMainForm::addFolder);
    connect(Popup_Tree_AddSubFolder, &QAction::triggered, this, &TQueryMainForm::addSubFolder);
    connect(Popup_Tree_AddRequest, &QAction::triggered, this, &TQueryMainForm::addRequest);
    connect(Popup_Tree_Copy, &QAction::triggered, this, &TQueryMainForm::copyRequest);
    connect(Popup_Tree_Edit, &QAction::triggered, this, &TQueryMainForm::editNode);
    connect(Popup_Tree_Delete, &QAction::triggered, this, &TQueryMainForm::deleteNode);
    connect(Popup_Export_Text, &QAction::triggered, this, &TQueryMainForm::exportText);
    connect(Popup_Export_Html, &QAction::triggered, this, &TQueryMainForm::exportHtml);
}

QModelIndex TQueryMainForm::selected() const {
    return tree_Query->currentIndex();
}

void TQueryMainForm::selectNode(const QModelIndex& node) {
    tree_Query->setCurrentIndex(node);
    updateStates();
}

// A folder enables adding a folder, a subfolder or a query and hides Copy; a query shows Copy and
// disables all adding; an invalid node enables only adding a folder. right decides whether Edit
// and Delete show, and they are enabled only for a valid node.
void TQueryMainForm::preparePopup(const QModelIndex& node, bool right) {
    const bool folder = m_tree->isFolder(node);
    const bool query = node.isValid() && !folder;
    Popup_Tree_AddFolder->setEnabled(folder || !node.isValid());
    Popup_Tree_AddSubFolder->setEnabled(folder);
    Popup_Tree_AddRequest->setEnabled(folder);
    Popup_Tree_Copy->setVisible(query);
    Popup_Tree_Edit->setVisible(right);
    Popup_Tree_Delete->setVisible(right);
    Popup_Tree_Edit->setEnabled(node.isValid());
    Popup_Tree_Delete->setEnabled(node.isValid());
}

// The add button needs a folder, delete any node, and export and print a query, which matches the
// states runQuery relies on.
void TQueryMainForm::updateStates() {
    const QModelIndex node = selected();
    const bool folder = m_tree->isFolder(node);
    const bool query = node.isValid() && !folder;
    Btn_Add->setEnabled(folder);
    Btn_Delete->setEnabled(node.isValid());
    Btn_Export->setEnabled(query);
    Btn_Print->setEnabled(query);
}

// accepted stays false unless the builder is made and editScript returns normally.
bool TQueryMainForm::editInBuilder(QString& title, QString& script) {
    bool accepted = false;
    RunCommand([&] {
        TQueryBuilder builder(m_connection, m_dossierId, this);
        accepted = builder.editScript(title, script);
    });
    return accepted;
}

// The entry is written first, one level below parent; only if that succeeds is the node appended
// with the returned id. A parent at level 1 gives an entry at level 2.
void TQueryMainForm::storeNewQuery(const QModelIndex& parent, const QString& title, const QString& script) {
    qint64 id = 0;
    if (!RunCommand([&] {
            id = builders::AddSavedEntry(m_connection, builders::SavedTables::queries(), title,
                                         m_tree->levelOf(parent) + 1, script);
        }))
        return;
    const QModelIndex made = m_tree->append(parent, builders::SavedNodeType::Entry, id, title);
    tree_Query->expand(parent);
    selectNode(made);
    runQuery(made);
}

// A new query starts from an empty title and script and can only go under a folder.
void TQueryMainForm::addRequest() {
    const QModelIndex parent = selected();
    if (!m_tree->isFolder(parent))
        return;
    QString title, script;
    if (editInBuilder(title, script))
        storeNewQuery(parent, title, script);
}

// The copy starts with the source script but an empty title, and is stored in the same folder as
// the source.
void TQueryMainForm::copyRequest() {
    const QModelIndex node = selected();
    if (!node.isValid() || m_tree->isFolder(node))
        return;
    QString title, script;
    if (!RunCommand([&] {
            script =
                builders::ReadSavedScript(m_connection, builders::SavedTables::queries(), m_tree->idOf(node));
        }))
        return;
    if (editInBuilder(title, script))
        storeNewQuery(node.parent(), title, script);
}

void TQueryMainForm::editNode() {
    const QModelIndex node = selected();
    // editFolder returns true when it has handled a folder, so only queries go on to the builder.
    if (!node.isValid() || editFolder(node))
        return;
    QString title = m_tree->titleOf(node);
    QString script;
    // A query whose script is missing is edited from an empty builder and gets one on OK.
    RunCommand([&] {
        script =
            builders::ReadSavedScript(m_connection, builders::SavedTables::queries(), m_tree->idOf(node));
    });
    if (!editInBuilder(title, script))
        return;
    // The node is renamed and run again only after the new script is written, so the tree never
    // shows a title whose script failed to save.
    if (!RunCommand([&] {
            builders::WriteSavedScript(m_connection, builders::SavedTables::queries(), m_tree->idOf(node),
                                       script);
        }))
        return;
    m_tree->rename(node, title);
    runQuery(node);
}

void TQueryMainForm::runSelected() {
    const QModelIndex node = selected();
    if (node.isValid() && !m_tree->isFolder(node))
        runQuery(node);
}

// The window is disabled while the query runs and enabled again on both the success and the error
// path.
void TQueryMainForm::runQuery(const QModelIndex& node) {
    WaitCursor wait;
    setEnabled(false);
    const QString title = m_tree->titleOf(node);
    try {
        const QString script =
            builders::ReadSavedScript(m_connection, builders::SavedTables::queries(), m_tree->idOf(node));
        const builders::QuerySql sql = builders::BuildQuerySql(
            script, m_dossierId, builders::DataBaseDefinition::load(builders::QueryDataBaseDefPath()));
        builders::QueryResult result = builders::RunQuerySql(m_connection, sql);
        // The page always goes to the same file name, so reload is needed to make the browser read
        // it again when its source does not change.
        const QString page = builders::ResultPagePath(QStringLiteral("Tmp.Html"));
        builders::WriteHtmlLines(page, builders::QueryHtmlLines(title, result));
        // m_pagePath is set only after a page has been written, so exports and printing wait for
        // one successful run; after an error the previous result stays shown.
        m_pagePath = page;
        WebBrowser_Result->setSource(QUrl::fromLocalFile(page));
        WebBrowser_Result->reload();
        Panel_Result_Title->setText(title);
        m_textResult = builders::QueryTextLines(result);
        // The result is moved into the model last, after the text lines have been made from it.
        m_result->setResult(std::move(result));
    } catch (const std::exception& error) {
        // An AppError gives its own text; any other exception gives what() read as UTF-8.
        const auto* appError = dynamic_cast<const base::AppError*>(&error);
        const QString reason = appError ? appError->text() : QString::fromUtf8(error.what());
        base::dialogs().message(base::MessageKind::Error,
                                QStringLiteral("EXECUTION IMPOSSIBLE DE LA REQUETE : \"") + title +
                                    QStringLiteral("\" \r\r## MESSAGE D'ERREUR ##\r") + reason);
    }
    setEnabled(true);
}

void TQueryMainForm::exportText() {
    if (m_pagePath.isEmpty())
        return;
    const QString path =
        askSavePath(QStringLiteral("SaveText"), text("String3", "Exportation au format texte"),
                    text("String4", "Fichier text|*.txt;*.csv;"), QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    // The text export is built from the model's result, not from the page.
    RunCommand([&] { builders::WriteQueryText(path, m_result->result()); });
}

void TQueryMainForm::exportHtml() {
    if (m_pagePath.isEmpty())
        return;
    const QString path =
        askSavePath(QStringLiteral("SaveHtml"), text("String5", "Exportation au format html"),
                    text("String6", "Page web|*.html;*.htm;"), QStringLiteral("html"));
    if (path.isEmpty())
        return;
    RunCommand([&] {
        // The old file is removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(path);
        if (!QFile::copy(m_pagePath, path))
            throw base::AppError(QStringLiteral("Impossible d'écrire le fichier %1.").arg(path));
    });
}

void TQueryMainForm::print() {
    if (m_pagePath.isEmpty())
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    // Prints the browser's document, that is the page of the last run.
    WebBrowser_Result->print(&printer);
}

void TQueryMainForm::saveTree() {
    // m_saved is set before the attempt, so repeated calls to done save once, and a failed save is
    // not tried again.
    if (m_saved)
        return;
    m_saved = true;
    std::vector<builders::SavedNode> nodes = m_tree->nodes();
    if (RunCommand([&] { builders::SaveSavedTree(m_connection, builders::SavedTables::queries(), nodes); }))
        m_tree->takeIds(nodes);
}

// Any key release that is not auto-repeat runs the current node, and runSelected ignores folders
// and empty selections.
bool TQueryMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Walking the tree with the keyboard shows each query reached, as a click does.
    if (watched == tree_Query && event->type() == QEvent::KeyRelease &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        runSelected();
    return QDialog::eventFilter(watched, event);
}

void TQueryMainForm::done(int result) {
    // The tree is saved whatever the result, whether the window was accepted or rejected.
    saveTree();
    QDialog::done(result);
}

} // namespace ui
