#pragma once

#include "contracts/TreeTable.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <memory>
#include <vector>

namespace models {

// The category or location tree of the tree editors and the selection dialogs, built from the table's rows
// by the level rule. A node's children are handed to the view when it is expanded. The editors keep the
// model in step with what they wrote; the model itself never writes.
class TreeEditModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    enum Role { IdRole = Qt::UserRole + 1, PathRole };

    // nodeIcon: what a node without an icon of its own shows (selected and not).
    explicit TreeEditModel(const QIcon& nodeIcon, QObject* parent = nullptr);
    ~TreeEditModel() override;

    // Replaces the tree; rowImages: each node shows its row's image when it has a readable one.
    void load(const QList<contracts::TreeNodeRow>& rows, bool rowImages);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static qint64 idOf(const QModelIndex& index);
    // The titles from the top node down, joined with "/".
    QString path(const QModelIndex& index) const;
    // The first node whose path is the given one (its ancestors handed to the view on the way); invalid
    // when there is none.
    QModelIndex find(const QString& path);
    QModelIndex findId(qint64 id);

    // The edits the editors made in the table, made here too. The new node is the last child of parent
    // (invalid: a top node).
    QModelIndex append(const QModelIndex& parent, qint64 id, const QString& title, const QByteArray& image);
    void retitle(const QModelIndex& index, const QString& title, const QByteArray& image);
    void remove(const QModelIndex& index);
    // Moves a node just before a sibling.
    void moveBefore(const QModelIndex& index, const QModelIndex& sibling);
    // The last node in display order (through the nodes not yet handed over); invalid for an empty tree.
    QModelIndex lastNode();

  private:
    struct Node;
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;
    void handOver(Node* node);
    QIcon iconFrom(const QByteArray& image) const;

    std::unique_ptr<Node> m_root;
    QIcon m_nodeIcon;
    bool m_rowImages = false;
    int m_changes = 0;
};

} // namespace models
