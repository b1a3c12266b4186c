// The navigation tree's model over a real dossier: the grouping nodes of a build, the contracts a grouping
// node lists when loaded, and the contract nodes kept in step with the record. Qt's model tester watches
// every change.
#include "ModelChecker.h"
#include "contracts/ContractsFixture.h"

#include "base/AppError.h"
#include "contracts/Dossiers.h"
#include "models/NavigationTreeModel.h"

#include <QBuffer>
#include <QPixmap>
#include <QSignalSpy>

namespace {

using models::NavigationTreeModel;

// Fixed images of one colour each, so that a node's icon tells which index it came from.
QRgb colourOf(int index) {
    // Hue steps of 14 give each fixed image slot its own fully saturated colour; for example, slot
    // 3 gets hue 42.
    return QColor::fromHsv(index * 14, 255, 255).rgb();
}

// One single-colour icon is built per fixed image slot, in slot order, so the colour of any
// decoration tells which slot the model used.
QList<QIcon> colouredImages() {
    QList<QIcon> images;
    for (int index = 0; index < NavigationTreeModel::FixedImageCount; ++index) {
        QPixmap picture(16, 16);
        picture.fill(colourOf(index));
        images << QIcon(picture);
    }
    return images;
}

// The icon is rendered at 16x16 and its centre pixel is read, so it can be compared with colourOf
// of a slot.
QRgb colourOf(const QVariant& decoration) {
    return decoration.value<QIcon>().pixmap(16, 16).toImage().pixel(8, 8);
}

class NavigationTreeModelTest : public ContractsFixture {
  protected:
    void SetUp() override {
        ContractsFixture::SetUp();
        // Each test starts from a fresh dossier named Bureau, and its id goes into every TREE and
        // CONTRACT row inserted.
        dossier = contracts::AddDossier(*module, QStringLiteral("Bureau"), QString());
        model = std::make_unique<NavigationTreeModel>(*module, colouredImages());
        // The checker wraps the model, so it must be destroyed before the model; TearDown resets
        // the two in that order.
        checker = std::make_unique<ModelChecker>(model.get());
    }
    void TearDown() override {
        // Tester problems are checked here, so every test fails on a contract breach without
        // asserting it itself.
        EXPECT_TRUE(checker->problems().isEmpty()) << checker->problems().join('\n').toStdString();
        checker.reset();
        model.reset();
        ContractsFixture::TearDown();
    }

    void addCategory(const QString& title, int level, int position) {
        // Values are spliced into the SQL text, so titles passed in must not contain a single
        // quote.
        insert(QStringLiteral(
                   "INSERT INTO TREE (Id_File, NodeTitle, NodeLevel, NodePos) VALUES (%1, '%2', %3, %4)")
                   .arg(dossier)
                   .arg(title)
                   .arg(level)
                   .arg(position));
    }
    qint64 addContract(const QString& title, const QString& state = QStringLiteral("PROJET"),
                       const QString& category = QString()) {
        // The value returned by insert is what the tests later compare with a node's IdRole.
        return insert(
            QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, State, Category) VALUES (%1, '%2', "
                           "'%3', '%4')")
                .arg(dossier)
                .arg(title, state, category));
    }
    qint64 addPerson(const QString& name, const QList<qint64>& contracts) {
        const qint64 person =
            insert(QStringLiteral("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, '%1')").arg(name));
        for (const qint64 contract : contracts)
            insert(QStringLiteral("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People) VALUES (-1, %1, %2)")
                       .arg(contract)
                       .arg(person));
        return person;
    }

