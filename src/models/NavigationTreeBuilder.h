#pragma once

#include "models/NavigationNode.h"

#include <QIcon>
#include <QList>
#include <memory>

namespace models {

class NavigationTreeLoader;
struct TreeRow;

// Builds the grouping nodes of a dossier's navigation tree under an invisible root: the categories by their
// level, "Personnes physiques" and "Personnes morales" with the linked people and companies, the locations
// by their level, "Statut" with its three states, and "Tous les contrats".
class NavigationTreeBuilder {
  public:
    // images: the tree's image list, fixed images first; the icon of each location row is appended.
    NavigationTreeBuilder(NavigationTreeLoader& loader, QList<QIcon>& images)
        : m_loader(loader), m_images(images) {}

    std::unique_ptr<NavigationNode> build(int dossierId);

  private:
    void addCategories(NavigationNode& root, int dossierId);
    void addParties(NavigationNode& root, bool people);
    void addLocations(NavigationNode& root);
    static void addStates(NavigationNode& root);
    // Places each row under its parent by the level rule; imageOf(row, isTop) gives its image index.
    template <typename ImageOf>
    static void addLevelled(NavigationNode& root, const QList<TreeRow>& rows, NodeKind kind, ImageOf imageOf);

    NavigationTreeLoader& m_loader;
    QList<QIcon>& m_images;
};

} // namespace models
