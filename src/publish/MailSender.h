#pragma once

#include "publish/MailMessage.h"
#include "publish/MailServer.h"

namespace publish {

// What a send tells its window while it runs. idle() comes at least every 50 ms, also while the server
// is slow to answer, so that the window keeps painting.
class MailProgress {
  public:
    virtual ~MailProgress() = default;
    virtual void status(const QString& /*text*/) {}
    virtual void started(qint64 /*total*/) {} // the message text starts going out
    virtual void sent(qint64 /*bytes*/) {}    // bytes of the message text sent so far
    virtual void finished() {}                // the server took the message, or the transfer stopped
    virtual void idle() {}
};

// Sends the message over SMTP: connects, authenticates when the server has a user, sends, disconnects.
// Throws AppError with a French text (and the server's reply when it gave one) on any failure.
void SendComposedMail(const MailServer& server, const ComposedMail& mail, MailProgress* progress = nullptr);

// Composes the message, dated now, and sends it. Throws AppError.
void SendMail(const MailServer& server, const MailMessage& message, MailProgress* progress = nullptr);

} // namespace publish