    // The node at a path of captions ("Statut/Signé").
    QModelIndex node(const QString& path) const {
        // Each caption is searched only among the direct children of the node found so far, taking
        // the first exact match. An invalid index is returned as soon as one caption has no match.
        QModelIndex found;
        for (const QString& caption : path.split(QLatin1Char('/'))) {
            const QModelIndexList matches =
                model->match(model->index(0, 0, found), Qt::DisplayRole, caption, 1, Qt::MatchExactly);
            if (matches.isEmpty())
                return QModelIndex();
            found = matches.front();
        }
        return found;
    }
    QStringList children(const QModelIndex& parent) const {
        QStringList captions;
        for (int row = 0; row < model->rowCount(parent); ++row)
            captions << model->index(row, 0, parent).data().toString();
        return captions;
    }
    // Loads contracts under the node at the path; the tests read the result as whether the node
    // listed contracts.
    bool load(const QString& path) { return model->LoadContracts(node(path)); }

    // This stays -1 until SetUp creates the dossier.
    int dossier = -1;
    std::unique_ptr<NavigationTreeModel> model;
    std::unique_ptr<ModelChecker> checker;
};

TEST_F(NavigationTreeModelTest, ABuildShowsCategoriesByLevelThenPartiesLocationsStatesAndAll) {
    // NodePos orders the rows and NodeLevel nests them under the nearest shallower row before
    // them. Paris and Lyon fall under Bureaux, Etage 1 under Paris, and Véhicules at the top
    // again.
    addCategory(QStringLiteral("Bureaux"), 0, 0);
    addCategory(QStringLiteral("Paris"), 1, 1);
    addCategory(QStringLiteral("Etage 1"), 2, 2);
    addCategory(QStringLiteral("Lyon"), 1, 3);
    addCategory(QStringLiteral("Véhicules"), 0, 4);
    const qint64 contract = addContract(QStringLiteral("Bail"));
    const qint64 person = addPerson(QStringLiteral("Durand"), {contract});
    model->BuildNavigationTree(dossier);

    // Categories come first in NodePos order, followed by the fixed groupings in a set order.
    EXPECT_EQ(children(QModelIndex()),
              (QStringList{"Bureaux", "Véhicules", "Personnes physiques", "Personnes morales",
                           "Localisations", "Statut", "Tous les contrats"}));
    EXPECT_EQ(children(node("Bureaux")), (QStringList{"Paris", "Lyon"}));
    EXPECT_EQ(children(node("Bureaux/Paris")), QStringList{"Etage 1"});
    EXPECT_EQ(children(node("Statut")), (QStringList{"Projet", "Signé", "Archivé"}));
    // The location tree, shared by every dossier, gets its top row once.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TREE_LOCATION WHERE NodeTitle='Localisations' AND Id_File=-1"), 1);
    // A second build must not create another top row for the locations.
    model->BuildNavigationTree(dossier);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TREE_LOCATION"), 1);

    const struct {
        const char* path;
        const char* kind;
        qint64 id;
        int image;
    } nodes[] = {{"Bureaux/Paris/Etage 1", "category", count("SELECT Id FROM TREE WHERE NodeTitle='Etage 1'"),
                  NavigationTreeModel::CategoryImage},
                 {"Personnes physiques", "peoples", -1, NavigationTreeModel::PeopleTopImage},
                 {"Personnes physiques/Durand", "people", person, NavigationTreeModel::PersonImage},
                 {"Personnes morales", "companies", -1, NavigationTreeModel::CompaniesTopImage},
                 {"Statut/Archivé", "state", -1, NavigationTreeModel::ArchivedImage},
                 {"Tous les contrats", "all", -1, NavigationTreeModel::AllContractsImage}};
    for (const auto& expected : nodes) {
        const QModelIndex index = node(QString::fromUtf8(expected.path));
        ASSERT_TRUE(index.isValid()) << expected.path;
        EXPECT_EQ(index.data(NavigationTreeModel::KindRole).toString(), expected.kind) << expected.path;
        EXPECT_EQ(index.data(NavigationTreeModel::IdRole).toLongLong(), expected.id) << expected.path;
        EXPECT_EQ(index.data(NavigationTreeModel::PathRole).toString(), QString::fromUtf8(expected.path));
        EXPECT_EQ(index.data(NavigationTreeModel::ImageRole).toInt(), expected.image) << expected.path;
        // The decoration must be the icon of the slot that ImageRole names, and the tooltip must
        // repeat the caption.
        EXPECT_EQ(colourOf(index.data(Qt::DecorationRole)), colourOf(expected.image)) << expected.path;
        EXPECT_EQ(index.data(Qt::ToolTipRole), index.data(Qt::DisplayRole)) << expected.path;
    }
    // The top row of the locations is created with the globe as its own icon.
    const QModelIndex locations = node("Localisations");
    EXPECT_EQ(locations.data(NavigationTreeModel::KindRole).toString(), "location");
    // Its id is that of the single TREE_LOCATION row the build created.
    EXPECT_EQ(locations.data(NavigationTreeModel::IdRole).toLongLong(),
              count("SELECT Id FROM TREE_LOCATION"));
    EXPECT_EQ(colourOf(locations.data(Qt::DecorationRole)),
              colourOf(NavigationTreeModel::LocationsGlobeImage));
}

