/*
 * Parses the mail command line into a message, checks that a recipient and a subject were given,
 * then starts a session, checks the SMTP settings and sends the message with the sender taken from
 * the settings. The two flag options take no value, and every other option consumes the next
 * argument. A repeated --to or --cc adds to its list. Argument errors return 2 before any session
 * is started.
 */
#include "cli/MailCommand.h"

#include "base/AppError.h"
#include "base/Settings.h"
#include "base/SmtpAccount.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "publish/MailSender.h"

namespace cli {

namespace {

const char* const MailUsage =
    "Usage : contrats-cli mail --to ADRESSE [--cc ADRESSE] --subject OBJET [--body TEXTE]\n"
    "                          [--attach FICHIER]... [--priority] [--receipt]";

// Prints the usage and returns exit status 2, so every caller can write return usage().
int usage() {
    printError(QString::fromUtf8(MailUsage));
    return 2;
}

// Several lists given with the same option are one list.
void addTo(QString& list, const QString& more) {
    // Joins the values with a comma and a space: adding "A" and then "B" gives "A, B". The first
    // value is taken as it is.
    list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + more;
}

} // namespace

int mailCommand(const QString& dataDir, const QStringList& args) {
    publish::MailMessage message;
    bool subjectGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        if (option == QLatin1String("--priority")) {
            message.highPriority = true;
            continue;
        }
        if (option == QLatin1String("--receipt")) {
            message.readReceipt = true;
            continue;
        }
        // An option in last place has no value, so this check also catches an unknown trailing
        // word before it is compared.
        if (i + 1 >= args.size())
            return usage();
        const QString& value = args[++i];
        if (option == QLatin1String("--to"))
            addTo(message.to, value);
        else if (option == QLatin1String("--cc"))
            addTo(message.copies, value);
        else if (option == QLatin1String("--subject")) {
            message.subject = value;
            subjectGiven = true;
        } else if (option == QLatin1String("--body"))
            message.body = value;
        else if (option == QLatin1String("--attach"))
            message.attachments << value;
        else
            return usage();
    }
    // A --to made only of spaces counts as missing. An empty --subject still counts as given,
    // because subjectGiven only records that the option appeared.
    if (message.to.trimmed().isEmpty() || !subjectGiven)
        return usage();

    CliSession session(dataDir);
    if (!session.start())
        return 1;
    const base::Settings& settings = base::settings();
    if (!publish::MailSettingsComplete(settings))
        throw base::AppError(QStringLiteral("Les paramètres d'envoi des emails sont incomplets : le nom, "
                                            "l'adresse de l'expéditeur et le serveur SMTP (section [SMTP] "
                                            "du fichier %1) doivent être remplis.")
                                 .arg(base::SettingsFilePath()));
    publish::MailServer server = publish::MailServerFromSettings(settings, base::smtpAccount());
    // A password the settings do not keep comes from the environment, never from the command line.
    if (!server.user.isEmpty() && server.password.isEmpty())
        server.password = qEnvironmentVariable("CONTRATS_SMTP_PASSWORD");
    // The sender fields are set only here, from the settings, so no command-line option can change
    // them.
    message.senderName = settings.smtpName;
    message.senderEmail = settings.smtpEmail;
    publish::SendMail(server, message);
    printLine(QStringLiteral("Le message a bien été expédié."));
    return 0;
}

} // namespace cli
