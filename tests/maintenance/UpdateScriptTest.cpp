/*
 * Tests the update-script runner. It covers how a line is classified by its directive, how
 * field-type guards map database columns to type names, and how a guard block is skipped up to
 * END. It also checks that each action is logged with its outcome. Most tests go through the
 * fixture's run, which writes the lines as a script file and collects status messages. Later tests
 * cover scripts that stop before any action, the interactive mode that offers a backup and deletes
 * the script only after a run with no failure, and compacting the open database.
 */
#include "UpdateScriptFixture.h"

#include "base/Clock.h"
#include "base/UserDialogs.h"
#include "maintenance/ScriptGuards.h"
#include "maintenance/ScriptLine.h"

#include <QDir>
#include <QFileInfo>

using maintenance::ClassifyScriptLine;
using maintenance::Directive;

namespace {

// The expected log lines for a skipped guard block and for the end of a run.
const QString Done = QStringLiteral("*** Mise à jour déjà effectuée ***");
const QString Finished = QStringLiteral("********************* MISE A JOUR TERMINE *********************");

} // namespace

// SqlExe lines that mention other directive names stay SqlExe, and a plain sentence mentioning
// SqlExe is None. Yet a ResizeBitmapInDataBase line that also names
// ResizeBitmapDataBaseInWhiteRect must be classified as the white-rect directive.
TEST(ScriptLine, IsClassifiedByTheDirectiveItStartsWith) {
    const struct {
        const char* line;
        Directive directive;
    } cases[] = {
        {"// commentaire", Directive::Comment},
        {"NotFieldType(CONTRACT.Tag,ftWideString)", Directive::NotFieldType},
        {"  NotFieldExists(CONTRACT.Tag)", Directive::NotFieldExists},
        {"FieldExists(CONTRACT.Tag)", Directive::FieldExists},
        {"NotTableExists(BACKUP)", Directive::NotTableExists},
        {"TableExists(BACKUP)", Directive::TableExists},
        {"TableEmpty(BACKUP)", Directive::TableEmpty},
        {"SqlExe{UPDATE BACKUP SET Description='TableExists(X)'}", Directive::SqlExe},
        {"SqlExe{UPDATE BACKUP SET Description='ConvertQueryScript'}", Directive::SqlExe},
        {"ExtractImageToJpegCopy(\"T\",\"F\",\"P\")", Directive::ExtractImageToJpegCopy},
        {"ExtractImageToJpeg(\"T\",\"F\",\"P\")", Directive::ExtractImageToJpeg},
        {"ResizeBitmapInDataBase(\"T\",\"F\",\"10\",\"10\")", Directive::ResizeBitmapInDataBase},
        {"ResizeBitmapInDataBase(\"T\",\"F\",\"10\",\"10\") ResizeBitmapDataBaseInWhiteRect",
         Directive::ResizeBitmapInWhiteRect},
        {"ConvertStatScript{CONTRACT.ID}", Directive::ConvertStatScript},
        {"END", Directive::None},
        {"une ligne qui parle de SqlExe", Directive::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyScriptLine(QString::fromUtf8(c.line)).directive, c.directive) << c.line;
    // A block end is found whatever the case, after leading spaces and with text after END.
    EXPECT_TRUE(ClassifyScriptLine(QStringLiteral("end")).isBlockEnd());
    EXPECT_TRUE(ClassifyScriptLine(QStringLiteral("  END of block")).isBlockEnd());
    // QuotedArguments returns the quoted strings in order, ignoring spaces between them.
    // BracedArgument returns the text inside the braces and drops what follows.
    EXPECT_EQ(
        maintenance::QuotedArguments(QStringLiteral("ExtractJpegImage(\"CONTRACTIMG\", \"Img\",\"Doc\")")),
        QStringList({"CONTRACTIMG", "Img", "Doc"}));
    EXPECT_EQ(maintenance::BracedArgument(QStringLiteral("SqlExe{DELETE FROM BACKUP} reste")),
              QStringLiteral("DELETE FROM BACKUP"));
}

// For each column, the guard skips its block when the named type matches and not when ftString is
// named. The contract.title case expects table and field names to match whatever their case.
TEST_F(UpdateScriptFixture, FieldTypesOfTheDatabaseMapToTheDataAccessCodes) {
    const struct {
        const char* field;
        const char* type;
    } cases[] = {
        {"CONTRACT.Id", "ftAutoInc"},         {"CONTRACT.Title", "ftWideString"},
        {"CONTRACT.Detail", "ftWideMemo"},    {"SQL_TREE.NodeLevel", "ftSmallint"},
        {"CONTRACT.Id_File", "ftInteger"},    {"PROFILES.Administrator", "ftBoolean"},
        {"BACKUP.DateSav", "ftDateTime"},     {"CONTRACTIMG.Img", "ftBlob"},
        {"OBJECT_VAL_REAL.VALUE", "ftFloat"}, {"contract.title", "ftWideString"},
    };
    for (const auto& c : cases) {
        const QString guard =
            QStringLiteral("NotFieldType(%1,%2)").arg(QLatin1String(c.field), QLatin1String(c.type));
        EXPECT_TRUE(maintenance::GuardSkipsBlock(connection, ClassifyScriptLine(guard)))
            << guard.toStdString();
        const QString other = QStringLiteral("NotFieldType(%1,ftString)").arg(QLatin1String(c.field));
        EXPECT_FALSE(maintenance::GuardSkipsBlock(connection, ClassifyScriptLine(other)))
            << other.toStdString();
    }
    // An unknown type name gives 0.
    EXPECT_EQ(maintenance::FieldTypeNameCode(QStringLiteral("ftWideMemo")), 39);
    EXPECT_EQ(maintenance::FieldTypeNameCode(QStringLiteral("ftNothing")), 0);
}

// NotFieldExists on the existing Tag skips to 'end', and FieldExists runs its block. TableEmpty on
// a non-empty PROFILES skips its block. The failing insert is counted, but the line after it still
// runs.
TEST_F(UpdateScriptFixture, GuardsSkipTheirBlockUpToTheNextEndAndActionsAreLogged) {
    addDossier(QStringLiteral("Avant"));
    const maintenance::UpdateScriptResult result = run({
        "// Mise à jour d'essai",
        "NotFieldExists(CONTRACT.Tag)",
        "SqlExe{UPDATE PROFILES SET LoginName='sauté'}",
        "end",
        "FieldExists(CONTRACT.Tag)",
        "SqlExe{UPDATE PROFILES SET LoginName='TableExists' WHERE LoginName='Avant'}",
        "END",
        "TableEmpty(PROFILES)",
        "SqlExe{DELETE FROM PROFILES}",
        "END",
        "//",
        "SqlExe{INSERT INTO NOWHERE (X) VALUES (1)}",
        "SqlExe{INSERT INTO BACKUP (Description) VALUES ('après l''erreur')}",
    });
    // Three actions ran: the guarded UPDATE, the failing insert and the insert after it. Skipped
    // blocks count none.
    EXPECT_EQ(result.actions, 3);
    EXPECT_EQ(result.failedActions, 1);
    EXPECT_FALSE(result.stopped);
    EXPECT_FALSE(result.succeeded());
    // The value 'TableExists' inside the SQL was not taken as a guard, and the skipped DELETE left
    // the row.
    EXPECT_EQ(dossiers(), QStringList({"TableExists"}));
    EXPECT_EQ(history(), QStringList({QStringLiteral("après l'erreur")}));

    const QStringList log = logLines();
    // Nine lines are expected: the comment text, a Done line for each skipped block, the UPDATE,
    // the blank from '//', the error, the later insert, Finished and a final blank.
    ASSERT_EQ(log.size(), 9) << log.join('\n').toStdString();
    EXPECT_EQ(log[0], QStringLiteral(" Mise à jour d'essai")); // the text after "//", as written
    EXPECT_EQ(log[1], Done);
    EXPECT_EQ(log[2],
              QStringLiteral("SQL:UPDATE PROFILES SET LoginName='TableExists' WHERE LoginName='Avant' (Ok)"));
    EXPECT_EQ(log[3], Done);
    EXPECT_EQ(log[4], QString()); // "//" alone: an empty line, without a date
    EXPECT_TRUE(log[5].startsWith(QStringLiteral("SQL:INSERT INTO NOWHERE (X) VALUES (1) (error : ")))
        << log[5].toStdString();
    // The error's own line breaks stay inside its dated line.
    EXPECT_TRUE(log[5].contains(QStringLiteral("« NOWHERE ». - "))) << log[5].toStdString();
    EXPECT_FALSE(log[5].contains(QLatin1Char('\r')));
    EXPECT_TRUE(log[6].endsWith(QStringLiteral(" (Ok)")));
    EXPECT_EQ(log[7], Finished);
    EXPECT_EQ(log[8], QString());
    const QString raw = base::win1252::decode(testsupport::readFile(logPath()));
    // logLines strips dates, so the raw text is checked for two CR LF pairs in a row: an undated
    // blank line directly follows the line before it.
    EXPECT_TRUE(raw.contains(QStringLiteral("\r\n\r\n"))); // the empty lines carry no date
    // Status messages arrive through options.status; the preparation message comes first.
    EXPECT_EQ(statuses.value(0), QStringLiteral("Mise à jour (préparation) ..."));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Test de la mise à jour ...")));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Mise à jour de la base de données ...")));
}

