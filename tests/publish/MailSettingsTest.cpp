/*
 * Checks which mail settings count as complete and how the SMTP password is stored. SaveSettings
 * writes the password to the settings file only while savePassword is set, and LoadSettings
 * followed by MailServerFromSettings rebuilds the same server. The tests write to the global
 * settings and account, then reset them to defaults.
 */
#include "base/Globals.h"
#include "base/IniFile.h"
#include "base/Settings.h"
#include "base/SmtpAccount.h"
#include "publish/MailServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(MailSettings, CompleteWithNameAddressAndServer) {
    struct Case {
        const char* name;
        const char* email;
        const char* host;
        bool complete;
    };
    // Name, address and host are each required; clearing any one of them makes the settings
    // incomplete.
    for (const Case& c :
         {Case{"Zoé", "zoe@exemple.fr", "smtp.exemple.fr", true},
          Case{"", "zoe@exemple.fr", "smtp.exemple.fr", false}, Case{"Zoé", "", "smtp.exemple.fr", false},
          Case{"Zoé", "zoe@exemple.fr", "", false}}) {
        base::Settings s;
        s.smtpName = QString::fromUtf8(c.name);
        s.smtpEmail = QString::fromUtf8(c.email);
        s.smtpHost = QString::fromUtf8(c.host);
        EXPECT_EQ(publish::MailSettingsComplete(s), c.complete) << c.name << "|" << c.email << "|" << c.host;
    }
}

TEST(MailSettings, ThePasswordIsWrittenOnlyWhenTheUserAsksForIt) {
    testsupport::TempFolder folder;
    // Starts from a temporary data folder, no open dossier, and default settings and account.
    base::globals().dataDir = folder.path();
    base::globals().currentDossierId = -1;
    base::settings() = base::Settings{};
    base::smtpAccount() = base::SmtpAccount{};
    base::Settings& s = base::settings();
    base::SmtpAccount& a = base::smtpAccount();
    s.smtpHost = QStringLiteral("smtp.exemple.fr");
    s.smtpPort = 465;
    a.security = int(publish::MailSecurity::Tls);
    a.user = QStringLiteral("zoe");
    a.password = QStringLiteral("sécret");

    const auto stored = [] {
        return base::IniFile(base::SettingsFilePath()).value("SMTP", "Password", "<none>");
    };
    base::SaveSettings();
    EXPECT_EQ(stored(), "<none>");
    a.savePassword = true;
    base::SaveSettings();
    EXPECT_EQ(stored(), QStringLiteral("sécret"));
    a.savePassword = false;
    base::SaveSettings();
    EXPECT_EQ(stored(), "<none>"); // asked no more: the kept one goes

    a.savePassword = true;
    base::SaveSettings();
    // Clears both in memory, so the values checked below can only come from the file.
    base::settings() = base::Settings{};
    base::smtpAccount() = base::SmtpAccount{};
    base::LoadSettings();
    const publish::MailServer server = publish::MailServerFromSettings(base::settings(), base::smtpAccount());
    EXPECT_EQ(server.host, "smtp.exemple.fr");
    EXPECT_EQ(server.port, 465);
    EXPECT_EQ(server.security, publish::MailSecurity::Tls);
    EXPECT_EQ(server.user, "zoe");
    EXPECT_EQ(server.password, QStringLiteral("sécret"));
    // Resets the globals so later tests do not see this account.
    base::settings() = base::Settings{};
    base::smtpAccount() = base::SmtpAccount{};
}
