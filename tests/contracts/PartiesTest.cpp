/*
 * Tests how parties (people and companies) are linked to contracts. Rows are put straight into
 * PEOPLE, COMPANY, L_PEOPLE and L_COMPANY with SQL through the fixture helpers. They are then read
 * back with LoadPartyRows, edited through the module's ContractPeople dataset, or removed with
 * DeletePartyLink and DeleteParty. The helper names turns a row list into "name|capacity" strings,
 * so one expectation checks both the content and the order. A last test, with no fixture, runs
 * ComputePartyCommandStates over a table of cases.
 */
#include "contracts/Parties.h"

#include "ContractsFixture.h"

#include <QFile>

using namespace contracts;

namespace {

class PartiesTest : public ContractsFixture {
  protected:
    // Inserts a person in the shared directory (Id_File -1). more is pasted into the VALUES list
    // as it is, so it must be two SQL literals for Phone and Email, quoted by the caller; the
    // default stores NULL in both.
    qint64 person(const QString& name, const QString& more = QStringLiteral("Null, Null")) {
        return insert(QStringLiteral("INSERT INTO PEOPLE (Id_File, Name, Phone, Email) VALUES (-1, '%1', %2)")
                          .arg(name, more));
    }
    qint64 company(const QString& title, const QString& contact) {
        return insert(QStringLiteral("INSERT INTO COMPANY (Id_File, Title, Name) VALUES (-1, '%1', '%2')")
                          .arg(title, contact));
    }
    // The first arg call fills %1 and %2 with the table and column for the kind. Each later arg
    // call fills the lowest placeholder left, so %3 to %6 get dossier, contract, party and
    // capacity in that order. For example, link(People, 3, bail, dupont, "Garant") writes L_PEOPLE
    // (3, bail, dupont, 'Garant'), with Id_Ref holding the contract.
    qint64 link(PartyKind kind, int dossier, qint64 contract, qint64 party, const QString& capacity) {
        const bool people = kind == PartyKind::People;
        return insert(
            QStringLiteral("INSERT INTO %1 (Id_File, Id_Ref, %2, Category) VALUES (%3, %4, %5, '%6')")
                .arg(people ? "L_PEOPLE" : "L_COMPANY", people ? "Id_People" : "Id_Company")
                .arg(dossier)
                .arg(contract)
                .arg(party)
                .arg(capacity));
    }
    // Joins each row's name and capacity with "|". A row with no name gives "|capacity".
    static QStringList names(const QList<PartyRow>& rows) {
        QStringList result;
        for (const PartyRow& row : rows)
            result << row.name + "|" + row.capacity;
        return result;
    }
};

} // namespace

// Bail gets three people links: one marked -1, one marked with dossier 3 as an import would mark
// it, and one to a person who does not exist. The link to the other contract must not show.
TEST_F(PartiesTest, GridRowsAreTheContractsLinksWhateverTheirDossierMark) {
    const qint64 bail = insert("INSERT INTO CONTRACT (Id_File, Title) VALUES (3, 'Bail')");
    const qint64 other = insert("INSERT INTO CONTRACT (Id_File, Title) VALUES (3, 'Autre')");
    const qint64 martin = person("Martin", "'01 02', 'martin@example.org'");
    const qint64 dupont = person("Dupont");
    const qint64 tenant = link(PartyKind::People, -1, bail, martin, "Locataire");
    // The import marks its links with the dossier's Id.
    const qint64 imported = link(PartyKind::People, 3, bail, dupont, "Garant");
    link(PartyKind::People, -1, other, dupont, "Bailleur");
    // A link whose person is gone keeps its row, without a name, first.
    const qint64 orphan = link(PartyKind::People, -1, bail, 9999, "Témoin");

    // Rows come sorted by name, and the orphan's empty name sorts first, before Dupont and Martin.
    const QList<PartyRow> rows = LoadPartyRows(connection(), PartyKind::People, bail);
    EXPECT_EQ(names(rows), (QStringList{"|Témoin", "Dupont|Garant", "Martin|Locataire"}));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].linkId, imported);
    EXPECT_EQ(rows[2].linkId, tenant);
    EXPECT_EQ(rows[2].phone, "01 02");
    EXPECT_EQ(rows[2].email, "martin@example.org");
    EXPECT_TRUE(rows[1].email.isEmpty());
    // PartyRowOfLink gives a link's index in rows: the orphan sits at 0, and an unknown link Id
    // gives -1.
    EXPECT_EQ(PartyRowOfLink(rows, orphan), 0);
    EXPECT_EQ(PartyRowOfLink(rows, 123456), -1);
    // Contract -1 has no links, so the list is empty.
    EXPECT_TRUE(LoadPartyRows(connection(), PartyKind::People, -1).isEmpty());

    // Companies show their corporate name and are sorted as the directory sorts them, by contact name.
    const qint64 water = company("Eaux du Nord", "Bernard");
    const qint64 bank = company("Banque Alpha", "Zola");
    link(PartyKind::Company, -1, bail, bank, "Prêteur");
    link(PartyKind::Company, -1, bail, water, "Fournisseur");
    EXPECT_EQ(names(LoadPartyRows(connection(), PartyKind::Company, bail)),
              (QStringList{"Eaux du Nord|Fournisseur", "Banque Alpha|Prêteur"}));
}

