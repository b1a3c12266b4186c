#pragma once

#include <QString>

namespace base {

class IniFile;

// What today's mail servers ask for beyond the sender and the server of the [SMTP] settings: encryption
// and a user. Kept for the whole process beside the other settings, and read and saved with them.
struct SmtpAccount {
    int security = 0; // 0 none, 1 STARTTLS, 2 TLS from the first byte (port 465)
    QString user;     // empty: the server is not asked to authenticate
    QString password; // written to the file only while savePassword is set
    bool savePassword = false;
    QString caFile; // certificates trusted beside the system's, for a company's own authority

    bool operator==(const SmtpAccount&) const = default;
};

SmtpAccount& smtpAccount();

// Called by LoadSettings and SaveSettings on the settings file. Saving writes only the keys that differ
// from their defaults, and removes a kept password once the user no longer asks for it to be kept.
void ReadSmtpAccount(const IniFile& ini);
void WriteSmtpAccount(IniFile& ini);

} // namespace base
