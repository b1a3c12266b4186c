/*
 * Runs the stock sqlite3 shell as a separate process on a copy of the program's database, once
 * bare and once with the program's loadable extension. SetUp seeds four titles on dossier 1
 * through the fixture's connection and then closes it, so the shell is the only one holding the
 * file while it runs. countTitled reopens the connection afterwards to check the shell's work with
 * the program's own indexed look-up. Without the extension the shell reads rows, but anything that
 * needs the CONTRATS_FR collation fails; with it, inserts, sorts, LIKE and jet_ucase follow the
 * program's French rules.
 */
#include "db/DbFixture.h"

#include <QProcess>

namespace {

// The stock sqlite3 shell on a database of the program, with and without the program's extension.
class ExtensionTest : public DbFixture {
  protected:
    void SetUp() override {
        DbFixture::SetUp();
        // The titles mix upper- and lower-case, accented and plain first letters, so the sorts and
        // case-blind matches below have something to separate.
        for (const char* title : {"Étude de sol", "étude de marché", "Zèbre", "Assurance"})
            connection.execute(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title) VALUES (1, '%1')")
                                   .arg(QString::fromUtf8(title)));
        // Closing releases the database before any shell process opens it; countTitled opens and
        // closes again around each look-up.
        connection.close();
    }

    // Runs the shell on the database; the extension is loaded first when asked.
    testsupport::ProcessResult shell(const QString& sql, bool withExtension) {
        QStringList arguments;
        if (withExtension)
            arguments << "-cmd"
                      << ".load " + testsupport::programDir() + "contrats_sqlite.so";
        arguments << "-bail" << databaseFile << sql;
        QProcess process;
        process.start(QStringLiteral("sqlite3"), arguments);
        testsupport::ProcessResult result;
        if (!process.waitForFinished(60000))
            return result;
        // A crash is reported as exit code -1, so it can never pass for the shell's own 0.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        result.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
        return result;
    }

    int countTitled(const QString& title) {
        connection.open(databaseFile);
        // Through the title index, as the program's look-ups go.
        db::SqliteStatement statement = connection.prepareNative(QStringLiteral(
            "SELECT COUNT(*) FROM CONTRACT INDEXED BY CONTRACT_Id_File_Title WHERE Id_File=1 AND "
            "Title=?"));
        statement.bind(1, title);
        const int found = statement.step() ? int(statement.intValue(0)) : -1;
        connection.close();
        return found;
    }
};

TEST_F(ExtensionTest, WithoutItTheShellReadsEveryRowButRefusesToSortOrWriteThroughTheTextIndexes) {
    // Plain reads need no collation, so the bare shell can count and measure every row.
    const auto read = shell("SELECT COUNT(*), SUM(length(Title)) FROM CONTRACT WHERE Id_File=1;", false);
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    // 41 is the character count 12 + 15 + 5 + 9 of the four seeded titles, so length() counts
    // characters, not UTF-8 bytes.
    EXPECT_EQ(read.out, "4|41");

    for (const char* sql : {"INSERT INTO CONTRACT (Id_File, Title) VALUES (1, 'ÉTUDE DE SOL');",
                            "SELECT Title FROM CONTRACT ORDER BY Title;", "REINDEX;"}) {
        const auto refused = shell(QString::fromUtf8(sql), false);
        EXPECT_NE(refused.exitCode, 0) << sql;
        EXPECT_TRUE(refused.err.contains("no such collation sequence: CONTRATS_FR"))
            << refused.err.toStdString();
    }
    // The refused insert left nothing behind: only the seeded row matches, found through the
    // index.
    EXPECT_EQ(countTitled(QString::fromUtf8("étude de sol")), 1);
}

TEST_F(ExtensionTest, WithItTheShellWritesSortsAndComparesByTheProgramsRules) {
    const auto written =
        shell(QString::fromUtf8("INSERT INTO CONTRACT (Id_File, Title) VALUES (1, 'ÉTUDE DE SOL');"
                                "SELECT COUNT(*) FROM CONTRACT WHERE Title = 'étude de sol';"
                                "SELECT group_concat(Title, '/') FROM (SELECT Title FROM CONTRACT "
                                "WHERE Title LIKE 'é%' ORDER BY Title, Id);"
                                "SELECT jet_ucase('œuvre é');"
                                "PRAGMA integrity_check;"),
              true);
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    // The count is 2 because the upper-case insert equals the seeded title case-blind; LIKE 'é%'
    // keeps both É and é titles but not Zèbre, and the two equal Étude titles fall back to Id
    // order.
    EXPECT_EQ(written.out, QString::fromUtf8("2\nétude de marché/Étude de sol/ÉTUDE DE SOL\nŒUVRE É\nok"))
        << written.out.toStdString();
    // The program's own look-up through the index finds the row the shell wrote.
    EXPECT_EQ(countTitled(QString::fromUtf8("Étude De Sol")), 2);
}

} // namespace
