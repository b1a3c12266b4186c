#pragma once

#include "publish/MailAddress.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace publish {

// A message as the user wrote it. The recipients are the typed lists; the copies go out as blind copies.
struct MailMessage {
    QString senderName;
    QString senderEmail; // also the reply-to address and the one read receipts go to
    QString to;
    QString copies;
    QString subject;
    QString body; // lines separated by "\n", "\r\n" or "\r"
    bool highPriority = false;
    bool readReceipt = false;
    QStringList attachments; // paths of the files to attach, in order
};

// What goes to the server: the envelope and the message text.
struct ComposedMail {
    QString from;
    QStringList recipients; // the addresses of "to", then those of the copies
    QByteArray text;        // lines ended by CR LF
};

// The sender's display name: every "@" becomes "_", so that the name is never read as an address.
QString SenderDisplayName(const QString& name);

// Composes the MIME message: a plain-text part and one part per attached file (base64). The copies are
// recipients only; no header names them. Throws AppError for a missing or unreadable attachment, an
// invalid address, or a message without any recipient.
ComposedMail ComposeMail(const MailMessage& message, const QDateTime& date);

// The Date header's text: "Sat, 12 Dec 2026 23:05:00 +0100", in English whatever the locale.
QByteArray MailDate(const QDateTime& date);

} // namespace publish
