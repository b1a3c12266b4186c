/*
 * Builds one dossier's navigation tree from the loader's rows, under an invisible root. Levelled
 * rows go through the level rule to find their parents. Location pictures are decoded and appended
 * to the shared image list, so that nodes refer to them by index.
 */
#include "models/NavigationTreeBuilder.h"

#include "contracts/NavigationRules.h"
#include "models/NavigationTreeLoader.h"
#include "models/NavigationTreeModel.h"

#include <QBuffer>
#include <QPixmap>

namespace models {

namespace {

using Image = NavigationTreeModel::Image;

// Renders the icon at 16 by 16 as PNG bytes, which are handed to the loader for the locations; a
// null icon gives empty bytes.
QByteArray pngBytes(const QIcon& icon) {
    QByteArray bytes;
    if (icon.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    icon.pixmap(16, 16).save(&buffer, "PNG");
    return bytes;
}

std::unique_ptr<NavigationNode> newNode(const QString& caption, NodeKind kind, qint64 id, int image) {
    return std::make_unique<NavigationNode>(caption, kind, id, image);
}

} // namespace

std::unique_ptr<NavigationNode> NavigationTreeBuilder::build(int dossierId) {
    // The root has no caption, kind None, and id and image -1. Its children are added in the order
    // the view lists them.
    auto root = newNode(QString(), NodeKind::None, -1, -1);
    addCategories(*root, dossierId);
    addParties(*root, true);
    addParties(*root, false);
    addLocations(*root);
    addStates(*root);
    root->append(newNode(contracts::AllContractsCaption, NodeKind::All, -1, Image::AllContractsImage));
    return root;
}

// ParentsByLevelRule gives each row's parent as an index into rows, negative for a top row. Nodes
// are pushed as they are made and looked up by that index, so a parent must come before its
// children in rows.
template <typename ImageOf>
void NavigationTreeBuilder::addLevelled(NavigationNode& root, const QList<TreeRow>& rows, NodeKind kind,
                                        ImageOf imageOf) {
    QList<int> levels;
    levels.reserve(rows.size());
    for (const TreeRow& row : rows)
        levels << row.level;
    const QList<int> parents = contracts::ParentsByLevelRule(levels);
    std::vector<NavigationNode*> nodes;
    nodes.reserve(static_cast<size_t>(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const bool top = parents[i] < 0;
        NavigationNode& parent = top ? root : *nodes[static_cast<size_t>(parents[i])];
        nodes.push_back(parent.append(newNode(rows[i].title, kind, rows[i].id, imageOf(rows[i], top))));
    }
}

void NavigationTreeBuilder::addCategories(NavigationNode& root, int dossierId) {
    addLevelled(root, m_loader.categories(dossierId), NodeKind::Category,
                [](const TreeRow&, bool) { return int(Image::CategoryImage); });
}

void NavigationTreeBuilder::addParties(NavigationNode& root, bool people) {
    NavigationNode* top =
        people
            ? root.append(newNode(contracts::PeopleTopCaption, NodeKind::Peoples, -1, Image::PeopleTopImage))
            : root.append(
                  newNode(contracts::CompaniesTopCaption, NodeKind::Companies, -1, Image::CompaniesTopImage));
    const NodeKind kind = people ? NodeKind::People : NodeKind::Company;
    const int image = people ? Image::PersonImage : Image::CompanyImage;
    std::vector<std::unique_ptr<NavigationNode>> children;
    // People and companies form flat lists under their top node and are appended in one call.
    for (ListedRow& row : people ? m_loader.people() : m_loader.companies())
        children.push_back(newNode(row.caption, kind, row.id, image));
    top->append(std::move(children));
}

void NavigationTreeBuilder::addLocations(NavigationNode& root) {
    const QList<TreeRow> rows = m_loader.locations(pngBytes(m_images.value(Image::LocationsGlobeImage)));
    // A location with no picture, or one that fails to decode, takes the globe image at the top
    // level and the plain location image below it. Otherwise its picture is appended to m_images
    // and the node takes the new last index.
    addLevelled(root, rows, NodeKind::Location, [this](const TreeRow& row, bool top) {
        QPixmap picture;
        if (row.image.isEmpty() || !picture.loadFromData(row.image))
            return int(top ? Image::LocationsGlobeImage : Image::LocationImage);
        m_images << QIcon(picture);
        return int(m_images.size() - 1);
    });
}

void NavigationTreeBuilder::addStates(NavigationNode& root) {
    NavigationNode* top =
        root.append(newNode(contracts::StateTopCaption, NodeKind::State, -1, Image::StateTopImage));
    // The three states go under Statut in this order, each captioned by StateDisplayName of its
    // word, with id -1.
    const struct {
        const char* word;
        int image;
    } states[] = {
        {"PROJET", Image::ProjectImage}, {"SIGNE", Image::SignedImage}, {"ARCHIVE", Image::ArchivedImage}};
    for (const auto& state : states)
        top->append(newNode(contracts::StateDisplayName(QString::fromLatin1(state.word)), NodeKind::State, -1,
                            state.image));
}

} // namespace models