TEST_F(NavigationTreeModelTest, LocationRowsShowTheirOwnIconOrTheDefaultOne) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QPixmap own(16, 16);
    own.fill(Qt::black);
    own.save(&buffer, "PNG");
    db::SqliteStatement rows =
        connection().prepareNative(QStringLiteral("INSERT INTO TREE_LOCATION (Id_File, NodeTitle, NodeLevel, "
                                                  "NodePos, NodeImg) VALUES (-1, ?, ?, ?, ?)"));
    const struct {
        const char* title;
        int level;
        QByteArray image;
    } locations[] = {{"Localisations", 0, QByteArray()}, {"Site A", 1, png}, {"Site B", 1, "pas une image"}};
    for (int position = 0; position < 3; ++position) {
        // The one prepared statement is reset before each rebind so that it can be run again.
        rows.reset();
        rows.bind(1, QString::fromUtf8(locations[position].title));
        rows.bindInt(2, locations[position].level);
        rows.bindInt(3, position);
        rows.bind(4, locations[position].image);
        rows.run();
    }
    model->BuildNavigationTree(dossier);

    // The top row shows the globe even though it stores no image.
    EXPECT_EQ(node("Localisations").data(NavigationTreeModel::ImageRole),
              NavigationTreeModel::LocationsGlobeImage);
    // Site A's decoded picture gets an image index past the fixed slots, and its decoration is the
    // stored black square.
    EXPECT_GE(node("Localisations/Site A").data(NavigationTreeModel::ImageRole).toInt(),
              NavigationTreeModel::FixedImageCount);
    EXPECT_EQ(colourOf(node("Localisations/Site A").data(Qt::DecorationRole)), QColor(Qt::black).rgb());
    // Bytes that cannot be decoded fall back to the default location image.
    EXPECT_EQ(node("Localisations/Site B").data(NavigationTreeModel::ImageRole),
              NavigationTreeModel::LocationImage);
}

