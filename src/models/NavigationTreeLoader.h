#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Dataset;
class TDataModule1;
} // namespace db

namespace models {

class NavigationNode;
using NodeList = std::vector<std::unique_ptr<NavigationNode>>;

// A row of the category or location tree (NodeLevel is its depth, 0 for a top row).
struct TreeRow {
    qint64 id;
    QString title;
    int level;
    QByteArray image;
};

// A person or a company listed under its top node.
struct ListedRow {
    qint64 id;
    QString caption;
};

// Reads from the database what the navigation tree shows: the rows of the grouping nodes when the tree is
// built, the contracts of a grouping node when it is opened, the current caption of a node. Engine errors
// come out as AppError.
class NavigationTreeLoader {
  public:
    explicit NavigationTreeLoader(db::TDataModule1& module) : m_module(module) {}

    // The dossier's category rows in NodePos order; a row that cannot be read is left out (unreadableRows).
    QList<TreeRow> categories(int dossierId);
    // The shared location rows in NodePos order, with their icons; the top row "Localisations" is created
    // with topIcon when the tree has no row at all.
    QList<TreeRow> locations(const QByteArray& topIcon);
    // The people and the companies linked to contracts (of every dossier), by name.
    std::vector<ListedRow> people();
    std::vector<ListedRow> companies();
    // Contract nodes for the contracts of the open dossier that belong to a grouping node and are not among
    // present, by designation; nothing when the node lists no contract at all ("Personnes physiques",
    // "Personnes morales", "Statut", a group without contracts).
    std::optional<NodeList> contractNodes(const QString& kind, const QString& topCaption,
                                          const QString& pathBelowTop, qint64 nodeId, int dossierId,
                                          const QSet<qint64>& present);
    // The current caption of every row behind the nodes of a kind ("company", "people", "category",
    // "location"), by Id; nothing for another kind.
    std::optional<QHash<qint64, QString>> captions(const QString& kind);

    // Why each category or location row left out could not be read.
    const QStringList& unreadableRows() const { return m_unreadable; }

  private:
    std::vector<ListedRow> parties(const QString& statement);
    // Nodes read in Id order (as their rows lie in the table) put in the order of their designations, which
    // the dossier's index of titles gives without reading the table: reading the rows themselves in that
    // order would fetch each one from a page of its own.
    NodeList inTitleOrder(NodeList byId, int dossierId);

    QList<TreeRow> readTreeRows(db::Dataset& rows, bool withImage);

    db::TDataModule1& m_module;
    QStringList m_unreadable;
};

} // namespace models