// The statements use Jet syntax (COUNTER, MEMO, YESNO, & for concatenation, True) and must run on
// the SQLite database. NotFieldType then sees the MEMO column as ftWideMemo and skips the DROP.
TEST_F(UpdateScriptFixture, StatementsGoThroughTheJetDialect) {
    const maintenance::UpdateScriptResult result = run({
        "NotTableExists(NOUVELLE)",
        "SqlExe{CREATE TABLE NOUVELLE (Id COUNTER PRIMARY KEY, Nom TEXT(50), Note MEMO, Actif YESNO)}",
        "SqlExe{INSERT INTO NOUVELLE (Nom, Actif) VALUES ('a' & 'b', True)}",
        "END",
        "NotFieldType(NOUVELLE.Note,ftWideMemo)",
        "SqlExe{DROP TABLE NOUVELLE}",
        "END",
    });
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(value(QStringLiteral("SELECT Nom FROM NOUVELLE WHERE Actif=True")), QStringLiteral("ab"));
    // A second run finds the work done.
    EXPECT_TRUE(run({"NotTableExists(NOUVELLE)", "SqlExe{DROP TABLE NOUVELLE}", "END"}).succeeded());
    // The second run's NotTableExists guard skipped its DROP, so the table is still there.
    EXPECT_TRUE(connection.hasTable(QStringLiteral("NOUVELLE")));
}

