/*
 * Sends mail through publish::SendMail or SendComposedMail to a local SmtpTestServer and checks
 * what that server reports receiving. The server returns each message as a JSON object holding the
 * envelope, the decoded headers, the body, the attachments, the raw bytes and any MIME defects.
 * The first test sends one message full of awkward names, addresses, line breaks and non-ASCII
 * text, and checks that each part arrives intact or cleaned as expected. The other tests cover
 * priority headers, TLS with a login, the French failure texts and progress reporting. Each test
 * starts its own server, and received(1) reads the first message that server took.
 */
#include "SmtpTestServer.h"
#include "base/AppError.h"
#include "publish/MailSender.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

using publish::MailMessage;
using publish::MailSecurity;
using publish::MailServer;

namespace {

// Points at the test server on the loopback address; the other fields keep their defaults, so each
// test adds a login or trust as it needs.
MailServer serverAt(const SmtpTestServer& smtp, MailSecurity security = MailSecurity::None) {
    MailServer server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = smtp.port();
    server.security = security;
    return server;
}

// A minimal valid message, which the tests then change one field at a time.
MailMessage simpleMessage() {
    MailMessage message;
    message.senderName = QStringLiteral("Cabinet Durand");
    message.senderEmail = QStringLiteral("cabinet@exemple.fr");
    message.to = QStringLiteral("zoe@exemple.fr");
    message.subject = QStringLiteral("Bail");
    message.body = QStringLiteral("Bonjour");
    return message;
}

// Every value of the header, as the reader decoded it.
QStringList headerValues(const QJsonObject& mail, const QString& name) {
    // Headers arrive as [name, value] pairs and names are matched without regard to case. A
    // repeated header gives one entry per copy, so comparing with a one-item list also proves the
    // header appears only once.
    QStringList values;
    for (const QJsonValue& pair : mail.value("headers").toArray())
        if (pair.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            values << pair.toArray().at(1).toString();
    return values;
}

QStringList strings(const QJsonValue& array) {
    QStringList list;
    for (const QJsonValue& value : array.toArray())
        list << value.toString();
    return list;
}

// The failure's text, or "<sent>" when the message went out.
QString failureOf(const MailServer& server, const MailMessage& message) {
    // Only base::AppError is turned into text; any other exception still fails the test.
    try {
        publish::SendMail(server, message);
    } catch (const base::AppError& error) {
        return error.text();
    }
    return QStringLiteral("<sent>");
}

} // namespace

TEST(MailSending, TheServerReceivesTheMessageAsComposed) {
    SmtpTestServer smtp;
    testsupport::TempFolder temp;
    QByteArray binary;
    // Builds 150000 bytes from a formula. For i below 256 the step 131 is odd, so every byte value
    // appears, including those above 127.
    for (int i = 0; i < 150000; ++i)
        binary += char((i * 131 + i / 256) % 256);
    // The accented name checks that the attachment's file name is encoded and then decoded back
    // unchanged.
    const QString receipt = temp.file(QStringLiteral("Reçu n°1 été.pdf"));
    testsupport::writeFile(receipt, binary);
    // Line breaks in a file name must not reach the headers.
    const QString odd = temp.file(QStringLiteral("note\r\nBcc: pirate@exemple.fr.txt"));
    // The content holds a line with a lone dot, the same line that ends the SMTP data, so it must
    // come through as plain content.
    testsupport::writeFile(odd, "texte\r\n.\r\n");

    MailMessage message;
    message.senderName = QStringLiteral("Dupont@Siège");
    message.senderEmail = QStringLiteral("dupont@exemple.fr");
    // Two recipients separated by a semicolon; the first has a quoted display name that contains a
    // comma.
    message.to = QStringLiteral("\"Martin, Zoé\" <zoe@exemple.fr>; paul@exemple.fr");
    // The copies are a comma list that mixes a bare address and a named one.
    message.copies = QStringLiteral("secret@exemple.fr, Caché <autre@exemple.fr>");
    // The CRLF in the subject must not start a new header, and the length forces the subject to be
    // folded over several lines.
    message.subject = QStringLiteral("Contrat n°12 : échéance du bail\r\nBcc: pirate@exemple.fr — "
                                     "une ligne d'objet assez longue pour être coupée en plusieurs mots");
    // The body holds a line starting with a dot, trailing spaces and a run of 120 characters,
    // longer than a raw line may be, so it must come back unchanged after transfer encoding.
    const QString body = QStringLiteral("Bonjour Zoé,\n\n.une ligne qui commence par un point\n"
                                        "fin avec espaces   \n") +
                         QString(120, QLatin1Char('x')) + QStringLiteral("\nCordialement.");
    message.body = body;
    message.attachments = {receipt, odd};
    publish::SendMail(serverAt(smtp), message);

    ASSERT_EQ(smtp.receivedCount(), 1);
    const QJsonObject mail = smtp.received(1);
    EXPECT_EQ(mail.value("mail_from").toString(), "dupont@exemple.fr");
    // The copies are recipients, and no header names them.
    EXPECT_EQ(strings(mail.value("rcpt_tos")),
              QStringList({"zoe@exemple.fr", "paul@exemple.fr", "secret@exemple.fr", "autre@exemple.fr"}));
    for (const char* hidden : {"Cc", "Bcc"})
        EXPECT_TRUE(headerValues(mail, hidden).isEmpty()) << hidden;
    // Decodes the whole raw message and checks that the copied address appears nowhere in it.
    EXPECT_FALSE(QByteArray::fromBase64(mail.value("raw").toString().toLatin1()).contains("secret@"));

    // The '@' in the sender's display name comes out as '_'.
    EXPECT_EQ(headerValues(mail, "From"), QStringList{QStringLiteral("Dupont_Siège <dupont@exemple.fr>")});
    EXPECT_EQ(headerValues(mail, "Reply-To"), QStringList{"dupont@exemple.fr"});
    // The semicolon separator is rewritten as ", ", and the quoted name keeps its quotes.
    EXPECT_EQ(headerValues(mail, "To"), QStringList{QStringLiteral("\"Martin, Zoé\" <zoe@exemple.fr>, "
                                                                   "paul@exemple.fr")});
    // The CR and LF are dropped with nothing in their place, so "bail" and "Bcc:" run together and
    // no Bcc header appears. The folded subject decodes back to a single line.
    EXPECT_EQ(headerValues(mail, "Subject"),
              QStringList{QStringLiteral("Contrat n°12 : échéance du bailBcc: pirate@exemple.fr — une ligne "
                                         "d'objet assez longue pour être coupée en plusieurs mots")});
    // The Date header must have a weekday, a day, a three-letter month, a four-digit year, the
    // time and a numeric zone offset.
    EXPECT_TRUE(QRegularExpression("^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d{1,2} [A-Z][a-z]{2} \\d{4} "
                                   "\\d\\d:\\d\\d:\\d\\d [+-]\\d{4}$")
                    .match(headerValues(mail, "Date").value(0))
                    .hasMatch())
        << headerValues(mail, "Date").join('|').toStdString();
    // The Message-ID is lowercase hex digits and dashes, followed by the sender's domain.
    EXPECT_TRUE(QRegularExpression("^<[0-9a-f-]+@exemple\\.fr>$")
                    .match(headerValues(mail, "Message-ID").value(0))
                    .hasMatch());
    // Neither the priority header nor the receipt header is written unless the message asks for
    // it.
    EXPECT_TRUE(headerValues(mail, "X-Priority").isEmpty());
    EXPECT_TRUE(headerValues(mail, "Disposition-Notification-To").isEmpty());

    // The reader ends the decoded body with one extra newline.
    EXPECT_EQ(mail.value("body").toString(), body + "\n");
    const QJsonArray attachments = mail.value("attachments").toArray();
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments[0]["filename"].toString(), QStringLiteral("Reçu n°1 été.pdf"));
    EXPECT_EQ(attachments[0]["content_type"].toString(), "application/pdf");
    EXPECT_EQ(QByteArray::fromBase64(attachments[0]["data"].toString().toLatin1()), binary);
    // The CRLF is removed from the file name with no replacement.
    EXPECT_EQ(attachments[1]["filename"].toString(), "noteBcc: pirate@exemple.fr.txt");
    EXPECT_EQ(QByteArray::fromBase64(attachments[1]["data"].toString().toLatin1()), "texte\r\n.\r\n");
    // defects lists the MIME faults the reader found; the list is printed as JSON when it is not
    // empty.
    EXPECT_TRUE(mail.value("defects").toArray().isEmpty())
        << QJsonDocument(mail.value("defects").toArray()).toJson().toStdString();

