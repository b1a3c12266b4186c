/*
 * Checks the keywords command, which prints the tab-separated id, title and number of the
 * dossier's contracts whose keyword text holds any word of a comma-separated list.
 */
#include "cli/CliRun.h"

#include <gtest/gtest.h>

using clitest::outputLines;
using clitest::runCli;
using testsupport::TempFolder;

TEST(KeywordsCommand, PrintsTheDossiersContractsHoldingOneOfTheKeywordsInTheOrderRead) {
    TempFolder temp;
    const QString dossier = outputLines(runCli(temp.path(), {"dossier", "add", "Maison"})).value(0);
    const QString other = outputLines(runCli(temp.path(), {"dossier", "add", "Autre"})).value(0);
    const auto insert = [&](const QString& id, const QString& values) {
        const auto result = runCli(
            temp.path(), {"sql", "INSERT INTO CONTRACT (Id_File, Title, NoContract, Keyword) VALUES (" + id +
                                     ", " + values + ")"});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        return outputLines(runCli(temp.path(), {"sql", "SELECT Max(Id) FROM CONTRACT"})).value(1);
    };
    const QString lease = insert(dossier, "'Bail', 'C-1', 'Contrat de BAIL commercial'");
    insert(dossier, "'Eau', 'C-2', 'baux'");
    const QString summer = insert(dossier, "'Jardin', Null, 'entretien ÉTÉ'");
    insert(other, "'Bail ailleurs', 'X-1', 'bail'");

    // "été" matches 'entretien ÉTÉ' whatever the case of accented letters, and "bail" matches
    // 'Contrat de BAIL commercial' but not 'baux'. The matching contract of the other dossier is
    // left out. The Null number prints as an empty last field.
    auto result = runCli(temp.path(), {"keywords", "--dossier", dossier, "été, bail"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(outputLines(result), (QStringList{lease + "\tBail\tC-1", summer + "\tJardin\t"}));

    // A list made only of commas holds no word; this succeeds with no output.
    result = runCli(temp.path(), {"keywords", "--dossier", dossier, ",,,"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();

    EXPECT_EQ(runCli(temp.path(), {"keywords", "--dossier", "999", "bail"}).exitCode, 1);
    // Missing keywords, a non-numeric dossier, or keywords placed before the option all count as
    // wrong use, with status 2 and a message.
    for (const QStringList& args : {QStringList{"keywords"}, QStringList{"keywords", "--dossier", dossier},
                                    QStringList{"keywords", "--dossier", "x", "bail"},
                                    QStringList{"keywords", "bail", "--dossier", dossier}}) {
        result = runCli(temp.path(), args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty());
    }
}
