/*
 * A tree view whose drag and drop only reorders a node among its siblings. On entering, the view
 * remembers the dragged node. While dragging, it accepts only a sibling as the target. At the drop
 * it emits dropRequested instead of letting the model move rows, so the owner carries out the
 * move.
 */
#include "ui/TreeEditView.h"

#include <QDragMoveEvent>
#include <QDropEvent>

namespace ui {

TreeEditView::TreeEditView(QWidget* parent) : QTreeView(parent) {
    setHeaderHidden(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view never opens an in-place editor itself, so renaming stays with the owner.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A double-click renames the node; the arrow opens and closes it.
    setExpandsOnDoubleClick(false);
}

bool TreeEditView::canDrop(const QModelIndex& node, const QModelIndex& target) {
    // Refused cases: a node dropped on itself, a node dropped on a node under another parent (such
    // as a child onto its own parent), and an invalid index such as empty space below the rows.
    return node.isValid() && target.isValid() && node != target && node.parent() == target.parent();
}

QModelIndex TreeEditView::targetOf(const QPointF& position) const {
    return indexAt(position.toPoint());
}

void TreeEditView::dragEnterEvent(QDragEnterEvent* event) {
    // The current index stands for the dragged node, so a drag counts only from the selected row.
    // It is kept as a persistent index so it stays valid if the model changes during the drag.
    m_dragged = currentIndex();
    if (event->source() == this && m_dragged.isValid())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TreeEditView::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() == this && canDrop(m_dragged, targetOf(event->position())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TreeEditView::dropEvent(QDropEvent* event) {
    const QModelIndex target = targetOf(event->position());
    // The model is never asked to move rows itself: the editor writes the move first.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (event->source() == this && canDrop(m_dragged, target))
        emit dropRequested(m_dragged, target);
    // Cleared so that a later drag cannot reuse a stale node.
    m_dragged = QPersistentModelIndex();
}

} // namespace ui
