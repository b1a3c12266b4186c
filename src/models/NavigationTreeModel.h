#pragma once

#include "models/NavigationNode.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>
#include <QSet>
#include <functional>
#include <memory>

namespace db {
class TDataModule1;
}

namespace models {

// The navigation tree of a dossier: its contracts by category, person, company, location and state, and all
// of them. The grouping nodes come from the database when the tree is built; the contracts of a grouping
// node only when the node is loaded (a click), never twice the same. Nodes are light (caption, kind, row
// Id, image index); icons come from the image list the model is given, plus one per location row.
class NavigationTreeModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    enum Role {
        IdRole = Qt::UserRole, // the row Id, -1 for a fixed node
        KindRole,              // the kind's word: "category", "contract", ...
        PathRole,              // captions from the top node down, joined with "/"
        ImageRole              // index in the image list
    };
    // Indexes of the fixed images (the list holds 25 of them).
    enum Image {
        CategorySelectedImage = 0,
        CategoryImage = 1,
        AllContractsImage = 2,
        ContractImage = 3,
        PeopleTopImage = 4,
        PersonImage = 5,
        CompaniesTopImage = 6,
        CompanyImage = 7,
        // The globe of the locations' top row, stored with the row when the tree is created, and shown
        // for a top row whose own icon is missing or unreadable (LocationImage for the others).
        LocationsGlobeImage = 8,
        LocationImage = 9,
        StateTopImage = 21,
        ProjectImage = 22,
        SignedImage = 23,
        ArchivedImage = 24,
        FixedImageCount = 25
    };

    // fixedImages: the tree's image list, by the indexes above (missing ones show no icon).
    explicit NavigationTreeModel(db::TDataModule1& module, QList<QIcon> fixedImages = {},
                                 QObject* parent = nullptr);
    ~NavigationTreeModel() override;

    db::TDataModule1& module() const { return m_module; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Rebuilds the tree of a dossier: categories, "Personnes physiques", "Personnes morales", locations,
    // "Statut" and its three states, "Tous les contrats". A category or location row that cannot be read is
    // left out: returns why, one text per row left out. A failed build leaves the tree empty.
    QStringList BuildNavigationTree(int dossierId);
    void clear();
    // Lists below a grouping node the contracts that belong to it and are not there yet. True when the
    // node has contracts (the view then opens it); false for a node that lists none.
    bool LoadContracts(const QModelIndex& node);
    // Deletes every node below the top level of that kind whose id is one of the ids; with a parent kind,
    // only those whose parent has that kind. One pass over the tree, whatever the number of ids.
    void RemoveContractNodes(const QString& kind, const QString& parentKind, const QSet<qint64>& ids);
    // Adds a contract node under the first node of that kind whose path is the given one and that the view
    // shows open (isOpen); returns it, or an invalid index when there is no such node.
    QModelIndex InsertContractNode(const QString& kind, const QString& path, qint64 id,
                                   const QString& caption,
                                   const std::function<bool(const QModelIndex&)>& isOpen);
    void RecaptionContractNodes(const QString& caption, qint64 id);
    // Re-reads the caption of every node of a kind ("company", "people", "category", "location"); a node
    // whose row is gone is deleted with what it holds.
    void RecaptionNodes(const QString& kind);

    // The node's captions from its top node down, joined with "/".
    QString nodePath(const QModelIndex& index) const;

  private:
    NavigationNode* nodeAt(const QModelIndex& index) const;
    QModelIndex indexOf(const NavigationNode* node) const;
    QIcon icon(const NavigationNode& node) const;
    static QString pathOf(const NavigationNode* node);
    // Every node, parents before their children.
    void forEachNode(const std::function<void(NavigationNode&)>& visit) const;
    // Removes the nodes for which doomed is true, in one pass, each run of neighbours at once. The
    // descendants of a removed node go with it unseen.
    void removeNodes(const std::function<bool(const NavigationNode&)>& doomed);
    void removeNodesBelow(NavigationNode& parent, const std::function<bool(const NavigationNode&)>& doomed);

    db::TDataModule1& m_module;
    QList<QIcon> m_fixedImages;
    QIcon m_categoryIcon;  // closed folder, open one when selected
    QList<QIcon> m_images; // the fixed images, then the icons of the location rows
    std::unique_ptr<NavigationNode> m_root;
    int m_dossierId = -1;
};

} // namespace models
