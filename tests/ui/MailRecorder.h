#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Receives the addresses that the desktop would hand to the user's mail program.
class MailRecorder : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void open(const QUrl& url) { urls << url; }
};
