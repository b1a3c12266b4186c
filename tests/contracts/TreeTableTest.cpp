/*
 * Exercises TreeTable over the TREE and TREE_LOCATION tables, where a tree is stored as flat rows
 * carrying a level and a position in display order, and a node's parent is the nearest earlier row
 * of lower level. The fixture helpers write tree rows and contracts with native statements and
 * read back each contract's Category or Location, which holds a node's titles joined by "/". Each
 * test then calls one TreeTable operation and checks two things: the rows through shape(), and
 * which stored contract paths were rewritten or cleared.
 */
#include "contracts/TreeTable.h"

#include "ContractsFixture.h"
#include "base/AppError.h"

using namespace contracts;

namespace {

class TreeTableTest : public ContractsFixture {
  protected:
    // Adds the rows of a tree written as "level:title" in display order; returns their Ids by title.
    QHash<QString, qint64> categories(int dossier, const QStringList& rows) {
        // Ids are keyed by title, so two rows with the same title in one call leave only the later
        // Id.
        QHash<QString, qint64> ids;
        // Positions run 0, 1, 2… in list order, so NodePos reproduces the order of the list given.
        int position = 0;
        for (const QString& row : rows) {
            // section(':', 1) keeps everything after the first colon, so a title may itself
            // contain ':'.
            const QString title = row.section(QLatin1Char(':'), 1);
            db::SqliteStatement insert = connection().prepareNative(
                "INSERT INTO TREE (Id_File, NodeTitle, NodeLevel, NodePos) VALUES (?, ?, ?, ?)");
            insert.bindInt(1, dossier);
            insert.bind(2, title);
            insert.bindInt(3, row.section(QLatin1Char(':'), 0, 0).toInt());
            insert.bindInt(4, position++);
            insert.run();
            // Read right after run() on the same connection, so it is the Id of the row just
            // inserted.
            ids.insert(title, connection().lastInsertId());
        }
        return ids;
    }
    qint64 contract(int dossier, const QString& category, const QString& location = QString()) {
        db::SqliteStatement insert =
            connection().prepareNative("INSERT INTO CONTRACT (Id_File, Category, Location) VALUES (?, ?, ?)");
        insert.bindInt(1, dossier);
        insert.bind(2, category);
        insert.bind(3, location);
        insert.run();
        return connection().lastInsertId();
    }
    // value(0) gives an empty string when no contract has that Id.
    QString categoryOf(qint64 id) {
        return column(QStringLiteral("SELECT Category FROM CONTRACT WHERE Id=%1").arg(id)).value(0);
    }
    QString locationOf(qint64 id) {
        return column(QStringLiteral("SELECT Location FROM CONTRACT WHERE Id=%1").arg(id)).value(0);
    }
    // "level:title@position" of every row, in NodePos order.
    QStringList shape(TreeTable& tree) {
        // Used to compare the whole tree before and after an operation, positions included.
        QStringList lines;
        for (const TreeNodeRow& row : tree.rows())
            lines << QStringLiteral("%1:%2@%3").arg(row.level).arg(row.title).arg(row.position);
        return lines;
    }
};

} // namespace

