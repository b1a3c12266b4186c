/*
 * Tests the party directory and the custom labels of a dossier. The people and company lists are
 * opened in a chosen order, and the field name must be a column of that table. AppendParty and
 * OpenParty create and reopen a directory record. LoadCustomLabels and RenameCustomLabel read and
 * write a dossier's CUSTOMLAB row. The helper names reads one field from every record of an open
 * list, in display order.
 */
#include "contracts/PartyDirectory.h"

#include "ContractsFixture.h"
#include "base/AppError.h"
#include "contracts/CustomLabels.h"
#include "db/Dataset.h"

using namespace contracts;

namespace {

class PartyDirectoryTest : public ContractsFixture {
  protected:
    static QStringList names(db::Dataset& list, const QString& field) {
        QStringList shown;
        for (int row = 0; row < list.recordCount(); ++row)
            shown << list.textAt(row, list.fieldIndex(field));
        return shown;
    }
};

} // namespace

// Default order sorts people by Name; the expected list puts "élodie" between Dupont and Martin.
TEST_F(PartyDirectoryTest, TheListIsOrderedOnTheFieldChosenAndOnlyOnAColumnOfTheTable) {
    insert("INSERT INTO PEOPLE (Id_File, Name, City) VALUES (-1, 'Martin', 'Arras')");
    insert("INSERT INTO PEOPLE (Id_File, Name, City) VALUES (-1, 'élodie', 'Caen')");
    insert("INSERT INTO PEOPLE (Id_File, Name, City) VALUES (-1, 'Dupont', 'Brest')");
    db::Dataset& list = module->PeopleList;

    OpenPartyList(list, PartyKind::People, DefaultPartyOrder());
    EXPECT_EQ(names(list, "Name"), (QStringList{"Dupont", "élodie", "Martin"}));
    EXPECT_EQ(list.recNo(), 0);
    // The field name is accepted in any case: by city, Arras, Brest and Caen give Martin, Dupont,
    // élodie.
    OpenPartyList(list, PartyKind::People, QStringLiteral("city"));
    EXPECT_EQ(names(list, "Name"), (QStringList{"Martin", "Dupont", "élodie"}));

    // What goes into the statement must be a column: the list stays as it was otherwise.
    for (const char* field : {"Nowhere", "Name; DELETE FROM PEOPLE", "Title"})
        EXPECT_THROW(OpenPartyList(list, PartyKind::People, QString::fromUtf8(field)), base::AppError)
            << field;
    // Each rejected field throws AppError before any statement runs. The list stays open, and the
    // injected DELETE has not removed a row.
    EXPECT_TRUE(list.isOpen());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PEOPLE"), 3);

    insert("INSERT INTO COMPANY (Id_File, Title, Name) VALUES (-1, 'Zèbre SA', 'Albert')");
    insert("INSERT INTO COMPANY (Id_File, Title, Name) VALUES (-1, 'Alpha SARL', 'Yves')");
    // Companies sort by contact name by default: Albert's "Zèbre SA" comes before Yves's "Alpha
    // SARL". Ordering by Title reverses them.
    OpenPartyList(module->CompanyList, PartyKind::Company, DefaultPartyOrder());
    EXPECT_EQ(names(module->CompanyList, "Title"), (QStringList{"Zèbre SA", "Alpha SARL"}));
    OpenPartyList(module->CompanyList, PartyKind::Company, QStringLiteral("Title"));
    EXPECT_EQ(names(module->CompanyList, "Title"), (QStringList{"Alpha SARL", "Zèbre SA"}));
}

// AppendParty returns the new Id with the row already in PEOPLE (Id_File -1) and the dataset in
// Edit state, so fields can be set and posted at once.
TEST_F(PartyDirectoryTest, ANewPartyIsPostedAtOnceSharedByEveryDossierAndLeftInEditState) {
    db::Dataset& people = module->People;
    const qint64 id = AppendParty(people);
    EXPECT_GT(id, 0);
    EXPECT_EQ(people.state(), db::Dataset::State::Edit);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEOPLE WHERE Id_File=-1 AND Id=%1").arg(id)), 1);
    // A name with an apostrophe, a slash and double quotes must come back unchanged.
    people.setValue(QStringLiteral("Name"), QStringLiteral("O'Brien / \"Jo\""));
    people.post();
    people.close();

    ASSERT_TRUE(OpenParty(people, id));
    EXPECT_EQ(people.text(QStringLiteral("Name")), "O'Brien / \"Jo\"");
    // A missing Id makes OpenParty return false and leaves the dataset closed.
    EXPECT_FALSE(OpenParty(people, id + 100));
    EXPECT_FALSE(people.isOpen());
}

TEST_F(PartyDirectoryTest, PersonAndCompanyLabelsAreSevenOfTheirOwnInTheDossiersRow) {
    QStringList defaults;
    for (int n = 1; n <= 7; ++n)
        defaults << QStringLiteral("Divers %1").arg(n);
    // The first load creates dossier 3's single CUSTOMLAB row and gives the defaults "Divers 1" to
    // "Divers 7".
    EXPECT_EQ(LoadCustomLabels(connection(), 3, LabelSet::People), defaults);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUSTOMLAB WHERE Id_File=3"), 1);

    // Indexes run from 1 to 7: 7 maps to People_Misc07 and 1 to Company_Misc01, and 8 throws
    // AppError.
    RenameCustomLabel(connection(), 3, LabelSet::People, 7, QStringLiteral("Loisirs"));
    RenameCustomLabel(connection(), 3, LabelSet::Company, 1, QStringLiteral("SIRET"));
    EXPECT_EQ(column("SELECT People_Misc07 FROM CUSTOMLAB WHERE Id_File=3"), QStringList{"Loisirs"});
    EXPECT_EQ(column("SELECT Company_Misc01 FROM CUSTOMLAB WHERE Id_File=3"), QStringList{"SIRET"});
    EXPECT_EQ(LoadCustomLabels(connection(), 3, LabelSet::People).last(), "Loisirs");
    EXPECT_EQ(LoadCustomLabels(connection(), 3, LabelSet::Company).first(), "SIRET");
    // The call without a set returns a list that still reads "Divers 7" at index 6: the People
    // rename did not reach it.
    EXPECT_EQ(LoadCustomLabels(connection(), 3).at(6), "Divers 7");
    // Dossier 4 has its own row, so it keeps the defaults.
    EXPECT_EQ(LoadCustomLabels(connection(), 4, LabelSet::People), defaults);
    EXPECT_THROW(RenameCustomLabel(connection(), 3, LabelSet::People, 8, QStringLiteral("x")),
                 base::AppError);
}
