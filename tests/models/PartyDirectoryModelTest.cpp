/*
 * Checks the people and company directory grids against a database fixture. Two PEOPLE rows are
 * inserted and the model is bound to the module's PeopleList dataset. The list is opened in the
 * default party order, and a sort column is chosen by field name. The test then reads captions,
 * cells and background colours, moves the sort column, and checks the lookup from column to field,
 * while the model checker records any breach of the model contract along the way.
 */
#include "ModelChecker.h"
#include "contracts/ContractsFixture.h"

#include "contracts/PartyDirectory.h"
#include "db/Dataset.h"
#include "models/PartyDirectoryModel.h"

#include <QColor>

namespace {

class PartyDirectoryModelTest : public ContractsFixture {};

TEST_F(PartyDirectoryModelTest, TheDirectoryShowsItsColumnsAndHighlightsTheSortedOne) {
    connection().execute("INSERT INTO PEOPLE (Id_File, Name, CP, Email, NickName) VALUES "
                         "(-1, 'Martin', '62000', 'm@a.fr', 'Marty')");
    connection().execute("INSERT INTO PEOPLE (Id_File, Name, CP) VALUES (-1, 'Dupont', '14000')");
    models::PartyDirectoryModel model(contracts::PartyKind::People);
    ModelChecker checker(&model);
    db::Dataset& list = module->PeopleList;
    // The model is given the dataset before OpenPartyList runs, and the row checks below read the
    // rows that open produced.
    model.setDataset(&list);
    contracts::OpenPartyList(list, contracts::PartyKind::People, contracts::DefaultPartyOrder());
    model.setSortColumn(model.columnOf(QStringLiteral("name")));

    QStringList captions;
    for (int column = 0; column < model.columnCount(); ++column)
        captions << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(captions,
              (QStringList{"Nom", "Nationalité", "Code Postal", "Ville", "Téléphone", "Email", "NickName"}));
    ASSERT_EQ(model.rowCount(), 2);
    // Martin is expected in row 1, behind Dupont, under the default party order, even though
    // Martin was inserted first.
    EXPECT_EQ(model.index(1, 0).data().toString(), "Martin");
    EXPECT_EQ(model.index(1, 2).data().toString(), "62000");
    EXPECT_EQ(model.index(1, 6).data().toString(), "Marty");
    EXPECT_EQ(model.index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
              models::PartyDirectoryModel::SortedColumnColour);
    // Only the sorted column gets a background. Other cells return an invalid variant, not a
    // default colour.
    EXPECT_FALSE(model.index(1, 2).data(Qt::BackgroundRole).isValid());

    model.setSortColumn(model.columnOf(QStringLiteral("CP")));
    EXPECT_EQ(model.sortColumn(), 2);
    EXPECT_FALSE(model.index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(model.index(0, 2).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.fieldOf(5), "Email");
    // Column 7 is one past the last of the seven people columns, so fieldOf gives an empty name
    // instead of failing.
    EXPECT_TRUE(model.fieldOf(7).isEmpty());
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();

    models::PartyDirectoryModel companies(contracts::PartyKind::Company);
    // A company directory has ten columns and its own first caption. Its Name field sits at column
    // 2, not at column 0 as for people.
    EXPECT_EQ(companies.columnCount(), 10);
    EXPECT_EQ(companies.headerData(0, Qt::Horizontal).toString(), "Raison sociale");
    EXPECT_EQ(companies.columnOf(QStringLiteral("Name")), 2);
}

} // namespace