    // Seven-bit lines within the limit of the standard.
    const QByteArray raw = QByteArray::fromBase64(mail.value("raw").toString().toLatin1());
    // The split is on LF, so each line still holds its CR, and the 78-byte limit counts it.
    for (const QByteArray& line : raw.split('\n')) {
        EXPECT_LE(line.size(), 78) << line.toStdString();
        // Where char is signed, a byte above 127 reads as negative, so any eight-bit byte fails
        // here.
        for (const char c : line)
            ASSERT_GE(c, 0) << line.toStdString();
    }
}

// Asking for high priority sets both X-Priority and Importance, and the read receipt goes to the
// sender address in angle brackets. With the sender name cleared, From is the bare address with no
// brackets.
TEST(MailSending, PriorityAndReadReceiptAreAsked) {
    SmtpTestServer smtp;
    MailMessage message = simpleMessage();
    message.highPriority = true;
    message.readReceipt = true;
    message.senderName.clear();
    publish::SendMail(serverAt(smtp), message);
    const QJsonObject mail = smtp.received(1);
    EXPECT_EQ(headerValues(mail, "X-Priority"), QStringList{"1 (Highest)"});
    EXPECT_EQ(headerValues(mail, "Importance"), QStringList{"high"});
    EXPECT_EQ(headerValues(mail, "Disposition-Notification-To"), QStringList{"<cabinet@exemple.fr>"});
    EXPECT_EQ(headerValues(mail, "From"), QStringList{"cabinet@exemple.fr"});
}