// The thumbnail is written through the People dataset, which is narrowed to Martin by replacing
// its WHERE line. The byte array is given an explicit size of 4.
TEST_F(PartiesTest, TheThumbnailComesWithItsRow) {
    const qint64 bail = insert("INSERT INTO CONTRACT (Id_File, Title) VALUES (3, 'Bail')");
    const qint64 martin = person("Martin");
    link(PartyKind::People, -1, bail, martin, "Locataire");
    db::Dataset& people = module->People;
    people.replaceSqlLine("WHERE", QStringLiteral("WHERE ID=%1").arg(martin));
    people.open();
    people.setValue("ImgMini1", QByteArray("BM\x01\x02", 4));
    people.post();
    people.close();
    const QList<PartyRow> rows = LoadPartyRows(connection(), PartyKind::People, bail);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].thumbnail, QByteArray("BM\x01\x02", 4));
}

// Covers the link dataset's life cycle: append, open by link Id whatever its dossier mark, edit,
// and delete.
TEST_F(PartiesTest, LinksAreAddedEditedAndDeletedByTheirIdAndThePartyStays) {
    const qint64 bail = insert("INSERT INTO CONTRACT (Id_File, Title) VALUES (3, 'Bail')");
    const qint64 martin = person("Martin");
    const qint64 dupont = person("Dupont");
    const qint64 imported = link(PartyKind::People, 3, bail, dupont, "Garant");
    db::Dataset& links = module->ContractPeople;

    // A freshly appended link has no party yet, which LinkedParty reports as -1.
    AppendPartyLink(links, PartyKind::People, bail);
    EXPECT_EQ(LinkedParty(links, PartyKind::People), -1);
    SetLinkedParty(links, PartyKind::People, martin);
    links.setValue("Category", "Locataire");
    links.post();
    const qint64 added = links.currentKey();
    links.close();
    // After the post, the stored row carries the shared mark -1, the contract in Id_Ref, the
    // person and the capacity.
    EXPECT_EQ(
        column(QStringLiteral("SELECT Id_File || '|' || Id_Ref || '|' || Id_People || '|' || Category FROM "
                              "L_PEOPLE WHERE Id=%1")
                   .arg(added)),
        QStringList{QStringLiteral("-1|%1|%2|Locataire").arg(bail).arg(martin)});
    EXPECT_EQ(PartyOfLink(connection(), PartyKind::People, added), martin);
    EXPECT_EQ(PartyName(connection(), PartyKind::People, martin), "Martin");

    // A link the import made is found and edited all the same.
    ASSERT_TRUE(OpenPartyLink(links, imported));
    EXPECT_EQ(links.recordCount(), 1);
    EXPECT_EQ(LinkedParty(links, PartyKind::People), dupont);
    links.setValue("Category", "Caution");
    links.post();
    links.close();
    EXPECT_EQ(names(LoadPartyRows(connection(), PartyKind::People, bail)),
              (QStringList{"Dupont|Caution", "Martin|Locataire"}));

    // A delete that succeeds closes the dataset. Deleting or opening the same Id again returns
    // false and leaves the dataset closed.
    EXPECT_TRUE(DeletePartyLink(links, imported));
    EXPECT_FALSE(links.isOpen());
    EXPECT_FALSE(DeletePartyLink(links, imported));
    EXPECT_FALSE(OpenPartyLink(links, imported));
    EXPECT_FALSE(links.isOpen());
    EXPECT_EQ(PartyOfLink(connection(), PartyKind::People, imported), -1);
    // Only the link goes: Dupont's row in PEOPLE is still there.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEOPLE WHERE Id=%1").arg(dupont)), 1);
    EXPECT_EQ(names(LoadPartyRows(connection(), PartyKind::People, bail)), QStringList{"Martin|Locataire"});
}