TEST_F(NavigationTreeModelTest, AGroupingNodeListsItsContractsOnceInOneInsertion) {
    addCategory(QStringLiteral("Baux"), 0, 0);
    const qint64 first =
        addContract(QStringLiteral("Loyer"), QStringLiteral("SIGNE"), QStringLiteral("Baux"));
    const qint64 second =
        addContract(QStringLiteral("Entrepôt"), QStringLiteral("PROJET"), QStringLiteral("Baux"));
    addContract(QStringLiteral("Ailleurs"), QStringLiteral("SIGNE"));
    // Durand is linked to the first contract twice.
    addPerson(QStringLiteral("Durand"), {first, first, second});
    model->BuildNavigationTree(dossier);
    // The spy starts after the build, so only insertions made by loading are counted.
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);

    EXPECT_TRUE(load("Baux"));
    // Contract nodes are captioned "Title (STATE)" and sorted by title; "Ailleurs" has no
    // category, so it is not listed.
    EXPECT_EQ(children(node("Baux")), (QStringList{"Entrepôt (PROJET)", "Loyer (SIGNE)"}));
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.front().at(1).toInt(), 0);
    // Both contracts arrive in one rowsInserted, spanning rows 0 to 1.
    EXPECT_EQ(inserted.front().at(2).toInt(), 1);
    const QModelIndex contract = model->index(1, 0, node("Baux"));
    EXPECT_EQ(contract.data(NavigationTreeModel::KindRole).toString(), "contract");
    EXPECT_EQ(contract.data(NavigationTreeModel::IdRole).toLongLong(), first);
    EXPECT_EQ(colourOf(contract.data(Qt::DecorationRole)), colourOf(NavigationTreeModel::ContractImage));
    // Contract nodes are leaves.
    EXPECT_TRUE(model->flags(contract) & Qt::ItemNeverHasChildren);

    // Loading again adds only what is new; a person linked twice to a contract lists it once.
    addContract(QStringLiteral("Atelier"), QStringLiteral("ARCHIVE"), QStringLiteral("Baux"));
    EXPECT_TRUE(load("Baux"));
    // A second load appends only the new "Atelier" after the existing nodes, without sorting
    // again.
    EXPECT_EQ(children(node("Baux")),
              (QStringList{"Entrepôt (PROJET)", "Loyer (SIGNE)", "Atelier (ARCHIVE)"}));
    EXPECT_TRUE(load("Personnes physiques/Durand"));
    EXPECT_EQ(children(node("Personnes physiques/Durand")),
              (QStringList{"Entrepôt (PROJET)", "Loyer (SIGNE)"}));
    EXPECT_TRUE(load("Tous les contrats"));
    // All four contracts of the dossier are listed, whatever their category.
    EXPECT_EQ(model->rowCount(node("Tous les contrats")), 4);

    // Top nodes of parties and states list nothing, nor does a node without contracts.
    inserted.clear();
    // Neither these nodes nor a contract node list anything, and none of them emits an insertion.
    for (const char* path : {"Statut", "Personnes physiques", "Personnes morales", "Localisations"})
        EXPECT_FALSE(load(QString::fromUtf8(path))) << path;
    EXPECT_FALSE(model->LoadContracts(model->index(0, 0, node("Baux"))));
    EXPECT_TRUE(inserted.isEmpty());
}

TEST_F(NavigationTreeModelTest, RemovingContractsTakesEachRunOfNeighboursAtOnce) {
    QList<qint64> ids;
    // All six contracts take the default state PROJET.
    for (const char* title : {"A", "B", "C", "D", "E", "F"})
        ids << addContract(QString::fromLatin1(title));
    model->BuildNavigationTree(dossier);
    load("Tous les contrats");
    load("Statut/Projet");
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);

    // Under a state node only: "Tous les contrats" keeps them.
    model->RemoveContractNodes("contract", "state", {ids[0]});
    EXPECT_EQ(children(node("Statut/Projet")),
              (QStringList{"B (PROJET)", "C (PROJET)", "D (PROJET)", "E (PROJET)", "F (PROJET)"}));
    EXPECT_EQ(model->rowCount(node("Tous les contrats")), 6);

    // B, C and E, F in both nodes: two runs in each, whatever the number of ids.
    removed.clear();
    // With an empty scope, every grouping is searched. In each node B,C and E,F form two adjacent
    // runs, giving two removals per node and four in all, and the unknown id is ignored.
    model->RemoveContractNodes("contract", "", {ids[1], ids[2], ids[4], ids[5], 999999});
    EXPECT_EQ(children(node("Statut/Projet")), QStringList{"D (PROJET)"});
    EXPECT_EQ(children(node("Tous les contrats")), (QStringList{"A (PROJET)", "D (PROJET)"}));
    EXPECT_EQ(removed.size(), 4);

    // The top level is never touched.
    const qint64 locations = count("SELECT Id FROM TREE_LOCATION");
    // Even with its own id and kind, the top location row stays.
    model->RemoveContractNodes("location", "", {locations});
    EXPECT_TRUE(node("Localisations").isValid());
}

