#pragma once

#include <QDialog>
#include <QImage>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;

namespace models {
class MailAttachmentsModel;
}

namespace ui {

// The mail window: recipients, subject, options, the attachments and the message, sent over SMTP with the
// settings of the properties dialog when OK is pressed. It closes only once the message is sent; after a
// failure everything typed is still there.
class TSendEmail : public QDialog {
    Q_OBJECT
  public:
    explicit TSendEmail(QWidget* parent = nullptr);

    // An attachment entry (see MakeAttachmentEntry) and the icon shown beside it.
    void addAttachment(const QString& entry, const QImage& icon);
    const QStringList& attachmentEntries() const { return m_entries; }

    // Sends the message; the dialog closes accepted when the server took it.
    void accept() override;

    QLabel* Title = nullptr;
    QLineEdit* Ed_To = nullptr;
    QLineEdit* Ed_CC = nullptr;
    QLineEdit* Ed_Subject = nullptr;
    QCheckBox* Check_Priority = nullptr;
    QCheckBox* Check_Confirm = nullptr;
    QListView* Grid_AttachmentsList = nullptr;
    QPlainTextEdit* Memo_Body = nullptr;
    QLabel* Lab_Password = nullptr;
    QLineEdit* Ed_Password = nullptr; // shown when the server has a user and no password is kept
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void refreshOk();
    void send();

    models::MailAttachmentsModel* m_model = nullptr;
    QStringList m_entries;
    bool m_sending = false;
};

// Opens the mail window with one attachment; true when the message was sent.
bool SendByMail(QWidget* parent, const QString& entry, const QImage& icon);

} // namespace ui
