#pragma once

#include <QString>

namespace base {
struct Settings;
struct SmtpAccount;
} // namespace base

namespace publish {

enum class MailSecurity {
    None = 0,     // plain SMTP
    StartTls = 1, // plain connection turned to TLS before anything is sent; refused when the server can't
    Tls = 2,      // TLS from the first byte (port 465)
};

// Where and how a message is sent. Without a user the server is not asked to authenticate.
struct MailServer {
    QString host;
    int port = 25;
    MailSecurity security = MailSecurity::None;
    QString user;
    QString password;
    QString caFile; // certificates trusted beside the system's; empty: the system's alone
};

// The sender's name, address and the server are all set, tested in that order.
bool MailSettingsComplete(const base::Settings& settings);

MailServer MailServerFromSettings(const base::Settings& settings, const base::SmtpAccount& account);

} // namespace publish
