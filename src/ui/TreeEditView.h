#pragma once

#include <QTreeView>

namespace ui {

// The tree of the tree editors: a node is dragged onto a sibling (same parent) to go just before it; any
// other drop is refused while dragging. The move itself is left to the editor.
class TreeEditView : public QTreeView {
    Q_OBJECT
  public:
    explicit TreeEditView(QWidget* parent = nullptr);

    // A drop of node on target is allowed.
    static bool canDrop(const QModelIndex& node, const QModelIndex& target);

  signals:
    void dropRequested(const QModelIndex& node, const QModelIndex& target);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QModelIndex targetOf(const QPointF& position) const;

    QPersistentModelIndex m_dragged;
};

} // namespace ui
