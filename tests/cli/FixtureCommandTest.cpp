/*
 * Checks the fixture command, which fills a data folder with a generated demonstration dossier and
 * prints "name: value" lines about what it made. Each test runs the tool, then opens its SQLite
 * database directly to check counts, links between tables, date formats, the category and location
 * trees, and the pick lists. Helpers read one number, one column, the dump of a table, or the
 * stored text of one pick list. treePaths rebuilds the slash-joined paths of a tree from its node
 * levels. The same seed must give the same rows, and a second run in a folder adds a second
 * dossier beside the first.
 */
#include "cli/CliRun.h"

#include "db/engine/SqliteConnection.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using clitest::outputLines;
using clitest::runCli;
using testsupport::TempFolder;

namespace {

// "name: value" lines of the tool's output.
QMap<QString, QString> report(const testsupport::ProcessResult& result) {
    // Splits each line at the first ": " into name and value; the value keeps any later ": ".
    QMap<QString, QString> values;
    for (const QString& line : outputLines(result))
        values.insert(line.section(QStringLiteral(": "), 0, 0), line.section(QStringLiteral(": "), 1));
    return values;
}

qint64 scalar(db::SqliteConnection& connection, const QString& sql) {
    db::SqliteStatement statement = connection.prepareNative(sql);
    // -1 stands for a query that returned no row.
    return statement.step() ? statement.intValue(0) : -1;
}

QStringList column(db::SqliteConnection& connection, const QString& sql) {
    QStringList values;
    db::SqliteStatement statement = connection.prepareNative(sql);
    while (statement.step())
        values << statement.textValue(0);
    return values;
}

// The paths of a tree's nodes in display order, titles joined by "/" from the level given on.
QSet<QString> treePaths(db::SqliteConnection& connection, const QString& table, int dossier, int fromLevel) {
    QSet<QString> paths;
    QStringList ancestors;
    db::SqliteStatement rows = connection.prepareNative(
        QStringLiteral("SELECT NodeTitle, NodeLevel FROM %1 WHERE Id_File=%2 ORDER BY NodePos")
            .arg(table)
            .arg(dossier));
    // Nodes come in NodePos order and each carries its depth, so a stack of titles holds the
    // current node's ancestors.
    while (rows.step()) {
        const int level = int(rows.intValue(1));
        EXPECT_LE(level, ancestors.size()) << "a node deeper than its parent allows";
        // Popping down to the node's level leaves its parent on top. For levels 0, 1, 2, 1 titled
        // A, B, C, D, the paths are A, A/B, A/B/C, then A/D.
        while (ancestors.size() > level)
            ancestors.removeLast();
        ancestors << rows.textValue(0);
        // Nodes above fromLevel add no path, and their titles are left out of deeper paths, so
        // with fromLevel 1 the example gives B, B/C and D.
        if (level >= fromLevel)
            paths.insert(ancestors.mid(fromLevel).join(QLatin1Char('/')));
    }
    return paths;
}

// A pick list's stored text.
QString listText(db::SqliteConnection& connection, const char* list) {
    // COMBOITEMS keeps each list in a column of its own; only the first row is read.
    db::SqliteStatement statement = connection.prepareNative(
        QStringLiteral("SELECT %1 FROM COMBOITEMS ORDER BY Id LIMIT 1").arg(QLatin1String(list)));
    return statement.step() ? statement.textValue(0) : QString();
}

QString dump(db::SqliteConnection& connection, const QString& table) {
    QString text;
    // Rows are ordered by the first column, so two databases holding the same rows dump the same
    // text.
    db::SqliteStatement rows =
        connection.prepareNative(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
    while (rows.step()) {
        for (int c = 0; c < rows.columnCount(); ++c)
            text += rows.value(c).toString() + QLatin1Char('|');
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

TEST(FixtureCommand, TwoHundredContractsMakeAConsistentDossier) {
    TempFolder temp;
    const auto result =
        runCli(temp.path(), {QStringLiteral("fixture"), QStringLiteral("--contracts"), QStringLiteral("200"),
                             QStringLiteral("--seed"), QStringLiteral("3")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const auto made = report(result);
    // The report names and numbers the dossier, and that number, d, is used in every query below.
    EXPECT_EQ(made.value(QStringLiteral("dossier name")), QStringLiteral("Dossier de démonstration"));
    EXPECT_EQ(made.value(QStringLiteral("contracts")), QStringLiteral("200"));
    EXPECT_EQ(made.value(QStringLiteral("people")), QStringLiteral("40"));
    EXPECT_EQ(made.value(QStringLiteral("companies")), QStringLiteral("10"));

    // The report is checked against the database itself, opened directly.
    db::SqliteConnection db;
    db.open(clitest::databaseFile(temp.path()));
    const int d = made.value(QStringLiteral("dossier")).toInt();
    ASSERT_GT(d, 0);
    EXPECT_EQ(column(db, QStringLiteral("SELECT LoginName FROM PROFILES WHERE ID=%1").arg(d)),
              QStringList{QStringLiteral("Dossier de démonstration")});
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id_File=%1").arg(d)), 200);
    // People and companies go to the shared directory, Id_File -1, not to the dossier.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM PEOPLE WHERE Id_File=-1")), 40);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM COMPANY WHERE Id_File=-1")), 10);

    // Every link and event belongs to a contract of the dossier and points to an existing party.
    const QString ofDossier = QStringLiteral("(SELECT Id FROM CONTRACT WHERE Id_File=%1)").arg(d);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM L_PEOPLE WHERE Id_Ref NOT IN ") + ofDossier),
              0);
    EXPECT_EQ(scalar(db, QStringLiteral(
                             "SELECT COUNT(*) FROM L_PEOPLE WHERE Id_People NOT IN (SELECT Id FROM PEOPLE)")),
              0);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM L_COMPANY WHERE Id_Ref NOT IN ") + ofDossier),
              0);
    EXPECT_EQ(
        scalar(db, QStringLiteral(
                       "SELECT COUNT(*) FROM L_COMPANY WHERE Id_Company NOT IN (SELECT Id FROM COMPANY)")),
        0);
    EXPECT_EQ(
        scalar(db, QStringLiteral("SELECT COUNT(*) FROM EVENT WHERE Id_File<>%1 OR Id_Ref NOT IN ").arg(d) +
                       ofDossier),
        0);
    // The report's link count must match L_PEOPLE. More than 200 and fewer than 400 links for 200
    // contracts means between one and two people per contract on average.
    const qint64 peopleLinks = scalar(db, QStringLiteral("SELECT COUNT(*) FROM L_PEOPLE"));
    EXPECT_EQ(QString::number(peopleLinks), made.value(QStringLiteral("people links")));
    EXPECT_GT(peopleLinks, 200);
    EXPECT_LT(peopleLinks, 400);
    // More than 30 of the 40 people are linked to a contract.
    EXPECT_GT(scalar(db, QStringLiteral("SELECT COUNT(DISTINCT Id_People) FROM L_PEOPLE")), 30);
    EXPECT_GT(scalar(db, QStringLiteral("SELECT COUNT(*) FROM L_COMPANY")), 100);
    // For 200 contracts, there are more than 100 company links and more than 200 events.
    EXPECT_GT(scalar(db, QStringLiteral("SELECT COUNT(*) FROM EVENT")), 200);

    // The three states, ISO dates, some memo text.
    EXPECT_EQ(column(db, QStringLiteral("SELECT DISTINCT State FROM CONTRACT ORDER BY State")),
              (QStringList{QStringLiteral("ARCHIVE"), QStringLiteral("PROJET"), QStringLiteral("SIGNE")}));
    // Dates are stored as yyyy-mm-dd text.
    const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    for (const QString& date :
         column(db, QStringLiteral("SELECT Date_Start FROM CONTRACT UNION ALL SELECT DateEvent FROM EVENT")))
        ASSERT_TRUE(iso.match(date).hasMatch()) << date.toStdString();
    // A contract that is still a project has no signing date.
    EXPECT_EQ(scalar(db, QStringLiteral(
                             "SELECT COUNT(*) FROM CONTRACT WHERE State='PROJET' AND Date_Sign IS NOT NULL")),
              0);
    // Each memo column is filled in more than 20 contracts.
    for (const char* memo : {"Detail", "Remark1", "Keyword"})
        EXPECT_GT(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE length(%1)>0")
                                 .arg(QLatin1String(memo))),
                  20)
            << memo;

    // The category tree of the dossier, its paths in the contracts; the shared location tree likewise.
    const qint64 nodes = scalar(db, QStringLiteral("SELECT COUNT(*) FROM TREE WHERE Id_File=%1").arg(d));
    EXPECT_GE(nodes, 400);
    EXPECT_LE(nodes, 600);
    // The count of distinct positions between 0 and nodes-1 equals nodes, so the positions are
    // exactly 0 to nodes-1, with no gap or repeat.
    EXPECT_EQ(
        scalar(db,
               QStringLiteral(
                   "SELECT COUNT(DISTINCT NodePos) FROM TREE WHERE Id_File=%1 AND NodePos BETWEEN 0 AND %2")
                   .arg(d)
                   .arg(nodes - 1)),
        nodes);
    // Every contract's Category is a full path of the dossier's tree, starting from the root.
    const QSet<QString> categories = treePaths(db, QStringLiteral("TREE"), d, 0);
    for (const QString& path : column(db, QStringLiteral("SELECT Category FROM CONTRACT")))
        ASSERT_TRUE(categories.contains(path)) << path.toStdString();
    EXPECT_EQ(column(db, QStringLiteral("SELECT NodeTitle FROM TREE_LOCATION WHERE NodePos=0")),
              QStringList{QStringLiteral("Localisations")});
    // The location tree is shared (Id_File -1), and its paths start below the root
    // "Localisations".
    const QSet<QString> locations = treePaths(db, QStringLiteral("TREE_LOCATION"), -1, 1);
    int located = 0;
    // Contracts with no location hold an empty string and are skipped.
    for (const QString& path :
         column(db, QStringLiteral("SELECT Location FROM CONTRACT WHERE Location<>''"))) {
        ASSERT_TRUE(locations.contains(path)) << path.toStdString();
        ++located;
    }
    EXPECT_GT(located, 100);
}

TEST(FixtureCommand, TheSameSeedGivesTheSameDossierAndASecondRunAddsAnother) {
    // Two separate folders, so the same seed is compared across two databases.
    TempFolder first, second;
    const QStringList args{QStringLiteral("fixture"), QStringLiteral("--contracts"), QStringLiteral("50"),
                           QStringLiteral("--seed"), QStringLiteral("42")};
    ASSERT_EQ(runCli(first.path(), args).exitCode, 0);
    ASSERT_EQ(runCli(second.path(), args).exitCode, 0);
    {
        db::SqliteConnection a, b;
        a.open(clitest::databaseFile(first.path()));
        b.open(clitest::databaseFile(second.path()));
        // Every row of each table must match, Ids included.
        for (const char* table : {"CONTRACT", "PEOPLE", "COMPANY", "L_PEOPLE", "L_COMPANY", "EVENT", "TREE"})
            EXPECT_EQ(dump(a, QLatin1String(table)), dump(b, QLatin1String(table))) << table;
    }

    // A third run, in the first folder with another seed.
    const auto other =
        runCli(first.path(), {QStringLiteral("fixture"), QStringLiteral("--contracts"), QStringLiteral("50"),
                              QStringLiteral("--seed"), QStringLiteral("43")});
    ASSERT_EQ(other.exitCode, 0) << other.err.toStdString();
    const auto made = report(other);
    // A second dossier in the same folder gets " (2)" after its name.
    EXPECT_EQ(made.value(QStringLiteral("dossier name")), QStringLiteral("Dossier de démonstration (2)"));
    EXPECT_EQ(made.value(QStringLiteral("location nodes")), QStringLiteral("0")); // the shared tree is reused
    db::SqliteConnection db;
    db.open(clitest::databaseFile(first.path()));
    const int d = made.value(QStringLiteral("dossier")).toInt();
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id_File=%1").arg(d)), 50);
    // There is still a single location root after two runs.
    EXPECT_EQ(
        scalar(db, QStringLiteral("SELECT COUNT(*) FROM TREE_LOCATION WHERE NodeTitle='Localisations'")), 1);
    // Another seed gives other titles.
    EXPECT_NE(column(db, QStringLiteral("SELECT Title FROM CONTRACT WHERE Id_File=%1 ORDER BY Id").arg(d)),
              column(db, QStringLiteral("SELECT Title FROM CONTRACT WHERE Id_File<>%1 ORDER BY Id").arg(d)));
}

TEST(FixtureCommand, WrongOptionsAreRefusedBeforeAnythingIsWritten) {
    TempFolder temp;
    // The refused cases are: no --contracts, a non-numeric or negative count, --seed without a
    // value, and an unknown option.
    for (const QStringList& args :
         {QStringList{QStringLiteral("fixture")},
          QStringList{QStringLiteral("fixture"), QStringLiteral("--contracts"), QStringLiteral("abc")},
          QStringList{QStringLiteral("fixture"), QStringLiteral("--contracts"), QStringLiteral("-3")},
          QStringList{QStringLiteral("fixture"), QStringLiteral("--contracts"), QStringLiteral("5"),
                      QStringLiteral("--seed")},
          QStringList{QStringLiteral("fixture"), QStringLiteral("--contracts"), QStringLiteral("5"),
                      QStringLiteral("--colour"), QStringLiteral("red")}}) {
        const auto result = runCli(temp.path(), args);
        EXPECT_EQ(result.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(result.err.isEmpty());
    }
    // Every case is refused before the database file is even created.
    EXPECT_FALSE(QFileInfo::exists(clitest::databaseFile(temp.path())));
}

// The generated dossier's pick lists hold what its contracts and parties use, as if typed by hand; the
// state list stays empty (it is fixed), and a second dossier adds only what is new.
TEST(FixtureCommand, ThePickListsHoldTheValuesTheDossierUses) {
    TempFolder temp;
    for (const char* seed : {"5", "6"}) {
        const auto result =
            runCli(temp.path(), {QStringLiteral("fixture"), QStringLiteral("--contracts"),
                                 QStringLiteral("60"), QStringLiteral("--seed"), QLatin1String(seed)});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    }
    db::SqliteConnection db;
    db.open(clitest::databaseFile(temp.path()));
    // One row holds every list.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM COMBOITEMS")), 1);
    // A list's text is its values split by CRLF; as a set, repeated values collapse.
    const auto list = [&db](const char* column) {
        const QStringList values = listText(db, column).split(QStringLiteral("\r\n"));
        return QSet<QString>(values.begin(), values.end());
    };
    // Each case pairs a list column with a query for the values the two dossiers use; Country is
    // checked against the constant 'France'.
    const struct {
        const char* list;
        const char* used;
    } cases[] = {
        {"Contract_Title", "SELECT Title FROM CONTRACT"},
        {"Contract_Support", "SELECT Support FROM CONTRACT"},
        {"Contract_Renewal", "SELECT Renewal FROM CONTRACT"},
        {"Contract_Misc01", "SELECT Misc01 FROM CONTRACT WHERE Misc01<>''"},
        {"Nationality", "SELECT Nationality FROM PEOPLE WHERE Id IN (SELECT Id_People FROM L_PEOPLE)"},
        {"City", "SELECT City FROM COMPANY WHERE Id IN (SELECT Id_Company FROM L_COMPANY)"},
        {"People_Category", "SELECT Category FROM L_PEOPLE"},
        {"Company_Category", "SELECT Category FROM L_COMPANY"},
        {"Country", "SELECT 'France'"},
    };
    for (const auto& c : cases) {
        const QSet<QString> listed = list(c.list);
        const QStringList used = column(db, QLatin1String(c.used));
        ASSERT_FALSE(used.isEmpty()) << c.list;
        for (const QString& value : used)
            ASSERT_TRUE(listed.contains(value)) << c.list << ": " << value.toStdString();
        // Each value once.
        EXPECT_EQ(qsizetype(listed.size()), listText(db, c.list).split(QStringLiteral("\r\n")).size())
            << c.list;
    }
    EXPECT_EQ(listText(db, "Contract_State"), QString());
}