TEST_F(TreeTableTest, GetTreePathWalksBackByLevel) {
    const auto ids = categories(3, {"0:Assurances", "1:Habitation", "2:Cave", "1:Auto", "0:Baux", "1:Dépôt"});
    // A second dossier's rows share the table, to check that paths are built from dossier 3's rows
    // only.
    categories(4, {"0:Autre"});
    // Cave (level 2) walks back to Habitation (level 1), then Assurances (level 0). Dépôt walks
    // back past Auto and Habitation to Baux, the nearest level-0 row before it. Without the top,
    // only the titles below level 0 remain.
    const struct {
        const char* title;
        bool includeTop;
        const char* path;
    } cases[] = {{"Assurances", true, "Assurances"}, {"Cave", true, "Assurances/Habitation/Cave"},
                 {"Cave", false, "Habitation/Cave"}, {"Auto", true, "Assurances/Auto"},
                 {"Dépôt", true, "Baux/Dépôt"},      {"Dépôt", false, "Dépôt"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetTreePath(connection(), "TREE", ids.value(c.title), c.includeTop, 3), c.path) << c.title;
    // Another dossier's rows and a missing row give nothing; an unknown table is refused.
    EXPECT_EQ(GetTreePath(connection(), "TREE", ids.value("Cave"), true, 4), QString());
    EXPECT_EQ(GetTreePath(connection(), "TREE", 99999, true, 3), QString());
    // CONTRACT is no tree table, so the call throws instead of returning an empty path.
    EXPECT_THROW(GetTreePath(connection(), "CONTRACT", 1, true, 3), base::AppError);
}

TEST_F(TreeTableTest, RenamingRewritesThePathsUnderTheNodeAndNothingElse) {
    // "A_b" is there to test "_": no contract path starts with it.
    const auto ids = categories(3, {"0:Assurances", "1:Habitation", "0:Assurances vie", "0:A_b"});
    const qint64 top = contract(3, "Assurances");
    const qint64 below = contract(3, "Assurances/Habitation");
    const qint64 sibling = contract(3, "Assurances vie");
    const qint64 otherDossier = contract(4, "Assurances/Habitation");
    const qint64 otherCase = contract(3, "assurances/Habitation");
    const qint64 likeChars = contract(3, "Axb");
    TreeTable tree(connection(), TreeKind::Category, 3);

    // Only "Assurances" and paths starting "Assurances/" change. "Assurances vie" shares the
    // prefix without the slash, the other dossier is left alone, and the lowercase path shows the
    // match is case-sensitive.
    tree.rename(ids.value("Assurances"), "Zadovada d'assurance");
    EXPECT_EQ(categoryOf(top), "Zadovada d'assurance");
    EXPECT_EQ(categoryOf(below), "Zadovada d'assurance/Habitation");
    EXPECT_EQ(categoryOf(sibling), "Assurances vie");
    EXPECT_EQ(categoryOf(otherDossier), "Assurances/Habitation");
    EXPECT_EQ(categoryOf(otherCase), "assurances/Habitation");

    // A path with a quote is matched as it is; "_" in a title is a plain character.
    tree.rename(ids.value("Habitation"), "L'habitation");
    EXPECT_EQ(categoryOf(below), "Zadovada d'assurance/L'habitation");
    // If "_" matched any character, "Axb" would have been taken for a path under "A_b".
    tree.rename(ids.value("A_b"), "C");
    EXPECT_EQ(categoryOf(likeChars), "Axb");

    // The same title touches no contract.
    connection().executeNative("UPDATE CONTRACT SET Category='Zadovada d''assurance/X' WHERE Id=" +
                               QString::number(top));
    // Renaming to the title it already has must not rewrite the path changed by hand above.
    tree.rename(ids.value("Assurances"), "Zadovada d'assurance");
    EXPECT_EQ(categoryOf(top), "Zadovada d'assurance/X");
}

TEST_F(TreeTableTest, BadTitlesAreRefusedAndNothingIsWritten) {
    const auto ids = categories(3, {"0:Assurances", "1:Habitation", "1:Auto"});
    // The filed path is 22 characters of titles and slashes plus 200, so 222 in all.
    const qint64 filed = contract(3, "Assurances/Habitation/" + QString(200, 'x'));
    TreeTable tree(connection(), TreeKind::Category, 3);
    const QStringList before = shape(tree);
    // "  " counts as empty, a slash would split the path, 129 characters is one past the limit,
    // and "HABITATION" clashes with a sibling despite the case. A 60-character "Assurances" would
    // make the filed path 60 + 12 + 200 = 272.
    const struct {
        const char* what;
        qint64 node;
        QString title;
    } cases[] = {{"empty", ids.value("Auto"), "  "},
                 {"slash", ids.value("Auto"), "Auto/Moto"},
                 {"too long", ids.value("Auto"), QString(129, 'a')},
                 {"sibling's title", ids.value("Auto"), "HABITATION"},
                 {"a contract's path past 255", ids.value("Assurances"), QString(60, 'y')}};
    for (const auto& c : cases) {
        EXPECT_THROW(tree.rename(c.node, c.title), base::AppError) << c.what;
        // The path-length case depends on contracts filed under the renamed node, so adding a
        // child there is not tried.
        if (c.node != ids.value("Assurances")) {
            EXPECT_THROW(tree.add(ids.value("Assurances"), c.title), base::AppError) << c.what;
        }
    }
    // The failed calls left every row, title and position as it was.
    EXPECT_EQ(shape(tree), before);
    EXPECT_EQ(categoryOf(filed), "Assurances/Habitation/" + QString(200, 'x'));
    // Renaming a node that another copy deleted says so.
    EXPECT_THROW(tree.rename(99999, "Neuf"), base::AppError);
    // A new node whose own path would pass 255 characters.
    const qint64 deep = tree.add(ids.value("Habitation"), QString(120, 'z'));
    EXPECT_THROW(tree.add(deep, QString(120, 'w')), base::AppError);
}

TEST_F(TreeTableTest, AddingInTheMiddleShiftsTheLaterPositions) {
    const auto ids = categories(3, {"0:Assurances", "1:Habitation", "0:Baux"});
    TreeTable tree(connection(), TreeKind::Category, 3);
    // A child goes after its parent's whole branch, so Auto follows Habitation. Cave, added under
    // Habitation later, then pushes Auto, Baux and Divers one place down.
    tree.add(ids.value("Assurances"), "Auto");
    // -1 adds a top-level node at the end.
    tree.add(-1, "Divers");
    tree.add(ids.value("Habitation"), "Cave");
    EXPECT_EQ(shape(tree), QStringList({"0:Assurances@0", "1:Habitation@1", "2:Cave@2", "1:Auto@3",
                                        "0:Baux@4", "0:Divers@5"}));
    // Six rows, so each add inserted exactly one row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TREE WHERE Id_File=3"), 6);
}

TEST_F(TreeTableTest, DeletingABranchClearsItsContractsAndDeletesAllItsRows) {
    // B's branch is B, C, D and E: the rows after B up to F, the next row of level 1 or less.
    const auto ids = categories(3, {"0:A", "1:B", "2:C", "3:D", "2:E", "1:F", "0:G"});
    const qint64 atTop = contract(3, "A/B");
    const qint64 deep = contract(3, "A/B/C/D");
    const qint64 e = contract(3, "A/B/E");
    const qint64 kept = contract(3, "A/F");
    const qint64 prefix = contract(3, "A/Bis");
    const qint64 other = contract(4, "A/B/C");
    TreeTable tree(connection(), TreeKind::Category, 3);
    // Contracts at "A/B" or under "A/B/" in dossier 3 are cleared. "A/Bis", "A/F" and dossier 4's
    // "A/B/C" stay, and the remaining rows are numbered 0 to 2.
    tree.removeBranch(ids.value("B"));
    EXPECT_EQ(categoryOf(atTop), "");
    EXPECT_EQ(categoryOf(deep), "");
    EXPECT_EQ(categoryOf(e), "");
    EXPECT_EQ(categoryOf(kept), "A/F");
    EXPECT_EQ(categoryOf(prefix), "A/Bis");
    EXPECT_EQ(categoryOf(other), "A/B/C");
    EXPECT_EQ(shape(tree), QStringList({"0:A@0", "1:F@1", "0:G@2"}));
}

TEST_F(TreeTableTest, MovesStayAmongSiblingsAndTakeTheirBranch) {
    const auto ids = categories(3, {"0:A", "1:A1", "1:A2", "2:A21", "0:B", "1:B1"});
    TreeTable tree(connection(), TreeKind::Category, 3);
    // Both refusals come before any change: a node moves only next to a sibling of the same level
    // and parent.
    EXPECT_THROW(tree.move(ids.value("A2"), ids.value("B1")), base::AppError);  // another parent
    EXPECT_THROW(tree.move(ids.value("A21"), ids.value("A1")), base::AppError); // another level
    // A2 goes before A1 and takes its child A21 with it, so A1 ends at position 3.
    tree.move(ids.value("A2"), ids.value("A1"));
    EXPECT_EQ(shape(tree), QStringList({"0:A@0", "1:A2@1", "2:A21@2", "1:A1@3", "0:B@4", "1:B1@5"}));
    tree.move(ids.value("B"), ids.value("A"));
    // Moving B before A takes B1 along and shifts all of A's branch down by two.
    EXPECT_EQ(shape(tree), QStringList({"0:B@0", "1:B1@1", "0:A@2", "1:A2@3", "2:A21@4", "1:A1@5"}));

    // Positions with gaps and repeats are numbered again in their order.
    connection().executeNative("UPDATE TREE SET NodePos=NodePos*3");
    EXPECT_EQ(tree.rewritePositions(), 5);
    EXPECT_EQ(tree.rewritePositions(), 0);
    EXPECT_EQ(shape(tree).first(), "0:B@0");
}

TEST_F(TreeTableTest, TheLocationTreeIsSharedAndItsTopNodeStays) {
    // The location tree is stored under Id_File -1 whatever dossier the TreeTable is given, so all
    // three rows counted below have -1.
    TreeTable tree(connection(), TreeKind::Location, 3);
    tree.ensureLocationTop(QByteArray("icon"));
    const qint64 seat = tree.add(-1, "Siège", QByteArray("png"));
    const qint64 office = tree.add(seat, "Bureau 12");
    // ensureLocationTop makes the level-0 "Localisations" row, and add(-1, …) puts new nodes
    // beneath it at level 1.
    EXPECT_EQ(shape(tree), QStringList({"0:Localisations@0", "1:Siège@1", "2:Bureau 12@2"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TREE_LOCATION WHERE Id_File=-1"), 3);
    // The top title is left out of the path stored in contracts.
    EXPECT_EQ(tree.path(office), "Siège/Bureau 12");

    const qint64 mine = contract(3, "", "Siège/Bureau 12");
    const qint64 theirs = contract(4, "", "Siège");
    // As the tree is shared, contracts of both dossier 3 and dossier 4 have their Location
    // rewritten.
    tree.rename(seat, "Siège social", QByteArray("new"));
    EXPECT_EQ(locationOf(mine), "Siège social/Bureau 12");
    EXPECT_EQ(locationOf(theirs), "Siège social");
    // Row 1 is Siège, whose icon was replaced by the rename.
    EXPECT_EQ(tree.rows()[1].image, QByteArray("new"));
    tree.rename(office, "Bureau 14"); // no icon given: the old one stays
    EXPECT_EQ(tree.rows()[1].image, QByteArray("new"));

    const qint64 top = tree.rows().first().id;
    // The top row can be neither renamed nor removed.
    EXPECT_THROW(tree.rename(top, "Lieux"), base::AppError);
    EXPECT_THROW(tree.removeBranch(top), base::AppError);
    // Removing Siège clears the Location of every contract under it, in both dossiers.
    tree.removeBranch(seat);
    EXPECT_EQ(locationOf(mine), "");
    EXPECT_EQ(locationOf(theirs), "");
    EXPECT_EQ(shape(tree), QStringList({"0:Localisations@0"}));
}

// Two copies of the program on the same dossier: each edit reads the rows as they are when it runs, so the
// second rename starts from the first one's title and the contracts follow both.
TEST_F(TreeTableTest, ASecondCopyRenamingTheSameBranchStartsFromTheStoredTitle) {
    // Both TreeTable objects use one connection, so each sees the rows the other has written.
    const auto ids = categories(3, {"0:Assurances", "1:Habitation"});
    const qint64 filed = contract(3, "Assurances/Habitation");
    TreeTable first(connection(), TreeKind::Category, 3);
    TreeTable second(connection(), TreeKind::Category, 3);
    first.rename(ids.value("Assurances"), "Garanties");
    // The second rename finds "Garanties" as the stored title, so the contract path goes from
    // "Garanties/Habitation" to "Polices/Habitation".
    second.rename(ids.value("Assurances"), "Polices");
    EXPECT_EQ(categoryOf(filed), "Polices/Habitation");
    first.removeBranch(ids.value("Habitation"));
    // Habitation's row is gone, so the second copy's rename throws and the cleared path stays
    // empty.
    EXPECT_THROW(second.rename(ids.value("Habitation"), "Maison"), base::AppError);
    EXPECT_EQ(categoryOf(filed), "");
}
