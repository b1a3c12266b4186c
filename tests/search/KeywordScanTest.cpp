/*
 * Tests keyword search. SplitKeywords cuts the typed text into keywords, keeping inner spaces and
 * apostrophes, dropping empty pieces and cutting each to 255 characters. RunKeywordScan returns
 * the given dossier's contracts whose Keyword text contains any keyword, ignoring case, and
 * reports progress for each contract of the dossier.
 */
#include "search/KeywordScan.h"

#include "SearchFixture.h"

using namespace search;

TEST(SplitKeywords, SeparatorsAreEverythingButBlanksApostrophesDigitsAndLowerCaseLetters) {
    const struct {
        const char* text;
        QStringList keywords;
    } cases[] = {
        {"bail, loyer", {"bail", "loyer"}},
        {"bail loyer", {"bail loyer"}},
        {"bail;", {"bail"}},
        {",,,", {}},
        {"bail, , loyer", {"bail", "loyer"}},
        {"ÉTÉ", {"T"}},
        {"l'eau", {"l'eau"}},
        {"  été  \r\nhiver-2007/bis", {"été", "hiver", "2007", "bis"}},
        {"a\u00A0b", {"a", "b"}},
        {"bail bail", {"bail bail"}},
        {"x;x", {"x", "x"}},
        {"", {}},
    };
    // "ÉTÉ" leaves only "T", so the accented capital splits while T stays. A no-break space splits
    // as well, duplicates are kept, and outer blanks are trimmed.
    for (const auto& c : cases)
        EXPECT_EQ(SplitKeywords(QString::fromUtf8(c.text)), c.keywords) << c.text;
    EXPECT_EQ(SplitKeywords(QString(300, QLatin1Char('k'))), QStringList{QString(255, QLatin1Char('k'))});
}

namespace {

class KeywordScan : public SearchFixture {
  protected:
    // Inserts a contract and returns its id; a null string stores SQL Null, anything else is
    // quoted with apostrophes doubled.
    qint64 contract(int dossier, const QString& keywords) {
        return insert(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, Keyword) VALUES (%1, 'T', %2)")
                          .arg(dossier)
                          .arg(keywords.isNull() ? QStringLiteral("Null")
                                                 : QLatin1Char('\'') + QString(keywords).replace("'", "''") +
                                                       QLatin1Char('\'')));
    }
    // Gives the ids of dossier 3's matches, in the order the scan returns them.
    QList<qint64> found(const QString& text) {
        QList<qint64> ids;
        for (const KeywordMatch& match : RunKeywordScan(connection, 3, text))
            ids << match.id;
        return ids;
    }
};

} // namespace

TEST_F(KeywordScan, AContractMatchesWhenOneKeywordRunsAnywhereInItsKeywordTextCaseAside) {
    const qint64 lease = contract(3, QStringLiteral("Contrat de BAIL commercial"));
    const qint64 summer = contract(3, QStringLiteral("entretien ÉTÉ"));
    contract(3, QString());
    contract(3, QStringLiteral(""));
    contract(4, QStringLiteral("bail"));

    // The dossier 4 contract is never found, and neither are the Null and empty keyword texts.
    EXPECT_EQ(found(QStringLiteral("bail")), QList<qint64>{lease});
    EXPECT_EQ(found(QStringLiteral("de bail")), QList<qint64>{lease});
    // Any run of characters matches, even inside a word.
    EXPECT_EQ(found(QStringLiteral("ail")), QList<qint64>{lease});
    EXPECT_EQ(found(QStringLiteral("baux")), QList<qint64>{});
    // Two spaces do not match the single space in the text.
    EXPECT_EQ(found(QStringLiteral("contrat  de")), QList<qint64>{});
    EXPECT_EQ(found(QStringLiteral("été")), QList<qint64>{summer});
    // Case is ignored, but accents are not: "ete" misses "ÉTÉ".
    EXPECT_EQ(found(QStringLiteral("ete")), QList<qint64>{});
    // One matching keyword is enough; xyz matches nothing, and lease and summer are each found
    // once.
    EXPECT_EQ(found(QStringLiteral("xyz, commercial; entretien")), (QList<qint64>{lease, summer}));
    EXPECT_EQ(found(QStringLiteral(",,,")), QList<qint64>{});
}

TEST_F(KeywordScan, MatchesCarryTheColumnsOfTheResultListAndProgressCountsEveryContract) {
    const qint64 id = insert(
        "INSERT INTO CONTRACT (Id_File, State, Title, NoContract, Reference, Date_Sign, Date_Term, Length, "
        "Alarm, AnnualCost, Support, TacitRenewal, Category, Location, Keyword) VALUES (3, 'Actif', 'Bail', "
        "'N-1', 'R-1', #3/25/2007#, Null, 12, 2, 1200.5, 'Papier', True, 'Immobilier', 'Paris', 'loyer')");
    contract(3, QStringLiteral("autre"));
    QList<int> steps;
    const QList<KeywordMatch> matches =
        RunKeywordScan(connection, 3, QStringLiteral("LOYER"), [&](int done, int total) {
            // The dossier has two contracts, and progress is reported once for each: done 1, then
            // 2.
            EXPECT_EQ(total, 2);
            steps << done;
        });
    ASSERT_EQ(matches.size(), 1);
    const KeywordMatch& match = matches.first();
    EXPECT_EQ(match.id, id);
    EXPECT_EQ(match.state, QStringLiteral("Actif"));
    EXPECT_EQ(match.title, QStringLiteral("Bail"));
    EXPECT_EQ(match.noContract, QStringLiteral("N-1"));
    EXPECT_EQ(match.reference, QStringLiteral("R-1"));
    // Dates come as day/month/year text, and a Null date as an empty string.
    EXPECT_EQ(match.dateSign, QStringLiteral("25/03/2007"));
    EXPECT_EQ(match.dateStart, QString());
    EXPECT_EQ(match.dateTerm, QString());
    EXPECT_EQ(match.length, 12);
    EXPECT_EQ(match.alarm, 2);
    EXPECT_DOUBLE_EQ(match.annualCost, 1200.5);
    EXPECT_EQ(match.support, QStringLiteral("Papier"));
    EXPECT_TRUE(match.tacitRenewal);
    EXPECT_EQ(match.category, QStringLiteral("Immobilier"));
    EXPECT_EQ(match.location, QStringLiteral("Paris"));
    EXPECT_EQ(steps, (QList<int>{1, 2}));
}
