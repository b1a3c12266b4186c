/*
 * Tests the rules behind the contract tree. ParentsByLevelRule turns a flat list of node levels
 * into parent indexes. Contract node captions are built from title, number and state, both from
 * QString and from raw UTF-8, and states map between display names and stored words.
 * GroupingStatement and the other builders produce the SQL that tree nodes run to list contracts,
 * captions and linked people or companies. Plain TEST cases need no database. GroupingTest fills
 * the fixture's database with contracts, categories, locations and links, runs each statement and
 * compares the captions it yields.
 */
#include "contracts/NavigationRules.h"

#include "ContractsFixture.h"

using namespace contracts;

// The result holds one index per level: the row's parent, or -1 for a top node. In {0,1,1,2,0,1},
// row 3 (level 2) hangs from row 2, the nearest earlier level-1 row, and row 5 hangs from row 4,
// the second level-0 row.
TEST(LevelRule, EachRowFindsItsParentRow) {
    const struct {
        QList<int> levels;
        QList<int> parents;
    } cases[] = {
        {{}, {}},
        {{0, 0, 0}, {-1, -1, -1}},
        {{0, 1, 2, 1, 0}, {-1, 0, 1, 0, -1}},
        {{0, 1, 1, 2, 0, 1}, {-1, 0, 0, 2, -1, 4}},
        // Back from depth 3 to depth 1: sibling of the nearest earlier node at depth 1.
        {{0, 1, 2, 3, 1}, {-1, 0, 1, 2, 0}},
        // A level that jumps down two steps gives a child; going back one step finds that child's depth.
        {{0, 2, 1}, {-1, 0, 0}},
        {{0, 1, 2, 0, 2}, {-1, 0, 1, -1, 3}},
        // A first row below level 0 has no node to hang from: it is a top node, and so are its equals.
        {{1, 1, 0}, {-1, -1, -1}},
        // A level that no earlier node has: a top node.
        {{0, 1, -1}, {-1, 0, -1}},
    };
    for (const auto& c : cases) {
        QStringList text;
        for (int level : c.levels)
            text << QString::number(level);
        // The levels are joined with commas so a failure names the case.
        EXPECT_EQ(ParentsByLevelRule(c.levels), c.parents) << text.join(QLatin1Char(',')).toStdString();
    }
}

// A caption is the title, or "Pas de désignation" when the title is empty. It takes " - number"
// only when a number is set and " (state)" only when a state is set. So "", "7", "" gives "Pas de
// désignation - 7".
TEST(NodeCaptions, DesignationNumberAndStoredState) {
    const struct {
        const char* title;
        const char* number;
        const char* state;
        const char* caption;
    } cases[] = {{"Bail du dépôt", "2008-14", "SIGNE", "Bail du dépôt - 2008-14 (SIGNE)"},
                 {"Bail du dépôt", "", "PROJET", "Bail du dépôt (PROJET)"},
                 {"", "", "", "Pas de désignation"},
                 {"", "7", "", "Pas de désignation - 7"},
                 {"Assurance", "", "", "Assurance"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ContractNodeCaption(QString::fromUtf8(c.title), QString::fromUtf8(c.number),
                                      QString::fromUtf8(c.state)),
                  QString::fromUtf8(c.caption));
        // The same from the engine's UTF-8, where a null column has no text at all.
        const auto utf8 = [](const char* text) { return *text ? QByteArrayView(text) : QByteArrayView(); };
        EXPECT_EQ(Utf8ContractNodeCaption(utf8(c.title), utf8(c.number), utf8(c.state)),
                  QByteArray(c.caption));
    }

    // The three stored words map to display names, and an unknown word gives "". StateWord goes
    // the other way, and "Statut", which is no state, gives "".
    EXPECT_EQ(StateDisplayName("SIGNE"), "Signé");
    EXPECT_EQ(StateDisplayName("PROJET"), "Projet");
    EXPECT_EQ(StateDisplayName("ARCHIVE"), "Archivé");
    EXPECT_EQ(StateDisplayName("AUTRE"), "");
    EXPECT_EQ(StateWord("Archivé"), "ARCHIVE");
    EXPECT_EQ(StateWord("Statut"), "");
}