// Each case is a script rejected before any action: a guard on an unknown table, a block without
// END, and a guard with no argument. The error must name the problem.
TEST_F(UpdateScriptFixture, UnusableScriptsStopWithoutGoingOn) {
    const struct {
        QStringList lines;
        const char* error;
    } cases[] = {
        {{"NotFieldExists(MANQUANTE.Champ)", "SqlExe{DELETE FROM BACKUP}", "END"}, "MANQUANTE"},
        {{"NotTableExists(BACKUP)", "SqlExe{DELETE FROM BACKUP}"}, "END"},
        {{"TableExists()", "END"}, "argument"},
    };
    for (const auto& c : cases) {
        connection.execute(QStringLiteral("INSERT INTO BACKUP (Description) VALUES ('gardé')"));
        const maintenance::UpdateScriptResult result =
            run(c.lines + QStringList{"SqlExe{DELETE FROM BACKUP}"});
        // The DELETE appended to every case must not run, so the history row inserted just before
        // stays.
        EXPECT_TRUE(result.stopped);
        EXPECT_FALSE(result.succeeded());
        EXPECT_TRUE(result.error.contains(QLatin1String(c.error))) << result.error.toStdString();
        EXPECT_FALSE(history().isEmpty()) << c.error;
    }
}

// The scripted dialog answers yes to the backup question. With the clock fixed, the backup file
// name carries that time as day, month, year, hours, minutes and seconds.
TEST_F(UpdateScriptFixture, InteractiveRunOffersABackupAndConsumesOnlyAScriptThatAppliedWhole) {
    base::ScriptedDialogs dialogs;
    base::setDialogs(&dialogs);
    dialogs.queueAnswer(true);
    addDossier(QStringLiteral("Sauvé"));
    base::clock::setFixed(QDateTime(QDate(2009, 3, 25), QTime(14, 30, 5)));
    EXPECT_TRUE(run({"SqlExe{DELETE FROM PROFILES}"}, true).succeeded());
    base::clock::clearFixed();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].question);
    // A run with no failure deletes the script file.
    EXPECT_FALSE(QFileInfo::exists(scriptFolder() + "test.maj"));
    const QString copy = folder.path() + "Backup/Maj/CONTRACT_ACCESS_BACKUP_MAJ_25032009143005.bkp";
    ASSERT_TRUE(QFileInfo::exists(copy));
    {
        // The copy was taken before the script's DELETE, so it still holds the profile.
        db::SqliteConnection saved;
        saved.open(copy);
        db::SqliteStatement names = saved.prepare(QStringLiteral("SELECT LoginName FROM PROFILES"));
        ASSERT_TRUE(names.step());
        EXPECT_EQ(names.textValue(0), QStringLiteral("Sauvé"));
    }
    EXPECT_TRUE(dossiers().isEmpty());

    // No copy asked for, and an action that fails: the script stays for the next start.
    EXPECT_FALSE(run({"SqlExe{DELETE FROM NOWHERE}"}, true).succeeded());
    EXPECT_TRUE(QFileInfo::exists(scriptFolder() + "test.maj"));
    // Only the first run's copy is in the folder.
    EXPECT_EQ(QDir(folder.path() + "Backup/Maj").entryList(QDir::Files).size(), 1);
    base::setDialogs(nullptr);
}

// Compacting under the database's own file name succeeds, while AUTRE.MDB fails as one action and
// the run goes on.
TEST_F(UpdateScriptFixture, CompactingTheDatabaseLeavesTheConnectionOpenOnTheSameData) {
    addDossier(QStringLiteral("Gardé"));
    const maintenance::UpdateScriptResult result =
        run({"SqlExe{DELETE FROM BACKUP}", "CompactDataBase(contract.mdb)", "CompactDataBase(AUTRE.MDB)"});
    // The connection must be open again afterwards, on the same data.
    EXPECT_EQ(result.failedActions, 1);
    EXPECT_TRUE(connection.isOpen());
    EXPECT_EQ(dossiers(), QStringList({"Gardé"}));
    const QStringList log = logLines();
    EXPECT_EQ(log.value(1), QStringLiteral("Compactage de la base de données (Ok)"));
    EXPECT_TRUE(log.value(2).startsWith(QStringLiteral("Compactage de la base de données (error : ")));
    // No temporary CONTRACT~.MDB is left in the Access folder.
    EXPECT_FALSE(QFileInfo::exists(paths.databaseDir + "Access/CONTRACT~.MDB"));
}
