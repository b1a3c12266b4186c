#include "base/SmtpAccount.h"

#include "base/IniFile.h"

namespace base {

namespace {

const QString Section = QStringLiteral("SMTP");

} // namespace

SmtpAccount& smtpAccount() {
    static SmtpAccount instance;
    return instance;
}

void ReadSmtpAccount(const IniFile& ini) {
    SmtpAccount& a = smtpAccount();
    a.security = ini.intValue(Section, QStringLiteral("Security"), 0);
    a.user = ini.value(Section, QStringLiteral("User"));
    a.savePassword = ini.boolValue(Section, QStringLiteral("SavePassword"), false);
    // A password typed for this session stays when the file keeps none.
    const QString stored = ini.value(Section, QStringLiteral("Password"));
    if (a.savePassword || !stored.isEmpty())
        a.password = stored;
    a.caFile = ini.value(Section, QStringLiteral("CaFile"));
}

void WriteSmtpAccount(IniFile& ini) {
    const SmtpAccount& a = smtpAccount();
    ini.setInt(Section, QStringLiteral("Security"), a.security);
    ini.setValue(Section, QStringLiteral("User"), a.user);
    ini.setBool(Section, QStringLiteral("SavePassword"), a.savePassword);
    if (a.savePassword)
        ini.setValue(Section, QStringLiteral("Password"), a.password);
    else
        ini.remove(Section, QStringLiteral("Password"));
    ini.setValue(Section, QStringLiteral("CaFile"), a.caFile);
}

} // namespace base
