/*
 * Wraps the dossier's navigation model in a tree view with a right-click menu. The view owns its
 * model through ensureModel, which builds a NavigationTreeModel over the main data module and
 * replaces it when that module changes. The build, load, remove, insert and recaption calls are
 * passed on to the model, and each does nothing while there is no model (BuildNavigationTree
 * throws instead). A grouping node's contracts are loaded only when asked for by LoadGroupingNode,
 * and selectedContract and keyboardMoved let the main window follow the selection.
 */
#include "ui/NavigationTree.h"

#include "base/AppError.h"
#include "base/Globals.h"
#include "base/UserDialogs.h"
#include "db/TDataModule1.h"
#include "models/NavigationTreeModel.h"
#include "ui/Icons.h"
#include "ui/WaitCursor.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QSet>

namespace ui {

namespace {

using models::NavigationTreeModel;

// Images are added in index order from 0 to TreeImageCount-1, so the model can pick an image by
// the same index that TreeImage takes.
QList<QIcon> treeImages() {
    QList<QIcon> images;
    for (int index = 0; index < TreeImageCount; ++index)
        images << TreeImage(index);
    return images;
}

} // namespace

NavigationTree::NavigationTree(QWidget* parent) : QTreeView(parent) {
    setObjectName(QStringLiteral("Tree_Global"));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This may leave the model null when the data module does not exist yet; later calls to
    // ensureModel try again.
    ensureModel();

    Popup_Tree = new QMenu(this);
    Popup_Tree->setObjectName(QStringLiteral("Popup_Tree"));
    Popup_Tree_Collapse = Popup_Tree->addAction(QStringLiteral("&Rétracter"));
    Popup_Tree_Collapse->setObjectName(QStringLiteral("Popup_Tree_Collapse"));
    Popup_Tree_Reset = Popup_Tree->addAction(QStringLiteral("Ré&initialiser"));
    Popup_Tree_Reset->setObjectName(QStringLiteral("Popup_Tree_Reset"));
    connect(Popup_Tree_Collapse, &QAction::triggered, this, &QTreeView::collapseAll);
    // "Ré&initialiser" is a command of the main window, which runs it.
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is in viewport coordinates, so it is mapped from the viewport, not
    // from the view, to place the menu under the pointer.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Popup_Tree->popup(viewport()->mapToGlobal(at)); });
}

models::NavigationTreeModel* NavigationTree::ensureModel() {
    db::TDataModule1* module = db::dataModule1();
    // Without a module the current model, possibly null, is kept as it is.
    if (!module)
        return m_model;
    if (!m_model || &m_model->module() != module) {
        auto* previous = m_model;
        QItemSelectionModel* previousSelection = selectionModel();
        m_model = new NavigationTreeModel(*module, treeImages(), this);
        // The new model is set before the old one is deleted, so the view never points at a freed
        // model; setModel does not delete the previous selection model, which is why it is deleted
        // here.
        setModel(m_model);
        delete previousSelection;
        delete previous;
    }
    return m_model;
}

qint64 NavigationTree::nodeId(const QModelIndex& node) {
    // An invalid index gives -1; nodeKind and nodePath give an empty string for it, since data()
    // of an invalid index is an invalid variant.
    return node.isValid() ? node.data(NavigationTreeModel::IdRole).toLongLong() : -1;
}

QString NavigationTree::nodeKind(const QModelIndex& node) {
    return node.data(NavigationTreeModel::KindRole).toString();
}

QString NavigationTree::nodePath(const QModelIndex& node) {
    return node.data(NavigationTreeModel::PathRole).toString();
}

void NavigationTree::BuildNavigationTree() {
    models::NavigationTreeModel* model = ensureModel();
    if (!model)
        throw base::AppError(QStringLiteral("La base de données n'est pas ouverte."));
    // The model returns one entry per branch it could not read. The warning shows their count and
    // only the first entry: three failures give "3 branche(s)…" followed by the first one.
    const QStringList unreadable = model->BuildNavigationTree(base::globals().currentDossierId);
    if (!unreadable.isEmpty())
        base::dialogs().message(
            base::MessageKind::Warning,
            QStringLiteral("%1 branche(s) de l'arbre n'ont pas pu être lues et ne sont pas "
                           "affichées.\r%2")
                .arg(unreadable.size())
                .arg(unreadable.front()));
}

void NavigationTree::clear() {
    if (m_model)
        m_model->clear();
}

void NavigationTree::LoadGroupingNode(const QModelIndex& node) {
    // An index that belongs to a model since replaced is ignored, as is an invalid one.
    if (!m_model || !node.isValid() || node.model() != m_model)
        return;
    const WaitCursor waiting;
    // The node is expanded only when the model reports that it loaded contracts.
    if (m_model->LoadContracts(node))
        expand(node);
}

void NavigationTree::RemoveContractNodes(const QString& kind, const QString& parentKind, qint64 id) {
    if (m_model)
        m_model->RemoveContractNodes(kind, parentKind, QSet<qint64>{id});
}

void NavigationTree::RemoveContractNodes(const QString& kind, const QString& parentKind,
                                         const QList<qint64>& ids) {
    if (m_model)
        m_model->RemoveContractNodes(kind, parentKind, QSet<qint64>(ids.cbegin(), ids.cend()));
}

void NavigationTree::InsertContractNode(const QString& kind, const QString& path, qint64 id,
                                        const QString& caption) {
    if (!m_model)
        return;
    // The callback gives the model the view's expansion state, so it chooses among nodes the user
    // has open; an invalid result means no node matched, and the selection stays.
    const QModelIndex added = m_model->InsertContractNode(
        kind, path, id, caption, [this](const QModelIndex& node) { return isExpanded(node); });
    if (added.isValid())
        setCurrentIndex(added);
}

void NavigationTree::RecaptionContractNodes(const QString& caption, qint64 id) {
    if (m_model)
        m_model->RecaptionContractNodes(caption, id);
}

void NavigationTree::RecaptionNodes(const QString& kind) {
    if (m_model)
        m_model->RecaptionNodes(kind);
}

qint64 NavigationTree::selectedContract() const {
    const QModelIndex node = currentIndex();
    // A current index that is not also selected does not count as a selected contract.
    if (!m_model || !node.isValid() || !selectionModel()->isSelected(node) ||
        nodeKind(node) != QLatin1String("contract"))
        return -1;
    return nodeId(node);
}

void NavigationTree::keyReleaseEvent(QKeyEvent* event) {
    // The base handler runs first, so the current index has already moved when listeners of
    // keyboardMoved read it.
    QTreeView::keyReleaseEvent(event);
    emit keyboardMoved();
}

} // namespace ui