// Runs the same checks for both kinds. gone is linked in bail (mark -1) and in a contract of
// dossier 4, and kept is linked in bail only. Both have a photo file on disk.
TEST_F(PartiesTest, DeletingAPartyTakesItsLinksInEveryDossierAndItsPhoto) {
    const struct {
        PartyKind kind;
        db::Dataset* directory;
        QString table, links;
    } kinds[] = {{PartyKind::People, &module->People, "PEOPLE", "L_PEOPLE"},
                 {PartyKind::Company, &module->CompanyList, "COMPANY", "L_COMPANY"}};
    const qint64 bail = insert("INSERT INTO CONTRACT (Id_File, Title) VALUES (3, 'Bail')");
    const qint64 elsewhere = insert("INSERT INTO CONTRACT (Id_File, Title) VALUES (4, 'Ailleurs')");
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.table.toStdString());
        const bool people = k.kind == PartyKind::People;
        const qint64 gone = people ? person("Martin") : company("Eaux", "Martin");
        const qint64 kept = people ? person("Dupont") : company("Gaz", "Dupont");
        link(k.kind, -1, bail, gone, "A");
        link(k.kind, 4, elsewhere, gone, "B");
        link(k.kind, -1, bail, kept, "C");
        const QString photo = people ? module->personImagePath(gone) : module->companyImagePath(gone);
        const QString keptPhoto = people ? module->personImagePath(kept) : module->companyImagePath(kept);
        testsupport::writeFile(photo, "jpeg");
        testsupport::writeFile(keptPhoto, "jpeg");

        // DeleteParty acts on the current record, so the directory is first opened and positioned
        // on gone.
        k.directory->open();
        ASSERT_TRUE(k.directory->locateKey(gone));
        DeleteParty(*k.directory, k.kind);
        k.directory->close();

        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id=%2").arg(k.table).arg(gone)), 0);
        // Only kept's link remains in bail. Nothing is left in the other dossier's contract,
        // gone's photo is removed, and kept's photo stays.
        EXPECT_EQ(names(LoadPartyRows(connection(), k.kind, bail)),
                  QStringList{(people ? "Dupont" : "Gaz") + QStringLiteral("|C")});
        EXPECT_TRUE(LoadPartyRows(connection(), k.kind, elsewhere).isEmpty());
        EXPECT_FALSE(QFile::exists(photo));
        EXPECT_TRUE(QFile::exists(keptPhoto));
    }
}

// Case table: when the panel is not shown, every state is the default. Shown with no rows, only
// the first two commands are on. One row or more turns on the next two. The fifth needs an address
// that is not blank, so "  " counts as no address.
TEST(PartyCommandStates, EditingNeedsARowAndMailAnAddress) {
    const struct {
        bool shown;
        int rows;
        const char* email;
        PartyCommandStates expected;
    } cases[] = {{false, 0, "", {}},
                 {false, 2, "a@b.fr", {}},
                 {true, 0, "", {true, true, false, false, false}},
                 {true, 1, "", {true, true, true, true, false}},
                 {true, 1, "  ", {true, true, true, true, false}},
                 {true, 3, "a@b.fr", {true, true, true, true, true}}};
    for (const auto& c : cases)
        EXPECT_EQ(ComputePartyCommandStates(c.shown, c.rows, QString::fromUtf8(c.email)), c.expected)
            << c.shown << " " << c.rows << " " << c.email;
}
