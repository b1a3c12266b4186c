/*
 * Composes an email with attachments and sends it over SMTP from a modal dialog. addAttachment
 * keeps each entry string and shows its fields in the list. On OK, accept runs send inside
 * RunCommand: send builds a MailMessage from the fields and settings, disables the window while
 * SendMail runs, and reports progress through SendProgress into a TWaitBox. The dialog closes only
 * when send returns normally, so after a failure it stays open with the text still typed. OK is
 * enabled only while no send is running and either the recipient or the subject holds text.
 */
#include "ui/TSendEmail.h"

#include "base/Settings.h"
#include "base/SmtpAccount.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "models/MailAttachmentsModel.h"
#include "publish/MailAttachmentEntry.h"
#include "publish/MailSender.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/MailAttachmentDelegate.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/TWaitBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <memory>

namespace ui {

namespace {

// The progress box of a send: shown when the transfer starts, its gauge following the bytes sent against
// the expected size; every report lets the windows paint.
class SendProgress : public publish::MailProgress {
  public:
    SendProgress(TWaitBox& box, qint64 estimate) : m_box(box), m_estimate(estimate) {}

    // With an estimate of zero or less, no box is shown, and sent then only lets events through.
    void started(qint64) override {
        if (m_estimate <= 0)
            return;
        m_box.start(QStringLiteral("Envoyer un email"), text(), maximum());
        // The first step is 1, so the bar shows some progress at once.
        m_box.step(text(), 1);
    }
    void sent(qint64 bytes) override {
        if (m_box.isVisible())
            m_box.step(text(), int(std::min<qint64>(bytes, maximum())));
        // Each report lets the application repaint while the send blocks this thread.
        QApplication::processEvents();
    }
    void finished() override { m_box.hide(); }
    void status(const QString&) override { QApplication::processEvents(); }
    void idle() override { QApplication::processEvents(); }

  private:
    static QString text() {
        return base::GetText(QStringLiteral("-"), QStringLiteral("-"),
                             QStringLiteral("Envoie du message ..."));
    }
    // The estimate plus one, capped at INT_MAX, so that an estimate of 5,000,000,000 still fits
    // the int gauge.
    int maximum() const { return int(std::min<qint64>(m_estimate + 1, INT_MAX)); }
    TWaitBox& m_box;
    qint64 m_estimate;
};

} // namespace

TSendEmail::TSendEmail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SendEmail"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Envoyer un email"), Title);
    const auto line = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    Ed_To = line("Ed_To");
    Ed_CC = line("Ed_CC");
    Ed_Subject = line("Ed_Subject");
    Check_Priority = new QCheckBox(QStringLiteral("Priotité haute"), this);
    Check_Priority->setObjectName(QStringLiteral("Check_Priority"));
    Check_Confirm = new QCheckBox(QStringLiteral("Confirmation de lecture"), this);
    Check_Confirm->setObjectName(QStringLiteral("Check_Confirm"));

    m_model = new models::MailAttachmentsModel(this);
    Grid_AttachmentsList = new QListView(this);
    Grid_AttachmentsList->setObjectName(QStringLiteral("Grid_AttachmentsList"));
    Grid_AttachmentsList->setModel(m_model);
    // The delegate is parented to the list, so it is deleted with it.
    Grid_AttachmentsList->setItemDelegate(new MailAttachmentDelegate(Grid_AttachmentsList));
    Grid_AttachmentsList->setFocusPolicy(Qt::NoFocus);
    Grid_AttachmentsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tall enough for two attachment rows plus 4 pixels.
    Grid_AttachmentsList->setFixedHeight(MailAttachmentDelegate::RowHeight * 2 + 4);

    Memo_Body = new QPlainTextEdit(this);
    Memo_Body->setObjectName(QStringLiteral("Memo_Body"));
    Memo_Body->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // A server that asks for a password the settings do not keep: it is typed here, for this session.
    Lab_Password = new QLabel(QStringLiteral("Mot de passe SMTP"), this);
    Ed_Password = line("Ed_Password");
    Ed_Password->setEchoMode(QLineEdit::Password);
    const base::SmtpAccount& account = base::smtpAccount();
    // The password field appears only when the account names a user but keeps no password.
    const bool askPassword = !account.user.isEmpty() && account.password.isEmpty();
    Lab_Password->setVisible(askPassword);
    Ed_Password->setVisible(askPassword);

    auto* grid = new QGridLayout;
    const auto row = [this, grid](int at, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        // The buddy lets the label's shortcut move focus to its field.
        label->setBuddy(field);
        grid->addWidget(label, at, 0);
        grid->addWidget(field, at, 1);
    };
    row(0, QStringLiteral("Destinataire"), Ed_To);
    row(1, QStringLiteral("Copie"), Ed_CC);
    row(2, QStringLiteral("Sujet"), Ed_Subject);
    auto* options = new QHBoxLayout;
    options->addWidget(Check_Priority);
    options->addWidget(Check_Confirm);
    options->addStretch(1);
    grid->addLayout(options, 3, 1);
    row(4, QStringLiteral("Pièce(s) jointe(s)"), Grid_AttachmentsList);
    row(5, QStringLiteral("Message"), Memo_Body);
    grid->addWidget(Lab_Password, 6, 0);
    grid->addWidget(Ed_Password, 6, 1);
    // The message row takes the extra height when the window grows.
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    AddResizeGrip(this, buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    // Only the recipient and subject affect OK; copy and body do not.
    connect(Ed_To, &QLineEdit::textChanged, this, &TSendEmail::refreshOk);
    connect(Ed_Subject, &QLineEdit::textChanged, this, &TSendEmail::refreshOk);
    // Both fields start empty, so OK starts disabled.
    refreshOk();
    PrepareForm(this);
    resize(560, 480);
}

