/*
 * Checks the definition files installed beside the program against the fixture's empty database.
 * They must be Windows-1252 text with CR LF lines. Each field of the Query and Stat trees must
 * name an existing column of a fitting type, selectable through the FROM expression for dossier 3.
 * Statistics count CONTRACT.Id and sum three number columns. Custom fields show dossier 3's
 * CUSTOMLAB labels or their default captions.
 */
#include "builders/DefinitionFile.h"
#include "builders/FieldLine.h"
#include "builders/FieldTree.h"

#include "BuildersFixture.h"
#include "db/Field.h"

#include <map>
#include <set>

using namespace builders;

namespace {

QString shipped(const QString& relative) {
    return testsupport::programDir() + relative;
}

// Pairs a reference kind with the column types it can be read from: text takes Text or Memo, and a
// number takes Integer or Double.
bool kindFitsColumn(FieldKind kind, db::FieldKind column) {
    switch (kind) {
    case FieldKind::Text:
        return column == db::FieldKind::Text || column == db::FieldKind::Memo;
    case FieldKind::Number:
        return column == db::FieldKind::Integer || column == db::FieldKind::Double;
    case FieldKind::YesNo:
        return column == db::FieldKind::Boolean;
    case FieldKind::Date:
        return column == db::FieldKind::DateTime;
    }
    // Reached only for a kind outside the four listed.
    return false;
}

struct Catalogue {
    const char* folder;
    const char* section;
};
// Maps each field's sort column to its shown label; if a column appears twice, the later node's
// label is kept.
std::map<QString, QString> labelsByColumn(const FieldTree& tree) {
    std::map<QString, QString> labels;
    for (const FieldTreeNode& node : tree.nodes) {
        if (!node.isFolder())
            labels[FieldLine(node.fieldLine).sortColumn()] = node.text;
    }
    return labels;
}

const Catalogue catalogues[] = {{"Query/", "Query"}, {"Stat/", "Stat"}};

} // namespace

class ShippedDefinitions : public BuildersFixture {
  protected:
    // Only dossier 3 gets a row of custom labels, so any other dossier shows default captions.
    void SetUp() override {
        BuildersFixture::SetUp();
        insert(QStringLiteral("INSERT INTO CUSTOMLAB (Id_File, Contract_Misc01, People_Misc01) "
                              "VALUES (3, 'Assureur', 'Matricule')"));
    }

    // Every field of the tree: its column exists with the kind the reference gives, and the value query of
    // the filter dialog runs on the FROM expression for the open dossier.
    std::set<QString> checkFields(const FieldTree& tree, const DataBaseDefinition& def) {
        std::set<QString> references;
        for (const FieldTreeNode& node : tree.nodes) {
            if (node.isFolder())
                continue;
            const FieldLine field(node.fieldLine);
            EXPECT_TRUE(field.hasReference()) << node.fieldLine.toStdString();
            EXPECT_FALSE(field.label().trimmed().isEmpty()) << node.fieldLine.toStdString();
            references.insert(field.sortColumn());
            db::FieldKind columnKind = db::FieldKind::Unknown;
            // Column names are matched case-insensitively. If no column matches, the kind stays
            // Unknown and the kind check fails.
            for (const db::ColumnInfo& column : connection.columns(field.table())) {
                if (column.name.compare(field.column(), Qt::CaseInsensitive) == 0)
                    columnKind = db::fieldKindOfDeclaredType(column.declaredType);
            }
            EXPECT_TRUE(kindFitsColumn(field.kind(), columnKind)) << node.fieldLine.toStdString();
            const QString sql = QStringLiteral("SELECT DISTINCT ") + field.selectColumn() +
                                QStringLiteral(" FROM ") + def.fromExpression() + QStringLiteral(" WHERE ") +
                                def.dossierCondition(3);
            // Runs the filter dialog's DISTINCT query, so a join or column the engine rejects
            // shows up as a failure.
            EXPECT_NO_THROW(connection.prepare(sql).step()) << sql.toStdString();
        }
        return references;
    }
};

