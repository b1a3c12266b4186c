/*
 * Edits one stored tree of the current dossier, the categories or the locations, chosen by the
 * kind given to the protected constructor. The rows are read from the TreeTable into a
 * TreeEditModel shown by a TreeEditView. Each add, rename, delete or drag-and-drop move is first
 * written to m_table and then applied to the model, so the view follows the stored rows without a
 * reload. The buttons, the popup and the tree signals run these commands inside RunCommand, and
 * updateCommands resets what is enabled from the selection. On closing, done renumbers the stored
 * positions once.
 */
#include "ui/TTree.h"

#include "base/Globals.h"
#include "base/UserDialogs.h"
#include "db/TDataModule1.h"
#include "imaging/Bitmap.h"
#include "models/TreeEditModel.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/PrepareForm.h"
#include "ui/TEnterTreeLocationNode.h"
#include "ui/TreeEditView.h"
#include "ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

db::SqliteConnection& connection() {
    return db::dataModule1()->connection();
}

// The closed folder, and the open one while selected.
QIcon folderIcon() {
    // Each of the two sizes gets a Normal and a Selected pixmap, so the view can pick the open
    // folder for a selected row at either size.
    QIcon icon;
    for (const QSize size : {QSize(16, 16), QSize(32, 32)}) {
        icon.addPixmap(TreeImage(1).pixmap(size), QIcon::Normal);
        icon.addPixmap(TreeImage(0).pixmap(size), QIcon::Selected);
    }
    return icon;
}

} // namespace

// The public constructor always edits categories. The object name is set only after the delegated
// constructor has built, loaded and prepared the window.
TTree::TTree(QWidget* parent) : TTree(contracts::TreeKind::Category, parent) {
    setObjectName(QStringLiteral("Tree"));
}

// m_table is built in the initializer list because buildWindow and load call isLocation(), which
// reads m_table.kind().
TTree::TTree(contracts::TreeKind kind, QWidget* parent)
    : QDialog(parent), m_table(connection(), kind, base::globals().currentDossierId) {
    buildWindow();
    load();
    PrepareForm(this);
}

TTree::~TTree() = default;

void TTree::buildWindow() {
    auto* titleBar = MakeTitleBar(this,
                                  isLocation() ? QStringLiteral("  Organisation des localisations")
                                               : QStringLiteral("  Organisation des catégories"),
                                  Title);
    // Locations give the model one image, categories the two-state folder icon.
    model = new models::TreeEditModel(isLocation() ? TreeImage(8) : folderIcon(), this);
    Tree = new TreeEditView(this);
    Tree->setObjectName(QStringLiteral("TreeView"));
    Tree->setModel(model);
    Tree->setMinimumSize(320, 360);

    Btn_Add = new QPushButton(QStringLiteral(" &Ajouter"), this);
    Btn_Add->setObjectName(QStringLiteral("Btn_Add"));
    Btn_Edit = new QPushButton(QStringLiteral(" &Modifier"), this);
    Btn_Edit->setObjectName(QStringLiteral("Btn_Edit"));
    Btn_Delete = new QPushButton(QStringLiteral(" &Supprimer"), this);
    Btn_Delete->setObjectName(QStringLiteral("Btn_Delete"));
    Btn_Close = new QPushButton(QStringLiteral(" &Fermer"), this);
    Btn_Close->setObjectName(QStringLiteral("Btn_Close"));

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    Popup_Add_Base = PopupMenu->addAction(isLocation() ? QStringLiteral("Ajouter base")
                                                       : QStringLiteral("Ajouter une catégorie"));
    Popup_Add_Base->setObjectName(QStringLiteral("Popup_Add_Base"));
    // The "add base" item is hidden for locations, whose new nodes always go under the selection
    // or under the top node.
    Popup_Add_Base->setVisible(!isLocation());
    Popup_Add_Child = PopupMenu->addAction(isLocation() ? QStringLiteral("Ajouter")
                                                        : QStringLiteral("Ajouter une sous-catégorie"));
    Popup_Add_Child->setObjectName(QStringLiteral("Popup_Add_Child"));
    Popup_Edit = PopupMenu->addAction(QStringLiteral("&Modifier"));
    Popup_Edit->setObjectName(QStringLiteral("Popup_Edit"));
    Popup_Delete = PopupMenu->addAction(QStringLiteral("&Supprimer"));
    Popup_Delete->setObjectName(QStringLiteral("Popup_Delete"));

    // Turns a command member into a slot that runs it inside RunCommand, so every connection below
    // gets the same wrapping.
    const auto run = [this](void (TTree::*command)()) {
        return [this, command] { RunCommand([this, command] { (this->*command)(); }); };
    };
    connect(Popup_Add_Base, &QAction::triggered, this, [this] { RunCommand([this] { addNode(false); }); });
    connect(Popup_Add_Child, &QAction::triggered, this, [this] { RunCommand([this] { addNode(true); }); });
    connect(Popup_Edit, &QAction::triggered, this, run(&TTree::renameNode));
    connect(Popup_Delete, &QAction::triggered, this, run(&TTree::deleteNode));
    connect(Btn_Edit, &QPushButton::clicked, this, run(&TTree::renameNode));
    connect(Btn_Delete, &QPushButton::clicked, this, run(&TTree::deleteNode));
    // Disabled before accept, so it takes no further click while done rewrites the positions.
    connect(Btn_Close, &QPushButton::clicked, this, [this] {
        Btn_Close->setEnabled(false);
        accept();
    });
    // For locations the node is added at once (addNode falls back to the top node). For categories
    // a menu holding only the add items opens above the button.
    connect(Btn_Add, &QPushButton::clicked, this, [this] {
        if (isLocation())
            RunCommand([this] { addNode(true); });
        else
            popupAt(Btn_Add->mapToGlobal(QPoint(0, 0)), true);
    });
    connect(Tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { popupAt(Tree->viewport()->mapToGlobal(position), false); });
    connect(Tree, &QAbstractItemView::doubleClicked, this, run(&TTree::renameNode));
    connect(Tree, &TreeEditView::dropRequested, this,
            [this](const QModelIndex& node, const QModelIndex& target) {
                RunCommand([this, node, target] { moveNode(node, target); });
            });
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &TTree::updateCommands);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {Btn_Add, Btn_Edit, Btn_Delete})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(Btn_Close);
    auto* body = new QHBoxLayout;
    body->addWidget(Tree, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(body, 1);
}

