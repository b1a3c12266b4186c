/*
 * Sends a composed message through libcurl's SMTP support. SendComposedMail sets up one easy
 * handle with the server, envelope, security and callbacks. It then drives the handle through a
 * multi handle in a polling loop, so the progress object can run its idle step between rounds.
 * Three callbacks share one Transfer record: readText feeds the text, transferInfo reports upload
 * progress, and serverTalk keeps the last refusing reply. Any curl failure becomes a French
 * message naming the server and is thrown as AppError.
 */
#include "publish/MailSender.h"

#include "base/AppError.h"
#include "base/Clock.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace publish {

namespace {

// The longest wait of one poll round, which bounds how long idle() can go uncalled.
constexpr int PollMilliseconds = 50;
constexpr long ConnectTimeoutSeconds = 30;
// Used both as the wait for each server reply and as the low-speed window.
constexpr long StalledSeconds = 60;

void initialiseCurl() {
    static std::once_flag once;
    // curl_global_init must run before any handle is made. call_once makes every later send skip
    // it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State shared by the three callbacks of one send. It lives on SendComposedMail's stack, so it
// outlives the transfer.
struct Transfer {
    const QByteArray* text = nullptr;
    qint64 offset = 0;
    MailProgress* progress = nullptr;
    bool started = false;
    // Starts at -1 so the first positive count always differs and is reported.
    qint64 reported = -1;
    QString lastServerError; // the last reply of the server that refused something
};

// Copies at most size*count bytes from the current offset. Returning 0 once the text is used up
// tells curl the upload is complete.
size_t readText(char* buffer, size_t size, size_t count, void* data) {
    auto* transfer = static_cast<Transfer*>(data);
    const qint64 left = transfer->text->size() - transfer->offset;
    const qint64 chunk = std::min<qint64>(left, qint64(size * count));
    memcpy(buffer, transfer->text->constData() + transfer->offset, size_t(chunk));
    transfer->offset += chunk;
    return size_t(chunk);
}

// Only the upload count is used. The first positive count calls started() with the full text size.
// Later calls report only counts that changed, since curl repeats the same value while waiting.
int transferInfo(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t sentNow) {
    auto* transfer = static_cast<Transfer*>(data);
    if (transfer->progress && sentNow > 0) {
        if (!transfer->started) {
            transfer->started = true;
            transfer->progress->started(transfer->text->size());
        }
        if (sentNow != transfer->reported) {
            transfer->reported = sentNow;
            transfer->progress->sent(sentNow);
        }
    }
    // A non-zero return would abort the transfer, so this always lets it continue.
    return 0;
}

// Keeps the server's replies that refuse something, so that the user reads the server's own words.
int serverTalk(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    // With verbose output on, server replies arrive as CURLINFO_HEADER_IN. A line starting with 4
    // or 5 (an SMTP error class) replaces the previous one, so the last refusal is kept.
    if (type != CURLINFO_HEADER_IN)
        return 0;
    const QString line = QString::fromUtf8(data, qsizetype(size)).trimmed();
    if (line.size() >= 3 && (line.at(0) == QLatin1Char('4') || line.at(0) == QLatin1Char('5')))
        static_cast<Transfer*>(user)->lastServerError = line;
    return 0;
}

// Picks a sentence by curl code, then appends the server's own refusal if one was seen, otherwise
// curl's error text in parentheses. "\r" starts a new line in the message.
QString failureText(CURLcode code, const MailServer& server, const char* detail, const Transfer& transfer) {
    const QString where = QStringLiteral("« %1 » (port %2)").arg(server.host).arg(server.port);
    QString text;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        text = QStringLiteral("Le serveur SMTP %1 est introuvable : vérifiez son nom dans les propriétés.")
                   .arg(where);
        break;
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        text = QStringLiteral("Impossible de joindre le serveur SMTP %1.").arg(where);
        break;
    case CURLE_LOGIN_DENIED:
        text = QStringLiteral("Le serveur SMTP %1 a refusé l'identifiant ou le mot de passe.").arg(where);
        break;
    case CURLE_USE_SSL_FAILED:
        text =
            QStringLiteral("Le serveur SMTP %1 ne propose pas de connexion chiffrée (STARTTLS).").arg(where);
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        text = QStringLiteral("Le certificat du serveur SMTP %1 n'a pas pu être vérifié : la connexion "
                              "n'est pas sûre et le message n'a pas été envoyé.")
                   .arg(where);
        break;
    case CURLE_SSL_CONNECT_ERROR:
        text = QStringLiteral("La connexion chiffrée avec le serveur SMTP %1 a échoué.").arg(where);
        break;
    default:
        text = QStringLiteral("L'envoi du message par le serveur SMTP %1 a échoué.").arg(where);
    }
    if (!transfer.lastServerError.isEmpty())
        text += QStringLiteral("\rRéponse du serveur : ") + transfer.lastServerError;
    else if (detail && *detail)
        text += QStringLiteral("\r(") + QString::fromUtf8(detail).trimmed() + QLatin1Char(')');
    return text;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

QByteArray serverUrl(const MailServer& server) {
    QString host = server.host;
    // An IPv6 literal holds colons that would clash with the port separator, so it is bracketed
    // unless already bracketed. For example, "::1" becomes "[::1]".
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    // Only Tls connects encrypted from the start (smtps). Other settings start with smtp, and any
    // encryption is asked for through CURLOPT_USE_SSL below.
    const QString scheme =
        server.security == MailSecurity::Tls ? QStringLiteral("smtps") : QStringLiteral("smtp");
    return QStringLiteral("%1://%2:%3").arg(scheme, host).arg(server.port).toUtf8();
}

} // namespace

void SendComposedMail(const MailServer& server, const ComposedMail& mail, MailProgress* progress) {
    if (server.host.isEmpty())
        throw base::AppError(QStringLiteral("Aucun serveur SMTP n'est indiqué dans les propriétés."));
    initialiseCurl();
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi)
        throw base::AppError(
            QStringLiteral("L'envoi du message n'a pas pu commencer (mémoire insuffisante)."));