TEST_F(ShippedDefinitions, AreWindowsTextWithCrLfLines) {
    for (const char* name :
         {"Query/DataBase.def", "Query/FieldsTree.def", "Stat/DataBase.def", "Stat/FieldsTree.def"}) {
        const QByteArray bytes = testsupport::readFile(shipped(QString::fromUtf8(name)));
        ASSERT_FALSE(bytes.isEmpty()) << name;
        EXPECT_TRUE(bytes.endsWith("\r\n")) << name;
        // Equal counts mean no line ends with a bare LF, and the endsWith check ensures the last
        // line is terminated.
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << name;
        EXPECT_FALSE(bytes.contains("\xc3")) << name << " looks like UTF-8";
    }
    const QString tree =
        base::win1252::decode(testsupport::readFile(shipped(QStringLiteral("Query/FieldsTree.def"))));
    EXPECT_TRUE(tree.contains(QStringLiteral("Désignation [CONTRACT.Title-STR]")));
}

TEST_F(ShippedDefinitions, EveryFieldIsAColumnOfItsKindReachedThroughTheJoins) {
    for (const Catalogue& catalogue : catalogues) {
        SCOPED_TRACE(catalogue.folder);
        const QString folder = shipped(QString::fromUtf8(catalogue.folder));
        const DataBaseDefinition def = DataBaseDefinition::load(folder + QStringLiteral("DataBase.def"));
        EXPECT_EQ(def.dossierColumn(), QStringLiteral("CONTRACT.Id_File"));
        const FieldTree tree = LoadFieldTree(folder + QStringLiteral("FieldsTree.def"),
                                             QString::fromUtf8(catalogue.section), connection, 3);
        const std::set<QString> references = checkFields(tree, def);
        // references is a set, so each count is 0 or 1 and only checks that the column is present.
        for (const char* wanted :
             {"CONTRACT.Title", "CONTRACT.State", "CONTRACT.Category", "CONTRACT.Location",
              "CONTRACT.Date_Term", "CONTRACT.AnnualCost", "CONTRACT.TacitRenewal", "CONTRACT.Misc10",
              "PEOPLE.Name", "PEOPLE.City", "L_PEOPLE.Category", "COMPANY.Title", "COMPANY.Category",
              "L_COMPANY.Category", "COMPANY.Misc05"})
            EXPECT_EQ(references.count(QString::fromUtf8(wanted)), 1u) << wanted;
    }
}

TEST_F(ShippedDefinitions, StatisticsCountContractsAndSumTheirAmounts) {
    const QString folder = shipped(QStringLiteral("Stat/"));
    EXPECT_EQ(DataBaseDefinition::load(folder + QStringLiteral("DataBase.def")).countColumn(),
              QStringLiteral("CONTRACT.Id"));
    QStringList sums;
    for (const SumField& field :
         SumFieldsOf(ReadDefinitionLines(folder + QStringLiteral("FieldsTree.def")), QStringLiteral("Stat")))
        sums << FieldLine(field.fieldLine).sortColumn();
    // The sum fields come in file order, limited to the number lines.
    EXPECT_EQ(sums, QStringList({QStringLiteral("CONTRACT.AnnualCost"), QStringLiteral("CONTRACT.Length"),
                                 QStringLiteral("CONTRACT.Alarm")}));
}

TEST_F(ShippedDefinitions, CustomFieldsShowTheOpenDossiersLabelsOrTheirDefaultCaption) {
    const FieldTree tree = LoadFieldTree(shipped(QStringLiteral("Query/FieldsTree.def")),
                                         QStringLiteral("Query"), connection, 3);
    std::map<QString, QString> labels = labelsByColumn(tree);
    // The labels row sets only Contract_Misc01 and People_Misc01, so CONTRACT.Misc02 falls back to
    // its default caption.
    EXPECT_EQ(labels[QStringLiteral("CONTRACT.Misc01")], QStringLiteral("Assureur "));
    EXPECT_EQ(labels[QStringLiteral("CONTRACT.Misc02")], QStringLiteral("Divers 2 "));
    EXPECT_EQ(labels[QStringLiteral("PEOPLE.Misc01")], QStringLiteral("Matricule "));
    EXPECT_EQ(labels[QStringLiteral("COMPANY.Misc12")], QStringLiteral("Divers 7 "));
    // A dossier without a row of labels gets the default captions.
    const FieldTree other = LoadFieldTree(shipped(QStringLiteral("Query/FieldsTree.def")),
                                          QStringLiteral("Query"), connection, 8);
    // Dossier 8 has no labels row, so even Misc01 shows the default.
    EXPECT_EQ(labelsByColumn(other)[QStringLiteral("CONTRACT.Misc01")], QStringLiteral("Divers 1 "));
}