void TTree::load() {
    // For locations the top node is made sure of, with its icon stored as bitmap bytes, before the
    // rows are read. New locations can then always be attached to it.
    if (isLocation())
        m_table.ensureLocationTop(imaging::IconToBmp(TreeImage(8).pixmap(16, 16).toImage()));
    model->load(m_table.rows(), isLocation());
    // Nothing starts selected, so edit and delete start disabled.
    Tree->setCurrentIndex(QModelIndex());
    updateCommands();
}

QModelIndex TTree::selected() const {
    const QModelIndexList rows = Tree->selectionModel()->selectedIndexes();
    // The commands act on the first selected index, not on the current index.
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

bool TTree::editable(const QModelIndex& node) const {
    // Any valid node can be edited except, for locations, a top-level node captioned
    // "Localisations".
    return node.isValid() && !(isLocation() && !node.parent().isValid() &&
                               node.data().toString() == QStringLiteral("Localisations"));
}

void TTree::updateCommands() {
    const QModelIndex node = selected();
    Btn_Edit->setEnabled(editable(node));
    Btn_Delete->setEnabled(editable(node));
    Popup_Edit->setEnabled(editable(node));
    Popup_Delete->setEnabled(editable(node));
    // A category sub-node needs a selected parent. For locations this item stays enabled because
    // addNode uses the top node.
    if (!isLocation())
        Popup_Add_Child->setEnabled(node.isValid());
}

QString TTree::selectedPath() const {
    const QModelIndex node = selected();
    QString path = model->path(node);
    // The model path starts with the top node's caption. "Localisations/Paris/Bureau" gives
    // "Paris/Bureau", and the top node alone, having no slash, gives an empty path.
    if (isLocation() && node.isValid()) {
        // Stored below the top node "Localisations".
        const int slash = path.indexOf(QLatin1Char('/'));
        path = slash < 0 ? QString() : path.mid(slash + 1);
    }
    return path;
}

void TTree::popupAt(const QPoint& position, bool addItemsOnly) {
    updateCommands();
    Popup_Edit->setVisible(!addItemsOnly);
    Popup_Delete->setVisible(!addItemsOnly);
    // The menu is raised by its own height, so it sits above the given point. For example, with a
    // 60-pixel menu and a button at y=400, the menu opens at y=340.
    if (addItemsOnly)
        PopupMenu->popup(position - QPoint(0, PopupMenu->sizeHint().height()));
    else
        PopupMenu->popup(position);
}

bool TTree::askNode(QString& title, QByteArray& icon) {
    // Both dialogs fill the title and the icon; false means the user cancelled.
    return isLocation() ? TEnterTreeLocationNode::ask(this, title, icon)
                        : TEnterTreeNode::ask(this, title, icon);
}

// A linear search through the stored rows by id. An unknown id gives an empty array.
QByteArray TTree::storedIcon(qint64 id) const {
    for (const contracts::TreeNodeRow& row : m_table.rows())
        if (row.id == id)
            return row.image;
    return {};
}

void TTree::addNode(bool childOfSelection) {
    const QModelIndex node = selected();
    QModelIndex parent;
    // For a child, the parent is the selection. For a sibling, it is the selection's parent, which
    // is the top level when nothing is selected.
    if (childOfSelection)
        parent = node;
    else if (node.isValid())
        parent = node.parent();
    if (isLocation() && !parent.isValid())
        parent = model->find(QStringLiteral("Localisations"));
    // A category sub-node with nothing selected is dropped before any dialog opens.
    if (!isLocation() && childOfSelection && !node.isValid())
        return;
    QString title;
    QByteArray icon;
    if (!askNode(title, icon))
        return;
    // The row is stored first so that its new id can be given to the model row. Only locations
    // store an icon.
    const qint64 id =
        m_table.add(models::TreeEditModel::idOf(parent), title, isLocation() ? icon : QByteArray());
    // The parent is expanded so that the new row is visible when it is selected.
    if (parent.isValid())
        Tree->expand(parent);
    const QModelIndex added = model->append(parent, id, title.trimmed(), isLocation() ? icon : QByteArray());
    Tree->setCurrentIndex(added);
    Tree->scrollTo(added);
    // Tells the caller that the navigation tree must be rebuilt, not just recaptioned.
    m_structureChanged = true;
    updateCommands();
}

void TTree::renameNode() {
    const QModelIndex node = selected();
    if (!editable(node))
        return;
    const qint64 id = models::TreeEditModel::idOf(node);
    QString title = node.data().toString();
    // For locations the stored icon seeds the dialog. An unchanged icon is then passed on as an
    // empty array.
    const QByteArray before = isLocation() ? storedIcon(id) : QByteArray();
    QByteArray icon = before;
    if (!askNode(title, icon))
        return;
    const QByteArray changedIcon = (isLocation() && icon != before) ? icon : QByteArray();
    m_table.rename(id, title, changedIcon);
    // A rename leaves m_structureChanged alone, so the caller only recaptions nodes.
    model->retitle(node, title.trimmed(), changedIcon);
}

void TTree::deleteNode() {
    const QModelIndex node = selected();
    if (!editable(node) || !base::dialogs().confirm(QStringLiteral("Désirez-vous supprimer cette branche ?")))
        return;
    // The whole branch is removed from the table, then from the model. The selection is then
    // cleared, which disables edit and delete.
    m_table.removeBranch(models::TreeEditModel::idOf(node));
    model->remove(node);
    Tree->setCurrentIndex(QModelIndex());
    Tree->clearSelection();
    updateCommands();
}

void TTree::moveNode(const QModelIndex& node, const QModelIndex& target) {
    // A drop the view's rule refuses is ignored.
    if (!TreeEditView::canDrop(node, target))
        return;
    m_table.move(models::TreeEditModel::idOf(node), models::TreeEditModel::idOf(target));
    // A persistent index follows the node through moveBefore, after which the plain index no
    // longer points at it.
    const QPersistentModelIndex moved(node);
    model->moveBefore(node, target);
    Tree->setCurrentIndex(moved);
}

void TTree::selectPath(const QString& fullPath) {
    const QModelIndex node = model->find(fullPath);
    if (!node.isValid())
        return;
    // A node with children is opened; otherwise its parent is opened so that the node shows. An
    // unknown path changes nothing.
    if (model->hasChildren(node))
        Tree->expand(node);
    else if (node.parent().isValid())
        Tree->expand(node.parent());
    Tree->setCurrentIndex(node);
    Tree->scrollTo(node);
    updateCommands();
}

void TTree::done(int result) {
    // m_closing makes the position rewrite run once even if done is reached again. The dialog
    // closes whatever the rewrite does.
    if (!m_closing) {
        m_closing = true;
        RunCommand([this] {
            WaitCursor wait;
            m_table.rewritePositions();
        });
    }
    QDialog::done(result);
}

} // namespace ui
