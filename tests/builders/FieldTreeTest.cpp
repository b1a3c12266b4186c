/*
 * Checks how the field tree is built from tab-indented definition lines, where the number of
 * leading tabs is a line's depth. #String keys with no text read as Empty. A line that starts with
 * SELECT gets as its label the first value the query returns for the open dossier, with reserved
 * characters removed. SumFieldsOf keeps only the number fields.
 */
#include "builders/FieldTree.h"

#include "BuildersFixture.h"

using namespace builders;

namespace {

// Turns UTF-8 literals into the QStringList the builders read.
QStringList lines(std::initializer_list<const char*> texts) {
    QStringList result;
    for (const char* text : texts)
        result << QString::fromUtf8(text);
    return result;
}

// "text/parent text" for every node, in display order, so that a shape reads at a glance.
QStringList shape(const FieldTree& tree) {
    QStringList result;
    for (const FieldTreeNode& node : tree.nodes) {
        const QString parent =
            node.parent < 0 ? QStringLiteral("-") : tree.nodes[std::size_t(node.parent)].text;
        result << node.text + QLatin1Char('/') + parent;
    }
    return result;
}

} // namespace

class FieldTreeTest : public BuildersFixture {};

TEST_F(FieldTreeTest, DepthsPlaceEachNodeUnderTheRightParent) {
    const FieldTree tree = BuildFieldTree(lines({"\tAvant le début", "A", "\tB [T.B-STR]", "\tC",
                                                 "\t\tD [T.D-NUM]", "E", "\tG", "\t\tH", "\t\t\tI", "\tJ"}),
                                          QStringLiteral("Query"), connection, 3);
    // A line deeper than the previous kept node becomes its child. Otherwise it gets the parent of
    // the latest earlier node at its own depth. For example, J (one tab) matches G, so it goes
    // under E. The first line is left out because no node came before it.
    EXPECT_EQ(shape(tree), lines({"A/-", "B /A", "C/A", "D /C", "E/-", "G/E", "H/G", "I/H", "J/E"}));
    ASSERT_EQ(tree.roots.size(), 2u);
    EXPECT_EQ(tree.nodes[std::size_t(tree.roots[0])].children.size(), 2u);
    EXPECT_TRUE(tree.nodes[0].isFolder());
    EXPECT_EQ(tree.nodes[1].fieldLine, QStringLiteral("B [T.B-STR]"));
    EXPECT_EQ(tree.nodes[1].depth, 1);
}

TEST_F(FieldTreeTest, ALineWhoseDepthMatchesNoEarlierNodeIsLeftOut) {
    // D (one tab) is left out as well, because the only earlier nodes came from lines with no tab
    // and with three tabs.
    const FieldTree tree =
        BuildFieldTree(lines({"A", "\t\t\tB", "\t\tC", "\tD"}), QStringLiteral("Query"), connection, 3);
    // C (depth 2) follows B (depth 3) but no node of depth 2 came before it.
    EXPECT_EQ(shape(tree), lines({"A/-", "B/A"}));
}

TEST_F(FieldTreeTest, AMissingStringKeyShowsEmpty) {
    const FieldTree tree = BuildFieldTree(lines({"#String12", "\t#String7 [CONTRACT.Title-STR]"}),
                                          QStringLiteral("Query"), connection, 3);
    ASSERT_EQ(tree.nodes.size(), 2u);
    EXPECT_EQ(tree.nodes[0].text, QStringLiteral("Empty"));
    // The label before a reference keeps its trailing space, and the field line carries the
    // replacement too.
    EXPECT_EQ(tree.nodes[1].text, QStringLiteral("Empty "));
    EXPECT_EQ(tree.nodes[1].fieldLine, QStringLiteral("Empty [CONTRACT.Title-STR]"));
}

TEST_F(FieldTreeTest, SelectLabelsComeFromTheOpenDossierCleanedOfReservedCharacters) {
    insert(QStringLiteral("INSERT INTO CUSTOMLAB (Id_File, Contract_Misc01) VALUES (2, 'Autre dossier')"));
    insert(QStringLiteral(
        "INSERT INTO CUSTOMLAB (Id_File, Contract_Misc01) VALUES (3, 'Sous-traitant <A=B> [x]')"));
    const QStringList def =
        lines({"Divers", "\tSELECT Contract_Misc01 FROM CUSTOMLAB WHERE Id_File=? [CONTRACT.Misc01-STR]",
               "\tSELECT Contract_Misc01 FROM CUSTOMLAB WHERE Id_File=-5 [CONTRACT.Misc02-STR]",
               "\tselect nothing at all [CONTRACT.Misc03-STR]", "\tSELECT FROM nowhere [CONTRACT.Misc04-STR]",
               "\tFin [CONTRACT.Misc05-STR]"});
    // The row of dossier 2 is ignored because ? takes the open dossier's number. The lower-case
    // select is kept as plain text. Removing -, <, =, >, [ and ] turns 'Sous-traitant <A=B> [x]'
    // into 'Soustraitant AB x'.
    const FieldTree tree = BuildFieldTree(def, QStringLiteral("Query"), connection, 3);
    // The failing query's line is left out; a query without a row gives an empty label.
    EXPECT_EQ(shape(tree), lines({"Divers/-", "Soustraitant AB x /Divers", " /Divers",
                                  "select nothing at all /Divers", "Fin /Divers"}));
    EXPECT_EQ(tree.nodes[1].fieldLine, QStringLiteral("Soustraitant AB x [CONTRACT.Misc01-STR]"));
}

TEST_F(FieldTreeTest, SumFieldsAreTheNumberLinesWithTheirStringPlaceholders) {
    const QStringList def = lines({"Contrat", "\tMontant [CONTRACT.AnnualCost-NUM]",
                                   "\tTitre [CONTRACT.Title-STR]", "\t\t#String3 [CONTRACT.Length-NUM]"});
    // Of the four lines only the two NUM fields count: the folder and the STR field are skipped.
    // #String3 has no text in the Stat section here, so it reads Empty.
    const std::vector<SumField> fields = SumFieldsOf(def, QStringLiteral("Stat"));
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].label, QStringLiteral("Montant "));
    EXPECT_EQ(fields[1].label, QStringLiteral("Empty "));
    EXPECT_EQ(fields[1].fieldLine, QStringLiteral("Empty [CONTRACT.Length-NUM]"));
}

TEST_F(FieldTreeTest, AMissingFileStopsTheLoading) {
    // The folder is empty, so the file does not exist.
    EXPECT_THROW(
        LoadFieldTree(folder.file(QStringLiteral("FieldsTree.def")), QStringLiteral("Query"), connection, 3),
        base::AppError);
}
