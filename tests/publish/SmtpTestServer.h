#pragma once

#include "support/TestSupport.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

// The aiosmtpd server of smtp_server.py on loopback, for as long as the object lives.
class SmtpTestServer {
  public:
    // Options of the script: "--tls", "starttls", "--auth", "user:password", "--refuse", address; and
    // "--other-name" for a certificate made out to autre.example rather than localhost.
    explicit SmtpTestServer(const QStringList& options = {});
    ~SmtpTestServer();

    int port() const { return m_port; }
    // The n-th message received (from 1), as the script decoded it; empty when none came.
    QJsonObject received(int n) const;
    int receivedCount() const;

    static QString certificate();
    static QString otherCertificate();

  private:
    QProcess m_process;
    testsupport::TempFolder m_folder;
    int m_port = 0;
};

namespace smtptest {

inline QString dataFile(const char* name) {
    return QStringLiteral(CONTRATS_SOURCE_DIR "/tests/publish/data/") + QLatin1String(name);
}

} // namespace smtptest

inline QString SmtpTestServer::certificate() {
    return smtptest::dataFile("localhost-cert.pem");
}

inline QString SmtpTestServer::otherCertificate() {
    return smtptest::dataFile("other-cert.pem");
}

inline SmtpTestServer::SmtpTestServer(const QStringList& options) {
    QStringList arguments{QStringLiteral(CONTRATS_SOURCE_DIR "/tests/publish/smtp_server.py"),
                          m_folder.path()};
    QStringList rest = options;
    const bool other = rest.removeAll(QStringLiteral("--other-name")) > 0;
    arguments << rest;
    if (rest.contains(QStringLiteral("--tls")))
        arguments << QStringLiteral("--cert")
                  << smtptest::dataFile(other ? "other-cert.pem" : "localhost-cert.pem")
                  << QStringLiteral("--key")
                  << smtptest::dataFile(other ? "other-key.pem" : "localhost-key.pem");
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's interpreter, which sees Debian's aiosmtpd whatever python3 comes first on the PATH.
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!m_process.waitForStarted(10000)) {
        ADD_FAILURE() << "the SMTP test server did not start";
        return;
    }
    while (m_process.waitForReadyRead(20000)) {
        if (!m_process.canReadLine())
            continue;
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        if (line.startsWith(QLatin1String("READY ")))
            m_port = line.mid(6).toInt();
        break;
    }
    if (m_port <= 0)
        ADD_FAILURE() << "the SMTP test server did not say its port";
}

inline SmtpTestServer::~SmtpTestServer() {
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

inline QJsonObject SmtpTestServer::received(int n) const {
    // The server writes the message before it answers the end of the data, so it is there once the
    // client returned.
    const QByteArray text = testsupport::readFile(m_folder.file(QStringLiteral("mail-%1.json").arg(n)));
    return QJsonDocument::fromJson(text).object();
}

inline int SmtpTestServer::receivedCount() const {
    return int(QDir(m_folder.path()).entryList({QStringLiteral("mail-*.json")}, QDir::Files).size());
}
