/*
 * Checks that the SMTP settings are filled in and builds, from the settings and the stored
 * account, the MailServer that a send uses.
 */
#include "publish/MailServer.h"

#include "base/Settings.h"
#include "base/SmtpAccount.h"

namespace publish {

bool MailSettingsComplete(const base::Settings& settings) {
    // Only emptiness is tested, so a value made of spaces counts as set.
    return !settings.smtpName.isEmpty() && !settings.smtpEmail.isEmpty() && !settings.smtpHost.isEmpty();
}

MailServer MailServerFromSettings(const base::Settings& settings, const base::SmtpAccount& account) {
    MailServer server;
    server.host = settings.smtpHost.trimmed();
    server.port = settings.smtpPort;
    // The account keeps the security as a number, and any value other than 1 or 2 falls back to
    // plain SMTP.
    switch (account.security) {
    case int(MailSecurity::StartTls):
        server.security = MailSecurity::StartTls;
        break;
    case int(MailSecurity::Tls):
        server.security = MailSecurity::Tls;
        break;
    default:
        server.security = MailSecurity::None;
    }
    server.user = account.user;
    server.password = account.password;
    server.caFile = account.caFile.trimmed();
    return server;
}

} // namespace publish
