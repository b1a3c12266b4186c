/*
 * Checks the mail command against a local SMTP test server that records what it receives.
 * setMailSettings creates the data folder with init, then writes the sender and server into its
 * contrats.ini, so it must run before each mail command. One test inspects the recorded envelope,
 * body and attachment. The other checks that refused requests exit with the right status and send
 * nothing.
 */
#include "base/IniFile.h"
#include "cli/CliRun.h"
#include "publish/SmtpTestServer.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using clitest::runCli;
using testsupport::TempFolder;

namespace {

// The data folder's settings file with the sender and the server.
void setMailSettings(const TempFolder& temp, int port, const QString& name) {
    ASSERT_EQ(runCli(temp.path(), {"init"}).exitCode, 0);
    const QString path = temp.file("contrats.ini");
    base::IniFile ini(path);
    ini.setValue("SMTP", "Name", name);
    ini.setValue("SMTP", "Email", "agence@exemple.fr");
    ini.setValue("SMTP", "Host", "127.0.0.1");
    // The port is stored as text like the other values.
    ini.setValue("SMTP", "Port", QString::number(port));
    ini.save(path);
}

} // namespace

TEST(MailCommand, SendsWithTheSettingsOfTheDataFolder) {
    SmtpTestServer smtp;
    TempFolder temp;
    setMailSettings(temp, smtp.port(), QStringLiteral("Agence Sud"));
    testsupport::writeFile(temp.file("bail.txt"), "Bail signé\n");

    const auto result =
        runCli(temp.path(), {"mail", "--to", "zoe@exemple.fr", "--cc", "cache@exemple.fr", "--subject",
                             "Votre bail", "--body", "Ci-joint.", "--attach", temp.file("bail.txt")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.trimmed(), QStringLiteral("Le message a bien été expédié."));
    const QJsonObject mail = smtp.received(1);
    EXPECT_EQ(mail["mail_from"].toString(), "agence@exemple.fr");
    // The --cc recipient joins the envelope recipients after the To address.
    EXPECT_EQ(mail["rcpt_tos"].toArray().toVariantList(),
              QVariantList({"zoe@exemple.fr", "cache@exemple.fr"}));
    // The body is expected back with a trailing newline added.
    EXPECT_EQ(mail["body"].toString(), "Ci-joint.\n");
    EXPECT_EQ(mail["attachments"][0]["filename"].toString(), "bail.txt");
    // The server reports attachments base64-encoded; decoding must give the file's exact bytes,
    // accented letters included.
    EXPECT_EQ(QByteArray::fromBase64(mail["attachments"][0]["data"].toString().toLatin1()),
              QByteArray("Bail signé\n"));
}

TEST(MailCommand, RefusesWhatItCannotSend) {
    SmtpTestServer smtp;
    TempFolder temp;
    // An empty sender name leaves the settings incomplete, which fails with status 1 before
    // anything is sent.
    setMailSettings(temp, smtp.port(), QString());
    auto result = runCli(temp.path(), {"mail", "--to", "zoe@exemple.fr", "--subject", "Bail"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("incomplets")) << result.err.toStdString();

    // Running init again on the existing folder succeeds, and the rewritten settings now give a
    // complete sender.
    setMailSettings(temp, smtp.port(), QStringLiteral("Agence"));
    result = runCli(temp.path(), {"mail", "--to", "zoe@exemple.fr", "--subject", "Bail", "--attach",
                                  temp.file("absent.pdf")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("Impossible de joindre le fichier")) << result.err.toStdString();
    // A missing --to or --subject, a --subject with no value, and the unknown --bcc option are
    // usage errors with status 2.
    for (const QStringList& args :
         {QStringList{"mail", "--subject", "Bail"}, QStringList{"mail", "--to", "a@b.fr"},
          QStringList{"mail", "--to", "a@b.fr", "--subject"},
          QStringList{"mail", "--to", "a@b.fr", "--subject", "x", "--bcc", "c@d.fr"}}) {
        result = runCli(temp.path(), args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
    }
    // None of the refused commands may reach the server.
    EXPECT_EQ(smtp.receivedCount(), 0);
}
