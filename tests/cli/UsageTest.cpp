/*
 * Tests how contrats-cli answers help requests and unknown words. --help, -h or no argument print
 * the usage on stdout and exit 0. An unknown word is named in a French message on stderr, followed
 * by the usage, and exits 2.
 */
#include "cli/CliRun.h"

#include <gtest/gtest.h>

using testsupport::runProgram;

TEST(Usage, HelpAndNoArgumentPrintTheUsageAndSucceed) {
    // --data-dir placed before --help still leads to the help.
    for (const QStringList& args :
         {QStringList{QStringLiteral("--help")}, QStringList{QStringLiteral("-h")}, QStringList{},
          QStringList{QStringLiteral("--data-dir"), QStringLiteral("/tmp"), QStringLiteral("--help")}}) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const auto result = runProgram(QStringLiteral("contrats-cli"), args);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.out.startsWith(QStringLiteral("Usage : contrats-cli")))
            << result.out.toStdString();
        EXPECT_TRUE(result.out.contains(QStringLiteral("dossier list"))) << result.out.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    }
}

TEST(Usage, AnUnknownCommandOrOptionIsNamedAndExitsWithTwo) {
    // An unknown long option, an unknown short option and a bare word are all reported as unknown
    // commands.
    for (const QString& word : {QStringLiteral("--aide"), QStringLiteral("-x"), QStringLiteral("aide")}) {
        const auto result = runProgram(QStringLiteral("contrats-cli"), {word});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("Commande inconnue : « %1 ».").arg(word)))
            << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("Usage : contrats-cli"))) << result.err.toStdString();
    }
}
