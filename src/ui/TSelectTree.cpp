/*
 * A modal dialog that shows the current dossier's category or location tree and returns the path
 * of the node picked. The kind decides the icons, whether the rows are first cut by
 * LocationRowsBelowTop, and whether OK starts enabled. run seeds m_chosen with the given path,
 * selects that node, runs the dialog modally, and writes m_chosen back only on OK. Clicks and
 * changes of the current node keep m_chosen up to date through model->path.
 */
#include "ui/TSelectTree.h"

#include "base/Globals.h"
#include "db/TDataModule1.h"
#include "models/TreeEditModel.h"
#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ui {

// Delegates with the Category kind; the object name is set here so that subclasses using the
// protected constructor can set their own.
TSelectTree::TSelectTree(QWidget* parent) : TSelectTree(contracts::TreeKind::Category, parent) {
    setObjectName(QStringLiteral("SelectTree"));
}

TSelectTree::TSelectTree(contracts::TreeKind kind, QWidget* parent) : QDialog(parent) {
    const bool location = kind == contracts::TreeKind::Location;
    auto* titleBar =
        MakeTitleBar(this, QStringLiteral("  Organisation de vos familles et implantations"), Title);
    Lab_Title = new QLabel(this);
    Lab_Title->setObjectName(QStringLiteral("Lab_Title"));
    // For categories, the node icon uses one pixmap normally and another when selected; locations
    // use a single image.
    QIcon folders;
    folders.addPixmap(TreeImage(1).pixmap(16, 16), QIcon::Normal);
    folders.addPixmap(TreeImage(0).pixmap(16, 16), QIcon::Selected);
    model = new models::TreeEditModel(location ? TreeImage(8) : folders, this);
    Tree = new QTreeView(this);
    Tree->setObjectName(QStringLiteral("TreeView"));
    Tree->setHeaderHidden(true);
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setModel(model);
    Tree->setMinimumSize(300, 340);
    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    // For categories, OK stays disabled until a node becomes current; for locations it is enabled
    // from the start.
    Btn_Ok->setEnabled(location);
    connect(Tree, &QAbstractItemView::clicked, this, &TSelectTree::clicked);
    // A double-click records the node, then presses OK if it is enabled.
    connect(Tree, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& node) {
        clicked(node);
        if (Btn_Ok->isEnabled())
            Btn_Ok->click();
    });
    // Also follows keyboard moves; an invalid node leaves m_chosen as it was.
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, location](const QModelIndex& node) {
                if (node.isValid())
                    m_chosen = model->path(node);
                Btn_Ok->setEnabled(location || node.isValid());
            });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Lab_Title);
    layout->addWidget(Tree, 1);
    layout->addLayout(buttons);

    // Reads the nodes of the given kind for the current dossier.
    contracts::TreeTable table(db::dataModule1()->connection(), kind, base::globals().currentDossierId);
    const QList<contracts::TreeNodeRow> rows = table.rows();
    model->load(location ? contracts::LocationRowsBelowTop(rows) : rows, location);
    PrepareForm(this);
}

TSelectTree::~TSelectTree() = default;

void TSelectTree::clicked(const QModelIndex& node) {
    if (node.isValid())
        m_chosen = model->path(node);
}

void TSelectTree::selectPath(const QString& path) {
    // An unknown path leaves the selection untouched.
    const QModelIndex node = model->find(path);
    if (!node.isValid())
        return;
    // Opens the node itself when it has children, otherwise its parent, so the node is shown.
    Tree->expand(model->hasChildren(node) ? node : node.parent());
    Tree->setCurrentIndex(node);
    Tree->scrollTo(node);
}

bool TSelectTree::run(const QString& title, QString& path) {
    Lab_Title->setText(title);
    m_chosen = path;
    selectPath(path);
    // Setting the current index in selectPath fires currentChanged, which overwrites m_chosen with
    // the model's path. Resetting it keeps the caller's path until the user picks a node.
    m_chosen = path;
    if (ExecModal(*this) != QDialog::Accepted)
        return false;
    // On Cancel, path is left unchanged.
    path = m_chosen;
    return true;
}

bool TSelectTree::choose(QWidget* parent, const QString& title, QString& path) {
    TSelectTree dialog(parent);
    return dialog.run(title, path);
}

} // namespace ui
