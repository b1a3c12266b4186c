#pragma once

#include "builders/FieldTree.h"

#include <QAbstractItemModel>
#include <QIcon>

namespace models {

// The field catalogue of a builder: folders (closed and open images) and fields (field image). The field
// line of a node is its FieldLineRole.
class FieldTreeModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    enum Role { FieldLineRole = Qt::UserRole + 1 };

    struct Icons {
        QIcon closedFolder;
        QIcon openFolder;
        QIcon field;
    };

    FieldTreeModel(builders::FieldTree tree, Icons icons, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The field line of a node; empty for a folder or no node.
    QString fieldLine(const QModelIndex& index) const;
    // The first field of the tree whose line starts with the given label and reference (for a test or a
    // caller that knows the field); invalid when there is none.
    QModelIndex findField(const QString& head) const;
    // Tells the model which folders the view shows open.
    void setExpanded(const QModelIndex& index, bool expanded);

  private:
    const std::vector<int>& childrenOf(const QModelIndex& parent) const;

    builders::FieldTree m_tree;
    Icons m_icons;
    std::vector<bool> m_expanded;
};

} // namespace models