void TSendEmail::addAttachment(const QString& entry, const QImage& icon) {
    m_entries << entry;
    // The first line is the file name from field 1, so "C:/docs/a.pdf" shows "a.pdf"; the second
    // line is fields 2 and 3 joined by " - ".
    m_model->addRow({QFileInfo(publish::MarkedField(entry, 1)).fileName(),
                     publish::MarkedField(entry, 2) + QStringLiteral(" - ") + publish::MarkedField(entry, 3),
                     icon});
}

void TSendEmail::showEvent(QShowEvent* event) {
    // OK is brought up to date each time the window is shown.
    refreshOk();
    QDialog::showEvent(event);
}

void TSendEmail::refreshOk() {
    // Subject "Devis" with an empty recipient still enables OK; both empty disables it.
    Btn_Ok->setEnabled(!m_sending && !(Ed_Subject->text().isEmpty() && Ed_To->text().isEmpty()));
}

void TSendEmail::accept() {
    // Ignores Enter or a repeat call while OK is disabled or a send is running; events pumped
    // during a send can deliver such calls.
    if (m_sending || !Btn_Ok->isEnabled())
        return;
    bool sent = false;
    RunCommand([this, &sent] {
        send();
        // sent becomes true only when send returns normally.
        sent = true;
    });
    if (sent) {
        base::dialogs().message(base::MessageKind::Information,
                                QStringLiteral("Le message a bien été expédié."));
        QDialog::accept();
    }
}

void TSendEmail::send() {
    const base::Settings& s = base::settings();
    if (!Ed_Password->isHidden())
        base::smtpAccount().password = Ed_Password->text();

    publish::MailMessage message;
    message.senderName = s.smtpName;
    message.senderEmail = s.smtpEmail;
    message.to = Ed_To->text();
    message.copies = Ed_CC->text();
    message.subject = Ed_Subject->text();
    message.body = Memo_Body->toPlainText();
    message.highPriority = Check_Priority->isChecked();
    message.readReceipt = Check_Confirm->isChecked();
    for (const QString& entry : m_entries)
        message.attachments << publish::MarkedField(entry, 1);

    // The window stays painted but takes no second click while the message goes out.
    m_sending = true;
    // Progress reports let events through, so disabling the window is what blocks clicks during
    // the send.
    setEnabled(false);
    // Restores the window on every exit from send, including an exception from SendMail; refreshOk
    // runs after m_sending is cleared.
    const auto done = qScopeGuard([this] {
        m_sending = false;
        setEnabled(true);
        refreshOk();
    });
    // The box is destroyed when send returns, before the guard re-enables the window.
    const auto box = std::make_unique<TWaitBox>(this);
    SendProgress progress(*box, publish::EstimateMailSize(m_entries));
    publish::SendMail(publish::MailServerFromSettings(s, base::smtpAccount()), message, &progress);
}

// The entry becomes the only attachment.
bool SendByMail(QWidget* parent, const QString& entry, const QImage& icon) {
    TSendEmail dialog(parent);
    dialog.addAttachment(entry, icon);
    return ExecModal(dialog) == QDialog::Accepted;
}

} // namespace ui
