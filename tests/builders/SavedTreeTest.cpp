/*
 * Checks the tree of saved queries: nodes in SQL_TREE, scripts in SQL_QUERY. Loading reads the
 * rows of Id_File -1 in NodePos order and sets each node's parent and level by the same rule
 * PlaceSavedNodes applies. Saving gives new nodes ids, keeps titles within SavedTitleMaxLength,
 * and deletes entries missing from the list together with their scripts.
 */
#include "builders/SavedTree.h"

#include "BuildersFixture.h"
#include "base/AppError.h"

using namespace builders;

class SavedTreeTest : public BuildersFixture {
  protected:
    // Adds a tree row in Id_File -1, the entries the tests load, and returns its id.
    qint64 row(const char* title, int level, int pos, int type) {
        return insert(
            QStringLiteral("INSERT INTO SQL_TREE (Id_File, NodeTitle, NodeLevel, NodePos, NodeType) "
                           "VALUES (-1, '%1', %2, %3, %4)")
                .arg(QString::fromUtf8(title))
                .arg(level)
                .arg(pos)
                .arg(type));
    }
    QStringList shape(const std::vector<SavedNode>& nodes) {
        QStringList result;
        for (const SavedNode& node : nodes)
            result << QStringLiteral("%1:%2:%3")
                          .arg(node.title)
                          .arg(node.level)
                          .arg(node.parent < 0 ? QStringLiteral("-") : nodes[std::size_t(node.parent)].title);
        return result;
    }
    // Returns the first column of the first row, which is used for Count(*) queries.
    int count(const QString& sql) {
        db::SqliteStatement statement = connection.prepare(sql);
        statement.step();
        return int(statement.intValue(0));
    }
    const SavedTables tables = SavedTables::queries();
};

TEST_F(SavedTreeTest, RowsArePlacedByLevelAndAnOrphanGoesToTheTop) {
    row("Contrats", 0, 0, 1);
    row("Baux", 1, 1, 2);
    row("Anciens", 1, 2, 1);
    row("Archives", 2, 3, 2);
    row("Perdue", 3, 5, 2); // deeper than anything before it: a child of the previous row
    row("Autre dossier", 0, 4, 1);
    insert(QStringLiteral("INSERT INTO SQL_TREE (Id_File, NodeTitle, NodeLevel, NodePos, NodeType) "
                          "VALUES (3, 'Pas ici', 0, 6, 1)"));
    // Rows are taken by NodePos, so Perdue (5) comes after Autre dossier (4). Being deeper, Perdue
    // becomes its child and its level is set to 1. The row of dossier 3 is not loaded.
    EXPECT_EQ(shape(LoadSavedTree(connection, tables)),
              QStringList({"Contrats:0:-", "Baux:1:Contrats", "Anciens:1:Contrats", "Archives:2:Anciens",
                           "Autre dossier:0:-", "Perdue:1:Autre dossier"}));

    std::vector<SavedNode> orphan{{0, SavedNodeType::Entry, QStringLiteral("A"), 0},
                                  {0, SavedNodeType::Entry, QStringLiteral("B"), 2},
                                  {0, SavedNodeType::Entry, QStringLiteral("C"), 1},
                                  {0, SavedNodeType::Entry, QStringLiteral("D"), 3}};
    // D (level 3) is deeper than C, so it becomes C's child at level 1.
    PlaceSavedNodes(orphan);
    // C (level 1) has no earlier node of its level: it goes to the top instead of being lost.
    EXPECT_EQ(shape(orphan), QStringList({"A:0:-", "B:1:A", "C:0:-", "D:1:C"}));
}

TEST_F(SavedTreeTest, SavingWritesPositionsAndDeletesRemovedEntriesWithTheirScripts) {
    row("Dossier", 0, 0, 1);
    const qint64 kept =
        AddSavedEntry(connection, tables, QStringLiteral("Gardée"), 1, QStringLiteral("[FIELDS]"));
    const qint64 dropped =
        AddSavedEntry(connection, tables, QStringLiteral("Retirée"), 1, QStringLiteral("x"));
    std::vector<SavedNode> nodes = LoadSavedTree(connection, tables);
    ASSERT_EQ(nodes.size(), 3u);
    // The list keeps Dossier and Gardée and omits Retirée, which saving must delete. A new
    // 200-character folder is put first.
    std::vector<SavedNode> edited{
        {0, SavedNodeType::Folder, QString(200, QLatin1Char('T')), 0}, nodes[0], nodes[1]};
    edited[0].id = 0;
    SaveSavedTree(connection, tables, edited);
    // An id of 0 marks a new node, and saving writes the new row's id back.
    EXPECT_GT(edited[0].id, 0);
    const std::vector<SavedNode> reread = LoadSavedTree(connection, tables);
    ASSERT_EQ(reread.size(), 3u);
    EXPECT_EQ(reread[0].title.size(), SavedTitleMaxLength);
    EXPECT_EQ(reread[2].title, QStringLiteral("Gardée"));
    // After the new folder at index 0, Dossier is at index 1 and is Gardée's parent.
    EXPECT_EQ(reread[2].parent, 1);
    EXPECT_EQ(ReadSavedScript(connection, tables, kept), QStringLiteral("[FIELDS]"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT Count(*) FROM SQL_QUERY WHERE Id_Tree=") + QString::number(dropped)), 0);
    // Both the entry and its script are gone, so reading the script fails.
    EXPECT_THROW(ReadSavedScript(connection, tables, dropped), base::AppError);
}

TEST_F(SavedTreeTest, WritingAScriptReplacesItOrAppendsTheMissingRow) {
    const qint64 bare = row("Sans script", 0, 0, 2);
    WriteSavedScript(connection, tables, bare, QStringLiteral("un"));
    WriteSavedScript(connection, tables, bare, QStringLiteral("deux"));
    EXPECT_EQ(ReadSavedScript(connection, tables, bare), QStringLiteral("deux"));
    // The second write replaces the first, so the table holds one row.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM SQL_QUERY")), 1);
}
