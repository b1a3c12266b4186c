#include "ui/TQueryMainForm.h"

#include "base/AppError.h"
#include "base/TextCatalogue.h"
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
#include "ui/TEnterStr.h"
#include "ui/TQueryBuilder.h"
#include "ui/WaitCursor.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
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

namespace {

const QString Section = QStringLiteral("QueryMainForm");

QString text(const char* key, const char* french) {
    return base::GetText(Section, QLatin1String(key), QString::fromUtf8(french));
}

// "Fichier text|*.txt;*.csv;" as Qt writes it.
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList masks = parts.value(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return parts.value(0) + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString askSavePath(QWidget* parent, const char* name, const QString& title, const QString& filter,
                    const QString& suffix) {
    QFileDialog dialog(parent, title, QString(), qtFilter(filter));
    dialog.setObjectName(QLatin1String(name));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

TQueryMainForm::TQueryMainForm(db::SqliteConnection& connection, int dossierId, QWidget* parent)
    : QDialog(parent), m_connection(connection), m_dossierId(dossierId) {
    setObjectName(QStringLiteral("QueryMainForm"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Visualiseur de requêtes"), Title);

    m_tree = new models::SavedTreeModel({TreeImage(1), TreeImage(0), TreeImage(18)}, this);
    m_tree->load(builders::LoadSavedTree(connection, builders::SavedTables::queries()));
    tree_Query = new QTreeView(this);
    tree_Query->setObjectName(QStringLiteral("tree_Query"));
    tree_Query->setModel(m_tree);
    tree_Query->header()->hide();
    tree_Query->setDragDropMode(QAbstractItemView::DragDrop);
    tree_Query->setDefaultDropAction(Qt::CopyAction);
    tree_Query->setDragEnabled(true);
    tree_Query->setAcceptDrops(true);
    tree_Query->setDropIndicatorShown(true);
    tree_Query->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_Query->setContextMenuPolicy(Qt::CustomContextMenu);
    tree_Query->setMinimumWidth(220);
    connect(tree_Query, &QTreeView::expanded, this,
            [this](const QModelIndex& i) { m_tree->setExpanded(i, true); });
    connect(tree_Query, &QTreeView::collapsed, this,
            [this](const QModelIndex& i) { m_tree->setExpanded(i, false); });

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

    makeMenus();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(splitter, 1);
    layout->addWidget(makeButtons());

    connect(tree_Query, &QTreeView::customContextMenuRequested, this, [this](const QPoint& point) {
        const QModelIndex node = tree_Query->indexAt(point);
        if (node.isValid())
            select(node);
        else
            tree_Query->setCurrentIndex({});
        preparePopup(node, true);
        Popup_Tree->popup(tree_Query->viewport()->mapToGlobal(point));
    });
    connect(tree_Query, &QTreeView::clicked, this, [this](const QModelIndex& node) {
        updateButtons();
        if (!m_tree->isFolder(node))
            runQuery(node);
    });
    connect(tree_Query, &QTreeView::doubleClicked, this, [this] { EditNode(); });
    tree_Query->installEventFilter(this);
    connect(tree_Query->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TQueryMainForm::updateButtons);

    setSizeGripEnabled(true);
    PrepareForm(this);
    ResizeWithinScreen(this, 900, 560);
    if (m_tree->rowCount() > 0)
        select(m_tree->index(0, 0));
    updateButtons();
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
    connect(Btn_Add, &QPushButton::clicked, this, [this] {
        preparePopup(selected(), false);
        Popup_Tree->popup(Btn_Add->mapToGlobal(QPoint(0, Btn_Add->height())));
    });
    connect(Btn_Delete, &QPushButton::clicked, this, &TQueryMainForm::DeleteNode);
    connect(Btn_Export, &QPushButton::clicked, this,
            [this] { Popup_Export->popup(Btn_Export->mapToGlobal(QPoint(0, Btn_Export->height()))); });
    connect(Btn_Print, &QPushButton::clicked, this, &TQueryMainForm::Print);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);
    return row;
}

void TQueryMainForm::makeMenus() {
    Popup_Tree = new QMenu(this);
    Popup_Tree->setObjectName(QStringLiteral("Popup_Tree"));
    const auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    Popup_Tree_AddFolder = item(Popup_Tree, "Popup_Tree_AddFolder", QStringLiteral("Ajouter un &dossier"));
    Popup_Tree_AddSubFolder =
        item(Popup_Tree, "Popup_Tree_AddSubFolder", QStringLiteral("Ajouter un sous-dossier"));
    Popup_Tree_AddRequest = item(Popup_Tree, "Popup_Tree_AddRequest", QStringLiteral("Ajouter une &requête"));
    Popup_Tree_Copy = item(Popup_Tree, "Popup_Tree_Copy", QStringLiteral("Dupliquer"));
    Popup_Tree_Edit = item(Popup_Tree, "Popup_Tree_Edit", QStringLiteral("&Modifier"));
    Popup_Tree_Delete = item(Popup_Tree, "Popup_Tree_Delete", QStringLiteral("&Supprimer"));
    connect(Popup_Tree_AddFolder, &QAction::triggered, this, &TQueryMainForm::AddFolder);
    connect(Popup_Tree_AddSubFolder, &QAction::triggered, this, &TQueryMainForm::AddSubFolder);
    connect(Popup_Tree_AddRequest, &QAction::triggered, this, &TQueryMainForm::AddRequest);
    connect(Popup_Tree_Copy, &QAction::triggered, this, &TQueryMainForm::CopyRequest);
    connect(Popup_Tree_Edit, &QAction::triggered, this, &TQueryMainForm::EditNode);
    connect(Popup_Tree_Delete, &QAction::triggered, this, &TQueryMainForm::DeleteNode);

    Popup_Export = new QMenu(this);
    Popup_Export->setObjectName(QStringLiteral("Popup_Export"));
    Popup_Export_Text = item(Popup_Export, "Popup_Export_Text", QStringLiteral("&Fichier texte (.txt)"));
    Popup_Export_Html = item(Popup_Export, "Popup_Export_Html", QStringLiteral("Page web (.html)"));
    connect(Popup_Export_Text, &QAction::triggered, this, &TQueryMainForm::ExportText);
    connect(Popup_Export_Html, &QAction::triggered, this, &TQueryMainForm::ExportHtml);
}

QModelIndex TQueryMainForm::selected() const {
    return tree_Query->currentIndex();
}

void TQueryMainForm::select(const QModelIndex& node) {
    tree_Query->setCurrentIndex(node);
    updateButtons();
}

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

void TQueryMainForm::updateButtons() {
    const QModelIndex node = selected();
    const bool folder = m_tree->isFolder(node);
    const bool query = node.isValid() && !folder;
    Btn_Add->setEnabled(folder);
    Btn_Delete->setEnabled(node.isValid());
    Btn_Export->setEnabled(query);
    Btn_Print->setEnabled(query);
}

void TQueryMainForm::AddFolder() {
    QString name;
    if (!TEnterStr::ask(this, text("String1", "Nom du dossier"), name))
        return;
    select(m_tree->append({}, builders::SavedNodeType::Folder, 0, name));
}

void TQueryMainForm::AddSubFolder() {
    const QModelIndex parent = selected();
    if (!m_tree->isFolder(parent))
        return;
    QString name;
    if (!TEnterStr::ask(this, text("String2", "Nom du sous-dossier"), name))
        return;
    const QModelIndex made = m_tree->append(parent, builders::SavedNodeType::Folder, 0, name);
    tree_Query->expand(parent);
    select(made);
}

bool TQueryMainForm::editInBuilder(QString& title, QString& script) {
    bool accepted = false;
    RunCommand([&] {
        TQueryBuilder builder(m_connection, m_dossierId, this);
        builder.Ed_Title->setText(title);
        if (!script.isEmpty())
            builder.setScript(script);
        if (ExecModal(builder) != QDialog::Accepted)
            return;
        title = builder.Ed_Title->text();
        script = builder.script();
        accepted = true;
    });
    return accepted;
}

void TQueryMainForm::storeNewQuery(const QModelIndex& parent, const QString& title, const QString& script) {
    qint64 id = 0;
    if (!RunCommand([&] {
            id = builders::AddSavedEntry(m_connection, builders::SavedTables::queries(), title,
                                         m_tree->levelOf(parent) + 1, script);
        }))
        return;
    const QModelIndex made = m_tree->append(parent, builders::SavedNodeType::Entry, id, title);
    tree_Query->expand(parent);
    select(made);
    runQuery(made);
}

void TQueryMainForm::AddRequest() {
    const QModelIndex parent = selected();
    if (!m_tree->isFolder(parent))
        return;
    QString title, script;
    if (editInBuilder(title, script))
        storeNewQuery(parent, title, script);
}

void TQueryMainForm::CopyRequest() {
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

void TQueryMainForm::EditNode() {
    const QModelIndex node = selected();
    if (!node.isValid())
        return;
    if (m_tree->isFolder(node)) {
        QString name = m_tree->titleOf(node);
        const QString label = node.parent().isValid() ? text("String2", "Nom du sous-dossier")
                                                      : text("String1", "Nom du dossier");
        if (TEnterStr::ask(this, label, name))
            m_tree->rename(node, name);
        return;
    }
    QString title = m_tree->titleOf(node);
    QString script;
    // A query whose script is missing is edited from an empty builder and gets one on OK.
    RunCommand([&] {
        script =
            builders::ReadSavedScript(m_connection, builders::SavedTables::queries(), m_tree->idOf(node));
    });
    if (!editInBuilder(title, script))
        return;
    if (!RunCommand([&] {
            builders::WriteSavedScript(m_connection, builders::SavedTables::queries(), m_tree->idOf(node),
                                       script);
        }))
        return;
    m_tree->rename(node, title);
    runQuery(node);
}

void TQueryMainForm::DeleteNode() {
    const QModelIndex node = selected();
    if (!node.isValid() || !base::dialogs().confirm(text("Message1", "Confirmez-vous la suppression ?")))
        return;
    m_tree->remove(node);
    select(tree_Query->currentIndex());
}

void TQueryMainForm::RunSelected() {
    const QModelIndex node = selected();
    if (node.isValid() && !m_tree->isFolder(node))
        runQuery(node);
}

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
        const QString page = builders::ResultPagePath(QStringLiteral("Tmp.Html"));
        builders::WriteHtmlLines(page, builders::QueryHtmlLines(title, result));
        m_pagePath = page;
        WebBrowser_Result->setSource(QUrl::fromLocalFile(page));
        WebBrowser_Result->reload();
        Panel_Result_Title->setText(title);
        m_textResult = builders::QueryTextLines(result);
        m_result->setResult(std::move(result));
    } catch (const std::exception& error) {
        const auto* appError = dynamic_cast<const base::AppError*>(&error);
        const QString reason = appError ? appError->text() : QString::fromUtf8(error.what());
        base::dialogs().message(base::MessageKind::Error,
                                QStringLiteral("EXECUTION IMPOSSIBLE DE LA REQUETE : \"") + title +
                                    QStringLiteral("\" \r\r## MESSAGE D'ERREUR ##\r") + reason);
    }
    setEnabled(true);
}

void TQueryMainForm::ExportText() {
    if (m_pagePath.isEmpty())
        return;
    const QString path = askSavePath(this, "SaveText", text("String3", "Exportation au format texte"),
                                     text("String4", "Fichier text|*.txt;*.csv;"), QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    RunCommand([&] { builders::WriteQueryText(path, m_result->result()); });
}

void TQueryMainForm::ExportHtml() {
    if (m_pagePath.isEmpty())
        return;
    const QString path = askSavePath(this, "SaveHtml", text("String5", "Exportation au format html"),
                                     text("String6", "Page web|*.html;*.htm;"), QStringLiteral("html"));
    if (path.isEmpty())
        return;
    RunCommand([&] {
        QFile::remove(path);
        if (!QFile::copy(m_pagePath, path))
            throw base::AppError(QStringLiteral("Impossible d'écrire le fichier %1.").arg(path));
    });
}

void TQueryMainForm::Print() {
    if (m_pagePath.isEmpty())
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    WebBrowser_Result->print(&printer);
}

void TQueryMainForm::saveTree() {
    if (m_saved)
        return;
    m_saved = true;
    std::vector<builders::SavedNode> nodes = m_tree->nodes();
    if (RunCommand([&] { builders::SaveSavedTree(m_connection, builders::SavedTables::queries(), nodes); }))
        m_tree->takeIds(nodes);
}

bool TQueryMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Walking the tree with the keyboard shows each query reached, as a click does.
    if (watched == tree_Query && event->type() == QEvent::KeyRelease &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        RunSelected();
    return QDialog::eventFilter(watched, event);
}

void TQueryMainForm::done(int result) {
    saveTree();
    QDialog::done(result);
}

} // namespace ui
