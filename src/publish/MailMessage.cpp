/*
 * Turns a MailMessage into the envelope and the MIME text handed to the SMTP sender. ComposeMail
 * checks the sender and parses both recipient lists. It then writes the headers, a
 * quoted-printable text part and one base64 part per attachment, each part opened by a random
 * boundary. Header values go through the MailEncoding helpers. Attachments are read from disk
 * while the text is built, so an unreadable file stops composition with AppError.
 */
#include "publish/MailMessage.h"

#include "base/AppError.h"
#include "publish/MailEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>

namespace publish {

namespace {

QByteArray header(const char* name, const QByteArray& value) {
    return QByteArray(name) + ": " + value + "\r\n";
}

QByteArray messageId(const QString& senderEmail) {
    // The domain is the text after the "@". It is used only when the sender is a valid address;
    // otherwise a ".invalid" host keeps the id well formed.
    const QString domain = senderEmail.section(QLatin1Char('@'), 1);
    const QByteArray host = IsMailAddress(senderEmail) ? domain.toLatin1() : QByteArray("contrats.invalid");
    return '<' + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + host + '>';
}

QByteArray attachmentPart(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw base::AppError(
            QStringLiteral("Impossible de joindre le fichier « %1 » : %2")
                .arg(QDir::toNativeSeparators(path),
                     QFileInfo::exists(path) ? file.errorString() : QStringLiteral("il n'existe pas.")));
    const QString name = QFileInfo(path).fileName();
    // The type is guessed from the extension alone. An unknown or default type is sent as
    // application/octet-stream.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const QByteArray mimeName =
        type.isValid() && !type.isDefault() ? type.name().toLatin1() : QByteArray("application/octet-stream");
    // Headers, a blank line, then the whole file as base64 lines; the file is read into memory in
    // one go.
    return header("Content-Type", mimeName + TypeNameParameter(name)) +
           header("Content-Transfer-Encoding", "base64") +
           header("Content-Disposition", "attachment" + DispositionFileNameParameter(name)) + "\r\n" +
           Base64Lines(file.readAll());
}

QString crlfLines(const QString& text) {
    QString lines = text;
    // CR LF and lone CR first become LF, then every LF becomes CR LF. So "a\rb\r\nc" gives
    // "a\r\nb\r\nc" with no doubled breaks.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines.replace(QLatin1String("\n"), QLatin1String("\r\n"));
}

} // namespace

QString SenderDisplayName(const QString& name) {
    QString display = name;
    return display.replace(QLatin1Char('@'), QLatin1Char('_'));
}

QByteArray MailDate(const QDateTime& date) {
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The offset is in minutes. For example, +3600 s gives 60, written "+0100", and -19800 s gives
    // -330, written "-0530".
    const int offset = date.offsetFromUtc() / 60;
    const int absolute = offset < 0 ? -offset : offset;
    // Day and month names come from fixed tables, not the locale. dayOfWeek runs from 1 (Monday)
    // to 7, hence the -1.
    return QStringLiteral("%1, %2 %3 %4 %5 %6%7%8")
        .arg(QLatin1String(days[date.date().dayOfWeek() - 1]))
        .arg(date.date().day())
        .arg(QLatin1String(months[date.date().month() - 1]))
        .arg(date.date().year())
        .arg(date.time().toString(QStringLiteral("HH:mm:ss")))
        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(absolute / 60, 2, 10, QLatin1Char('0'))
        .arg(absolute % 60, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

ComposedMail ComposeMail(const MailMessage& message, const QDateTime& date) {
    const QString sender = HeaderSafe(message.senderEmail).trimmed();
    if (!IsMailAddress(sender))
        throw base::AppError(
            QStringLiteral("L'adresse de l'expéditeur « %1 » n'est pas une adresse email valide : "
                           "corrigez-la dans les propriétés (page Serveur SMTP).")
                .arg(sender));
    const QList<MailAddress> to = ParseAddressList(message.to);
    const QList<MailAddress> copies = ParseAddressList(message.copies);
    // Copies alone are enough; the message is then sent to blind copies only.
    if (to.isEmpty() && copies.isEmpty())
        throw base::AppError(QStringLiteral("Le message n'a aucun destinataire : indiquez au moins une "
                                            "adresse dans « Destinataire »."));

    ComposedMail mail;
    mail.from = sender;
    // The envelope lists every recipient, copies included. This is how blind copies are delivered
    // while no header names them.
    for (const MailAddress& address : to + copies)
        mail.recipients << address.address;

    const MailAddress from{SenderDisplayName(message.senderName), sender};
    QByteArray toHeader;
    for (const MailAddress& address : to)
        toHeader += (toHeader.isEmpty() ? "" : ",\r\n ") + FormatAddress(address);
    // The "=_" start cannot appear in base64 lines, nor in quoted-printable, where "=" is always
    // followed by hex digits or a line break.
    const QByteArray boundary = "=_contrats_" + QUuid::createUuid().toByteArray(QUuid::Id128);

    QByteArray& text = mail.text;
    text += header("Date", MailDate(date));
    text += header("From", FormatAddress(from));
    text += header("Reply-To", '<' + sender.toLatin1() + '>');
    // Blind copies only: a message for copies alone still says who it is written to.
    text += header("To", toHeader.isEmpty() ? QByteArray("undisclosed-recipients:;") : toHeader);
    // 9 is the length of "Subject: ", so the first encoded word still fits in a 76-character line.
    text += header("Subject", EncodeHeaderText(message.subject, 9));
    text += header("Message-ID", messageId(sender));
    if (message.highPriority) {
        text += header("X-Priority", "1 (Highest)");
        text += header("Importance", "high");
    }
    if (message.readReceipt)
        text += header("Disposition-Notification-To", '<' + sender.toLatin1() + '>');
    text += header("MIME-Version", "1.0");
    text += header("Content-Type", "multipart/mixed;\r\n boundary=\"" + boundary + '"');
    text += "\r\nThis is a multi-part message in MIME format.\r\n";

    text += "\r\n--" + boundary + "\r\n";
    text += header("Content-Type", "text/plain; charset=UTF-8");
    text += header("Content-Transfer-Encoding", "quoted-printable");
    // The trailing CR LF puts the next boundary on a line of its own.
    text += "\r\n" + QuotedPrintable(crlfLines(message.body).toUtf8()) + "\r\n";
    for (const QString& path : message.attachments)
        text += "\r\n--" + boundary + "\r\n" + attachmentPart(path);
    // The boundary followed by "--" closes the multipart body.
    text += "\r\n--" + boundary + "--\r\n";
    return mail;
}

} // namespace publish