TEST(MailSending, EncryptedAndAuthenticatedSessions) {
    struct Case {
        const char* tls;
        MailSecurity security;
    };
    // Runs once with STARTTLS over a plain connection and once with TLS from the first byte.
    for (const Case& c : {Case{"starttls", MailSecurity::StartTls}, Case{"implicit", MailSecurity::Tls}}) {
        SCOPED_TRACE(c.tls);
        // The server demands a login whose user and password hold non-ASCII characters and a
        // space.
        SmtpTestServer smtp({"--tls", c.tls, "--auth", QStringLiteral("zoé:sécret 1")});
        MailServer server = serverAt(smtp, c.security);
        // Uses a host name rather than the numeric address, so the certificate has a name to be
        // checked against.
        server.host = QStringLiteral("localhost");
        server.user = QStringLiteral("zoé");
        server.password = QStringLiteral("sécret 1");
        server.caFile = SmtpTestServer::certificate();
        publish::SendMail(server, simpleMessage());
        const QJsonObject mail = smtp.received(1);
        EXPECT_TRUE(mail.value("tls").toBool());
        EXPECT_TRUE(mail.value("authenticated").toBool());
        EXPECT_EQ(mail.value("body").toString(), "Bonjour\n");
    }
}

// Sets up four servers and eleven ways to fail. It then checks that each failure text holds its
// French phrase and that no server took a message.
TEST(MailSending, FailuresAreToldInFrenchAndNothingIsSent) {
    SmtpTestServer plain({"--refuse", "inconnu@exemple.fr"});
    SmtpTestServer secure({"--tls", "implicit", "--auth", "zoe:juste"});
    SmtpTestServer misnamed({"--tls", "implicit", "--other-name"});
    SmtpTestServer starttls({"--tls", "starttls"});
    testsupport::TempFolder temp;

    // No caFile is given, so the server's certificate is not trusted.
    MailServer untrusted = serverAt(secure, MailSecurity::Tls);
    untrusted.host = QStringLiteral("localhost");
    // Copies untrusted, then adds trust and a wrong password, so the login is the only step that
    // fails.
    MailServer wrongPassword = untrusted;
    wrongPassword.caFile = SmtpTestServer::certificate();
    wrongPassword.user = QStringLiteral("zoe");
    wrongPassword.password = QStringLiteral("faux");
    MailServer otherName = serverAt(misnamed, MailSecurity::Tls); // trusted, but made out to another name
    otherName.host = QStringLiteral("localhost");
    otherName.caFile = SmtpTestServer::otherCertificate();
    MailServer closed = serverAt(plain);
    {
        SmtpTestServer gone;
        closed.port = gone.port();
    }
    // Demands STARTTLS from a server that does not offer it.
    MailServer unencrypted = serverAt(plain, MailSecurity::StartTls);
    // Sends in plain to a server that requires STARTTLS, and that server answers with a 530 reply.
    MailServer plainToStartTls = serverAt(starttls);

    MailMessage refused = simpleMessage();
    // One recipient is accepted and one is refused by the plain server; the whole send fails with
    // the server's reply.
    refused.to = QStringLiteral("zoe@exemple.fr, inconnu@exemple.fr");
    MailMessage noRecipient = simpleMessage();
    noRecipient.to.clear();
    MailMessage injected = simpleMessage();
    // A CRLF inside an address makes it invalid.
    injected.to = QStringLiteral("Zoé <zoe@exemple.fr\r\nRCPT TO:pirate@exemple.fr>");
    MailMessage missingFile = simpleMessage();
    missingFile.attachments = {temp.file("absent.pdf")};
    MailMessage badSender = simpleMessage();
    badSender.senderEmail = QStringLiteral("cabinet");

    struct Case {
        const char* what;
        MailServer server;
        MailMessage message;
        QString expected;
    };
    const Case cases[] = {
        {"certificate not trusted", untrusted, simpleMessage(), "certificat du serveur SMTP"},
        {"certificate for another name", otherName, simpleMessage(), "certificat du serveur SMTP"},
        {"wrong password", wrongPassword, simpleMessage(), "refusé l'identifiant ou le mot de passe"},
        {"refused recipient", serverAt(plain), refused, "550 5.1.1 Destinataire inconnu ici"},
        {"nobody listening", closed, simpleMessage(), "Impossible de joindre le serveur SMTP"},
        {"no STARTTLS offered", unencrypted, simpleMessage(), "ne propose pas de connexion chiffrée"},
        {"server wants STARTTLS", plainToStartTls, simpleMessage(), "Réponse du serveur : 530"},
        {"no recipient", serverAt(plain), noRecipient, "aucun destinataire"},
        {"line break in an address", serverAt(plain), injected, "n'est pas une adresse email valide"},
        {"attachment gone", serverAt(plain), missingFile, "Impossible de joindre le fichier"},
        {"sender is no address", serverAt(plain), badSender, "L'adresse de l'expéditeur"},
    };
    // Each failure text only has to contain the expected phrase, so the rest of the text may vary.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString failure = failureOf(c.server, c.message);
        EXPECT_TRUE(failure.contains(c.expected)) << failure.toStdString();
    }
    // Several cases use the plain server; a count of zero shows that none of them got as far as
    // delivery.
    EXPECT_EQ(plain.receivedCount(), 0);
    EXPECT_EQ(secure.receivedCount(), 0);
    EXPECT_EQ(misnamed.receivedCount(), 0);
    EXPECT_EQ(starttls.receivedCount(), 0);
}