TEST_F(NavigationTreeModelTest, AContractIsInsertedOnlyUnderAnOpenNodeOfItsPath) {
    const qint64 id = addContract(QStringLiteral("Loyer"), QStringLiteral("SIGNE"));
    model->BuildNavigationTree(dossier);
    const auto open = [](const QModelIndex&) { return true; };
    const auto closed = [](const QModelIndex&) { return false; };

    // Nothing is inserted when the predicate reports the node closed, when the path does not
    // exist, or when the kind does not match the path's grouping.
    EXPECT_FALSE(model->InsertContractNode("state", "Statut/Signé", id, "Loyer (SIGNE)", closed).isValid());
    EXPECT_FALSE(model->InsertContractNode("state", "Statut/Inconnu", id, "Loyer (SIGNE)", open).isValid());
    EXPECT_FALSE(model->InsertContractNode("category", "Statut/Signé", id, "Loyer (SIGNE)", open).isValid());
    // Only an open node of the right kind at an existing path receives the contract, and the new
    // index is returned.
    const QModelIndex added = model->InsertContractNode("state", "Statut/Signé", id, "Loyer (SIGNE)", open);
    ASSERT_TRUE(added.isValid());
    EXPECT_EQ(added.parent(), node("Statut/Signé"));
    EXPECT_EQ(added.data(NavigationTreeModel::IdRole).toLongLong(), id);
    EXPECT_EQ(children(node("Statut/Signé")), QStringList{"Loyer (SIGNE)"});
}

TEST_F(NavigationTreeModelTest, RecaptioningFollowsTheRowsAndDropsTheGoneOnesWithWhatTheyHold) {
    addCategory(QStringLiteral("Baux"), 0, 0);
    addCategory(QStringLiteral("Paris"), 1, 1);
    addCategory(QStringLiteral("Lyon"), 1, 2);
    addCategory(QStringLiteral("Véhicules"), 0, 3);
    const qint64 id =
        addContract(QStringLiteral("Loyer"), QStringLiteral("SIGNE"), QStringLiteral("Baux/Paris"));
    model->BuildNavigationTree(dossier);
    load("Baux/Paris");
    load("Tous les contrats");
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);

    // Every node of the contract is recaptioned, each with its own dataChanged: one under
    // Baux/Paris and one under "Tous les contrats".
    model->RecaptionContractNodes("Bail", id);
    EXPECT_EQ(children(node("Baux/Paris")), QStringList{"Bail"});
    EXPECT_EQ(children(node("Tous les contrats")), QStringList{"Bail"});
    EXPECT_EQ(changed.size(), 2);

    connection().executeNative(
        QStringLiteral("UPDATE TREE SET NodeTitle='Marseille' WHERE NodeTitle='Lyon'"));
    connection().executeNative(QStringLiteral("DELETE FROM TREE WHERE NodeTitle IN ('Paris', 'Véhicules')"));
    // Recaptioning categories renames Lyon, and drops Paris with the contract node it held and
    // Véhicules. The contract under "Tous les contrats" is untouched.
    model->RecaptionNodes("category");
    EXPECT_EQ(children(QModelIndex()).first(), "Baux");
    EXPECT_FALSE(node("Véhicules").isValid());
    EXPECT_EQ(children(node("Baux")), QStringList{"Marseille"});
    EXPECT_EQ(children(node("Tous les contrats")), QStringList{"Bail"});
}

TEST_F(NavigationTreeModelTest, ABuildThatFailsLeavesAnEmptyTree) {
    model->BuildNavigationTree(dossier);
    ASSERT_GT(model->rowCount(), 0);
    // Without its TREE table the build throws AppError and leaves no rows, not a half-built tree.
    connection().executeNative(QStringLiteral("DROP TABLE TREE"));
    EXPECT_THROW(model->BuildNavigationTree(dossier), base::AppError);
    EXPECT_EQ(model->rowCount(), 0);
}

} // namespace