// The top caption and the path are joined with '/' and compared with Category, with the quote in
// the path doubled. The dossier filter is always ANDed on, and the clauses are joined with "\n".
TEST(GroupingStatements, CategoryStatementIsWrittenLineByLineWithTheQuoteDoubled) {
    EXPECT_EQ(GroupingStatement("category", "Contrats", "Bail d'été", 12, 3),
              "SELECT CONTRACT.Id, CONTRACT.Title, CONTRACT.NoContract, CONTRACT.State\n"
              "FROM CONTRACT\n"
              "WHERE CONTRACT.Category='Contrats/Bail d''été' AND CONTRACT.Id_File=3\n"
              "ORDER BY CONTRACT.Id");
    EXPECT_TRUE(
        GroupingStatement("all", AllContractsCaption, "", -1, 5).contains("\nWHERE CONTRACT.Id_File=5\n"));
    // A value is cut before its quotes are doubled, so that a cut never splits a doubled quote.
    const QString quoted = QuotedSqlValue(QString(254, QLatin1Char('a')) + QStringLiteral("''"));
    EXPECT_EQ(quoted, QLatin1Char('\'') + QString(254, QLatin1Char('a')) + QStringLiteral("'''"));
}

namespace {

class GroupingTest : public ContractsFixture {
  protected:
    // Dossier 3 gets four contracts with different category and location values, each NULL, empty
    // or set, and dossier 4 gets one, so the dossier filter can be seen. Person 7 is linked twice
    // to the "Bail d'été" contract and once to "Assurance". Company 9 is linked to "Entretien".
    void SetUp() override {
        ContractsFixture::SetUp();
        quoted = contract(3, "Bail d''été", "B-1", "PROJET", "'Contrats/Bail d''été'", "NULL");
        top = contract(3, "Assurance", "", "SIGNE", "'Contrats'", "'Paris/Bureau'");
        located = contract(3, "Entretien", "E-9", "ARCHIVE", "NULL", "''");
        subscription = contract(3, "Abonnement", "", "PROJET", "NULL", "NULL");
        contract(4, "Autre dossier", "", "SIGNE", "'Contrats'", "'Paris/Bureau'");
        for (qint64 id : {quoted, quoted, top})
            insert(QStringLiteral("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People) VALUES (-1, %1, 7)")
                       .arg(id));
        insert(QStringLiteral("INSERT INTO L_COMPANY (Id_File, Id_Ref, Id_Company) VALUES (-1, %1, 9)")
                   .arg(located));
    }
    // Title, number and state are put between quotes. Category and location are pasted as they
    // come, so callers pass a quoted literal, '' or NULL.
    qint64 contract(int dossier, const char* title, const char* number, const char* state,
                    const char* category, const char* location) {
        return insert(
            QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, NoContract, State, Category, Location) "
                           "VALUES (%1, '%2', '%3', '%4', %5, %6)")
                .arg(dossier)
                .arg(QString::fromUtf8(title), QString::fromUtf8(number), QString::fromUtf8(state),
                     QString::fromUtf8(category), QString::fromUtf8(location)));
    }
    // The node captions of the contracts the statement returns, sorted.
    QStringList captions(const QString& statement) {
        // The captions are sorted, so the rows may come back in any order.
        QStringList result;
        db::SqliteStatement rows = connection().prepare(statement);
        while (rows.step())
            result << ContractNodeCaption(rows.textValue(1), rows.textValue(2), rows.textValue(3));
        result.sort();
        return result;
    }
    qint64 quoted = 0, top = 0, located = 0, subscription = 0;
};

} // namespace

// Category matching ignores case, even on accented letters. "Contrats" with an empty path finds
// only the contract whose category is exactly 'Contrats', not the one under "Contrats/Bail d'été".
// A state node is given its display name, "Signé" or "Projet". Person 7's double link to one
// contract still yields that contract once. The dossier 4 contract never appears.
TEST_F(GroupingTest, EachGroupingNodeListsTheContractsOfTheOpenDossierThatBelongToIt) {
    const struct {
        const char* kind;
        const char* top;
        const char* path;
        qint64 id;
        QStringList expected;
    } cases[] = {
        {"category", "Contrats", "Bail d'été", 12, {"Bail d'été - B-1 (PROJET)"}},
        {"category", "Contrats", "", 10, {"Assurance (SIGNE)"}},
        {"category", "contrats", "bail d'ÉTÉ", 12, {"Bail d'été - B-1 (PROJET)"}},
        {"location", "Localisations", "Paris/Bureau", 5, {"Assurance (SIGNE)"}},
        // The top node selects the empty location, not the one never set.
        {"location", "Localisations", "", 1, {"Entretien - E-9 (ARCHIVE)"}},
        {"people", "Personnes physiques", "Dupont", 7, {"Assurance (SIGNE)", "Bail d'été - B-1 (PROJET)"}},
        {"company", "Personnes morales", "ACME", 9, {"Entretien - E-9 (ARCHIVE)"}},
        {"state", "Statut", "Signé", -1, {"Assurance (SIGNE)"}},
        {"state", "Statut", "Projet", -1, {"Abonnement (PROJET)", "Bail d'été - B-1 (PROJET)"}},
        {"all",
         "Tous les contrats",
         "",
         -1,
         {"Abonnement (PROJET)", "Assurance (SIGNE)", "Bail d'été - B-1 (PROJET)",
          "Entretien - E-9 (ARCHIVE)"}},
    };
    for (const auto& c : cases) {
        const QString statement = GroupingStatement(QString::fromUtf8(c.kind), QString::fromUtf8(c.top),
                                                    QString::fromUtf8(c.path), c.id, 3);
        ASSERT_FALSE(statement.isEmpty()) << c.kind << " " << c.path;
        EXPECT_EQ(captions(statement), c.expected) << c.kind << " " << c.path;
    }
}