TEST(MailSending, ProgressFollowsTheBytesSent) {
    // Records started and finished as events and keeps the last byte count. It flags any count
    // that goes down and counts the idle calls.
    struct Recorder : publish::MailProgress {
        void started(qint64 total) override { events << QStringLiteral("start %1").arg(total); }
        void sent(qint64 bytes) override {
            if (bytes < last)
                backwards = true;
            last = bytes;
        }
        void finished() override { events << QStringLiteral("end"); }
        void idle() override { ++idles; }
        QStringList events;
        qint64 last = 0;
        bool backwards = false;
        int idles = 0;
    };
    SmtpTestServer smtp;
    testsupport::TempFolder temp;
    // A 3,000,000-byte attachment makes the message large enough that the test can expect idle
    // calls during the send.
    testsupport::writeFile(temp.file("gros.bin"), QByteArray(3000000, 'z'));
    MailMessage message = simpleMessage();
    message.attachments = {temp.file("gros.bin")};
    // Composing first gives the exact text to be sent, and its size is the total that progress
    // must report.
    const publish::ComposedMail composed = publish::ComposeMail(message, QDateTime::currentDateTime());

    Recorder progress;
    publish::SendComposedMail(serverAt(smtp), composed, &progress);
    // started comes once with the full size and finished comes once after it, with no other
    // events.
    EXPECT_EQ(progress.events, QStringList({QStringLiteral("start %1").arg(composed.text.size()), "end"}));
    EXPECT_EQ(progress.last, composed.text.size());
    EXPECT_FALSE(progress.backwards);
    EXPECT_GT(progress.idles, 0);
    EXPECT_EQ(QByteArray::fromBase64(smtp.received(1)["attachments"][0]["data"].toString().toLatin1()).size(),
              3000000);
}
