#pragma once

#include <QHeaderView>
#include <QTreeView>

namespace ui {

// A tree view without header over a model that makes a node's children when the node is first opened
// and keeps which branches are open (setExpanded), so that the tree is saved as the user left it.
template <class Model> QTreeView* NewExpandingTreeView(QWidget* parent, const QString& name, Model* model) {
    auto* view = new QTreeView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->header()->hide();
    QObject::connect(view, &QTreeView::expanded, parent,
                     [model](const QModelIndex& node) { model->setExpanded(node, true); });
    QObject::connect(view, &QTreeView::collapsed, parent,
                     [model](const QModelIndex& node) { model->setExpanded(node, false); });
    return view;
}

} // namespace ui