// The order is by title without regard to case: Abonnement, accord, Assurance, Bail, Entretien.
// The column helper returns the Ids as text.
TEST_F(GroupingTest, TheDossiersContractsAreOrderedByDesignationWithoutRegardToCase) {
    const qint64 lower = contract(3, "accord", "", "", "NULL", "NULL");
    QStringList expected;
    for (const qint64 id : {subscription, lower, top, quoted, located})
        expected << QString::number(id);
    EXPECT_EQ(column(DossierTitleOrderStatement(3)), expected);
}

// The "peoples" and "companies" kinds, given the people and company top captions, produce no
// statement, and neither does the state top node, so they load nothing. The people node with id 7
// finds its two linked contracts.
TEST_F(GroupingTest, TopNodesOfPeopleCompaniesAndStatesLoadNothing) {
    EXPECT_EQ(GroupingStatement("peoples", PeopleTopCaption, "", -1, 3), "");
    EXPECT_EQ(GroupingStatement("companies", CompaniesTopCaption, "", -1, 3), "");
    EXPECT_EQ(GroupingStatement("state", StateTopCaption, "", -1, 3), "");
    // A person whose name is a state's is still a person.
    EXPECT_EQ(captions(GroupingStatement("people", PeopleTopCaption, "Projet", 7, 3)).size(), 2);
}

// Each statement yields (id, caption) rows for its kind, from COMPANY, PEOPLE, TREE or
// TREE_LOCATION. "contract" and "state" have no such statement and give "".
TEST_F(GroupingTest, CaptionStatementsReadTheCurrentCaptionOfEveryRowOfTheirKind) {
    const qint64 company = insert("INSERT INTO COMPANY (Id_File, Title) VALUES (-1, 'ACME SA')");
    const qint64 person = insert("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, 'Durand')");
    const qint64 category =
        insert("INSERT INTO TREE (Id_File, NodeTitle, NodeLevel, NodePos) VALUES (3, 'Baux', 1, 1)");
    const qint64 location = insert(
        "INSERT INTO TREE_LOCATION (Id_File, NodeTitle, NodeLevel, NodePos) VALUES (-1, 'Lyon', 1, 1)");
    const struct {
        const char* kind;
        qint64 id;
        const char* caption;
    } cases[] = {{"company", company, "ACME SA"},
                 {"people", person, "Durand"},
                 {"category", category, "Baux"},
                 {"location", location, "Lyon"}};
    for (const auto& c : cases) {
        QHash<qint64, QString> byId;
        db::SqliteStatement rows = connection().prepare(CaptionsStatement(c.kind));
        while (rows.step())
            byId.insert(rows.intValue(0), rows.textValue(1));
        EXPECT_EQ(byId.value(c.id), c.caption) << c.kind;
    }
    EXPECT_EQ(CaptionsStatement("contract"), "");
    EXPECT_EQ(CaptionsStatement("state"), "");
}

// Only people and companies that have at least one link are listed. Person 7 has three links and
// appears once, and "Sans contrat" has none and is left out.
TEST_F(GroupingTest, LinkedPeopleAndCompaniesAreListedOnceEach) {
    insert("INSERT INTO PEOPLE (Id, Id_File, Name) VALUES (7, -1, 'Dupont')");
    insert("INSERT INTO COMPANY (Id, Id_File, Title) VALUES (9, -1, 'ACME')");
    insert("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, 'Sans contrat')");
    EXPECT_EQ(column(PeopleNodesStatement()), QStringList{"7"});
    EXPECT_EQ(column(CompanyNodesStatement()), QStringList{"9"});
}
