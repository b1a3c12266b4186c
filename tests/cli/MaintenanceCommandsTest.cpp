/*
 * Checks the backup, restore and compact commands on a data folder. The first test backs up a
 * database and a picture under Data/Images, changes both, then restores and expects the earlier
 * state back. It also checks the log rows that each operation adds to the BACKUP table. The second
 * test pairs failing or misused commands with their exit status and French message.
 */
#include "cli/CliRun.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using clitest::outputLines;
using clitest::runCli;
using testsupport::TempFolder;

namespace {

// Returns the sql command's output as lines: the column name first, then one line per row.
QStringList sqlLines(const QString& dataDir, const QString& statement) {
    return outputLines(runCli(dataDir, {QStringLiteral("sql"), statement}));
}

} // namespace

TEST(MaintenanceCommands, BackupThenRestoreGivesBackTheDatabaseAndItsPictures) {
    TempFolder temp;
    const QString data = temp.path();
    ASSERT_EQ(
        runCli(data, {QStringLiteral("dossier"), QStringLiteral("add"), QStringLiteral("Bureau")}).exitCode,
        0);
    const QString picture = data + QStringLiteral("Data/Images/Doc1.jpg");
    QDir().mkpath(data + QStringLiteral("Data/Images"));
    testsupport::writeFile(picture, "picture");
    // The archive sits inside the data folder itself, since data and temp.path() are the same
    // path.
    const QString archive = temp.path() + QStringLiteral("copie.bkp");

    const auto backup = runCli(data, {QStringLiteral("backup"), archive});
    ASSERT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    EXPECT_EQ(outputLines(backup), QStringList{"Sauvegarde effectuée."});
    EXPECT_TRUE(QFileInfo(archive).size() > 0);

    // Both changes made after the backup, the second dossier and the deleted picture, must be
    // undone by the restore.
    ASSERT_EQ(
        runCli(data, {QStringLiteral("dossier"), QStringLiteral("add"), QStringLiteral("Après")}).exitCode,
        0);
    QFile::remove(picture);
    const auto restore = runCli(data, {QStringLiteral("restore"), archive});
    ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    EXPECT_EQ(outputLines(restore), QStringList{"Sauvegarde restaurée."});
    // Only the dossier that existed at backup time remains.
    EXPECT_EQ(sqlLines(data, QStringLiteral("SELECT LoginName FROM PROFILES")),
              (QStringList{"LoginName", "Bureau"}));
    EXPECT_EQ(testsupport::readFile(picture), "picture");
    // Backup and restore each log one description row in BACKUP. After the restore, the backup's
    // row is still there, followed by the restore's own row.
    EXPECT_EQ(sqlLines(data, QStringLiteral("SELECT Description FROM BACKUP ORDER BY Id")),
              (QStringList{"Description", "Sauvagarde de la base de données",
                           "Restauration de la base de données"}));

    const auto compact = runCli(data, {QStringLiteral("compact")});
    ASSERT_EQ(compact.exitCode, 0) << compact.err.toStdString();
    EXPECT_EQ(outputLines(compact), QStringList{"Compactage effectué."});
    // Compacting adds a third log row.
    EXPECT_EQ(sqlLines(data, QStringLiteral("SELECT COUNT(*) FROM BACKUP")), (QStringList{"COUNT(*)", "3"}));
}

TEST(MaintenanceCommands, FailuresAndWrongUseExitNonZeroWithAFrenchMessage) {
    TempFolder temp;
    const QString data = temp.path();
    // init gives restore an existing data folder to work on.
    ASSERT_EQ(runCli(data, {QStringLiteral("init")}).exitCode, 0);
    testsupport::writeFile(temp.path() + QStringLiteral("faux.bkp"), "pas une archive");
    const struct {
        QStringList args;
        int exitCode;
        QString message;
    } cases[] = {
        {{QStringLiteral("restore"), temp.path() + QStringLiteral("faux.bkp")},
         1,
         QStringLiteral("ne peut pas être lue")},
        {{QStringLiteral("restore"), temp.path() + QStringLiteral("absent.bkp")},
         1,
         QStringLiteral("introuvable")},
        {{QStringLiteral("backup")}, 2, QStringLiteral("Usage : contrats-cli backup FICHIER")},
        {{QStringLiteral("compact"), QStringLiteral("en trop")},
         2,
         QStringLiteral("ne prend pas d'argument")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.args.join(QLatin1Char(' ')).toStdString());
        const auto result = runCli(data, item.args);
        EXPECT_EQ(result.exitCode, item.exitCode);
        EXPECT_TRUE(result.err.contains(item.message)) << result.err.toStdString();
        // Besides the status and message, a failing command must print nothing on standard output.
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
}