    Transfer transfer;
    transfer.text = &mail.text;
    transfer.progress = progress;
    // Zeroed so that an untouched buffer reads as no detail in failureText.
    char detail[CURL_ERROR_SIZE] = {};
    CURL* e = easy.get();

    const QByteArray url = serverUrl(server);
    const QByteArray from = '<' + mail.from.toUtf8() + '>';
    curl_slist* list = nullptr;
    for (const QString& recipient : mail.recipients)
        list = curl_slist_append(list, ('<' + recipient.toUtf8() + '>').constData());
    // curl keeps using this list rather than a copy, so it must live until the transfer ends; the
    // unique_ptr frees it when the function returns.
    const std::unique_ptr<curl_slist, ListDeleter> recipients(list);
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray caFile = server.caFile.toUtf8();

    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, StalledSeconds);
    // Together with LOW_SPEED_TIME, this aborts a transfer that moves less than 1 byte per second
    // for 60 seconds.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, StalledSeconds);
    if (server.security != MailSecurity::None) {
        // Nothing goes out in clear once encryption is asked for; the certificate is always verified.
        curl_easy_setopt(e, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // An empty path leaves curl's default certificate store in place.
        if (!caFile.isEmpty())
            curl_easy_setopt(e, CURLOPT_CAINFO, caFile.constData());
    }
    // Without a user name no login is attempted, and the password is not passed on.
    if (!user.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    // The exact length matches what readText delivers before it returns 0.
    curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(mail.text.size()));
    curl_easy_setopt(e, CURLOPT_READFUNCTION, readText);
    curl_easy_setopt(e, CURLOPT_READDATA, &transfer);
    // Progress callbacks are off by default, and transferInfo needs them.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, transferInfo);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, serverTalk);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, &transfer);
    // Verbose mode is what makes curl call the debug callback, so serverTalk sees the replies.
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);

    if (progress)
        progress->status(QStringLiteral("Connexion au serveur %1 ...").arg(server.host));
    curl_multi_add_handle(multi.get(), e);
    int running = 1;
    // Each round performs whatever is ready, waits up to 50 ms for activity, then lets the caller
    // run its idle step.
    while (running) {
        // A multi error leaves the loop early. The result then keeps its default unless a done
        // message was already queued.
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
            break;
        if (running)
            curl_multi_poll(multi.get(), nullptr, 0, PollMilliseconds, nullptr);
        if (progress)
            progress->idle();
    }
    // The default used when no done message names this handle.
    CURLcode result = CURLE_SEND_ERROR;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == e)
            result = message->data.result;
    curl_multi_remove_handle(multi.get(), e);
    // finished() pairs with started() and is called only when progress was announced.
    if (progress && transfer.started)
        progress->finished();
    // The handle has already left the multi handle. The unique_ptrs then clean up both handles and
    // the recipient list as the exception unwinds.
    if (result != CURLE_OK)
        throw base::AppError(failureText(result, server, detail, transfer));
}

void SendMail(const MailServer& server, const MailMessage& message, MailProgress* progress) {
    // The date is taken at send time. Composing errors throw before any connection is opened.
    SendComposedMail(server, ComposeMail(message, base::clock::now()), progress);
}

} // namespace publish
