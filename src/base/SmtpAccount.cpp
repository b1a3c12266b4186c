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
    // Only what the user set is written: a file of someone who never needed these stays as it was.
    const SmtpAccount& a = smtpAccount();
    const auto put = [&ini](const char* key, const QString& value) {
        if (value.isEmpty())
            ini.remove(Section, QLatin1String(key));
        else
            ini.setValue(Section, QLatin1String(key), value);
    };
    put("Security", a.security == 0 ? QString() : QString::number(a.security));
    put("User", a.user);
    put("SavePassword", a.savePassword ? QStringLiteral("1") : QString());
    put("Password", a.savePassword ? a.password : QString());
    put("CaFile", a.caFile);
}

} // namespace base
