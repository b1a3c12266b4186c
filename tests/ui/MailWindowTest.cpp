// Sending pages and attached files by mail from the main window: the mail window, its sending to a real
// SMTP server on loopback, its failures, and the mail settings of the properties dialog.
#include "MainWindowTestFixture.h"

#include "base/IniFile.h"
#include "base/SmtpAccount.h"
#include "contracts/ContractFiles.h"
#include "contracts/ContractPages.h"
#include "publish/SmtpTestServer.h"
#include "ui/TEnterProperties.h"
#include "ui/TSendEmail.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace {

using mainwindow::MainWindowFixture;

class MailWindowTest : public MainWindowFixture {
  protected:
    // The SMTP account is reset here and in TearDown, so a password or CA file set by one test
    // does not reach the next.
    void SetUp() override {
        MainWindowFixture::SetUp();
        base::smtpAccount() = base::SmtpAccount{};
        m_dossier = addDossier(QStringLiteral("Bureau"));
        m_contract = addContract(m_dossier, QStringLiteral("Bail"));
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        base::smtpAccount() = base::SmtpAccount{};
    }
    // Saved: the window reads the settings file when it opens.
    void mailSettings(int port) {
        base::settings().smtpName = QStringLiteral("Agence");
        base::settings().smtpEmail = QStringLiteral("agence@exemple.fr");
        base::settings().smtpHost = QStringLiteral("127.0.0.1");
        base::settings().smtpPort = port;
        base::SaveSettings();
    }
    // As in the other fixtures, the ASSERT leaves only this helper, not the test.
    void click(const char* button) {
        auto* found = find<QToolButton>(button);
        ASSERT_TRUE(found && found->isEnabled()) << button;
        found->click();
    }

    int m_dossier = -1;
    qint64 m_contract = -1;
};

TEST_F(MailWindowTest, APageIsMailedFromItsList) {
    // The server is started before the settings so that its port is known; the window must open
    // after both.
    SmtpTestServer smtp;
    mailSettings(smtp.port());
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // The page is stored before the window opens, so it already appears in the page list.
    const contracts::PageItem page =
        contracts::AddPage(*m_module, m_dossier, m_contract, picture, QStringLiteral("Plan: étage 2"));
    openWindow();
    find<QTabBar>("Tab_Img_File")->setCurrentIndex(0);
    auto* list = find<QListView>("ListView_Document_Img");
    list->setCurrentIndex(list->model()->index(0, 0));
    // The Email command is enabled here because name, address, host and port are all set; the
    // settings test starts without them and finds it disabled.
    EXPECT_TRUE(enabled("Popup_Document_Img_Email"));

    m_modals.expect<ui::TSendEmail>([](ui::TSendEmail& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Envoyer un email");
        EXPECT_FALSE(dialog.Btn_Ok->isEnabled());
        EXPECT_TRUE(dialog.Ed_Password->isHidden()); // no user: no password to ask
        const QModelIndex row = dialog.Grid_AttachmentsList->model()->index(0, 0);
        EXPECT_EQ(dialog.Grid_AttachmentsList->model()->rowCount(), 1);
        // The caption "Plan: étage 2" becomes the file name "Plan_ étage 2.jpg": the colon is
        // replaced by an underscore and .jpg is added.
        EXPECT_EQ(row.data().toString(), QStringLiteral("Plan_ étage 2.jpg"));
        // The UserRole + 1 data holds the type description, which starts with "Image JPEG - ".
        EXPECT_TRUE(row.data(Qt::UserRole + 1).toString().startsWith("Image JPEG - "));
        mainwindow::typeText(dialog.Ed_To, QStringLiteral("zoé.client@exemple.fr"));
        EXPECT_TRUE(dialog.Btn_Ok->isEnabled()); // accented: refused when sent, the dialog stays open
        dialog.Btn_Ok->click();
        EXPECT_FALSE(dialog.isHidden());
        dialog.Ed_To->setText(QStringLiteral("client@exemple.fr"));
        dialog.Ed_CC->setText(QStringLiteral("archives@exemple.fr"));
        // The second attempt reuses the open dialog with a plain address, a CC, a subject, a body
        // and high priority.
        dialog.Ed_Subject->setText(QStringLiteral("Plan de l'étage"));
        dialog.Memo_Body->setPlainText(QStringLiteral("Bonjour,\nle plan est joint."));
        dialog.Check_Priority->setChecked(true);
        dialog.Btn_Ok->click();
    });
    click("Btn_Document_Img_Email");
    m_modals.verifyAllShown();

    // Two messages: the refusal of the accented address, then the success notice.
    ASSERT_EQ(m_dialogs.texts().size(), 2);
    EXPECT_TRUE(m_dialogs.texts()[0].contains("n'est pas une adresse email valide"))
        << m_dialogs.texts()[0].toStdString();
    EXPECT_EQ(m_dialogs.texts()[1], QStringLiteral("Le message a bien été expédié."));
    ASSERT_EQ(smtp.receivedCount(), 1);
    const QJsonObject mail = smtp.received(1);
    // The CC address is among the recipients the server receives.
    EXPECT_EQ(mail["rcpt_tos"].toArray().toVariantList(),
              QVariantList({"client@exemple.fr", "archives@exemple.fr"}));
    // The body arrives with a trailing newline added.
    EXPECT_EQ(mail["body"].toString(), "Bonjour,\nle plan est joint.\n");
    EXPECT_EQ(mail["attachments"][0]["filename"].toString(), QStringLiteral("Plan_ étage 2.jpg"));
    // The attachment is the stored page image byte for byte, not a new encoding of it.
    EXPECT_EQ(QByteArray::fromBase64(mail["attachments"][0]["data"].toString().toLatin1()),
              testsupport::readFile(m_module->pageImagePath(page.id)));
}

TEST_F(MailWindowTest, AnAttachedFileIsMailedAndAFailureKeepsTheWindowOpen) {
    // The server refuses this one recipient, which is the address the first attempt uses.
    SmtpTestServer smtp({"--refuse", "inconnu@exemple.fr"});
    mailSettings(smtp.port());
    QByteArray content;
    // 400000 bytes with values 0 to 250 that repeat, so byte 251 is 0 again: a large binary
    // attachment that must survive base64 unchanged.
    for (int i = 0; i < 400000; ++i)
        content += char(i % 251);
    const QString path = m_temp.file("Relevé.bin");
    testsupport::writeFile(path, content);
    contracts::AttachFile(*m_module, m_dossier, m_contract, path);
    openWindow();
    // Tab 1 shows the attached files; the send is started from the popup action of that tab.
    find<QTabBar>("Tab_Img_File")->setCurrentIndex(1);

    m_modals.expect<ui::TSendEmail>([](ui::TSendEmail& dialog) {
        dialog.Ed_To->setText(QStringLiteral("inconnu@exemple.fr"));
        dialog.Ed_Subject->setText(QStringLiteral("Relevé"));
        dialog.Btn_Ok->click();
        // Refused by the server: everything typed is still there for another try.
        EXPECT_FALSE(dialog.isHidden());
        EXPECT_TRUE(dialog.isEnabled());
        EXPECT_EQ(dialog.Ed_Subject->text(), QStringLiteral("Relevé"));
        dialog.Ed_To->setText(QStringLiteral("client@exemple.fr"));
        dialog.Btn_Ok->click();
    });
    trigger("Popup_Document_File_Email");
    m_modals.verifyAllShown();
    ASSERT_EQ(m_dialogs.texts().size(), 2);
    // The error shown carries the server's reply code.
    EXPECT_TRUE(m_dialogs.texts()[0].contains("550 5.1.1")) << m_dialogs.texts()[0].toStdString();
    // Only the second, accepted attempt reached the server.
    ASSERT_EQ(smtp.receivedCount(), 1);
    const QJsonObject mail = smtp.received(1);
    EXPECT_EQ(mail["attachments"][0]["filename"].toString(), QStringLiteral("Relevé.bin"));
    EXPECT_EQ(QByteArray::fromBase64(mail["attachments"][0]["data"].toString().toLatin1()), content);
}

TEST_F(MailWindowTest, MailCommandsWaitForCompleteSettingsAndAskForAPasswordNotKept) {
    // The server requires STARTTLS and a login with user "agence" and password "mot de passe".
    SmtpTestServer smtp({"--tls", "starttls", "--auth", "agence:mot de passe"});
    QImage picture(50, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    contracts::AddPage(*m_module, m_dossier, m_contract, picture, QStringLiteral("Photo"));
    // The shipped database is used as any existing file to attach.
    contracts::AttachFile(*m_module, m_dossier, m_contract, testsupport::shippedDatabase());
    openWindow();
    auto* list = find<QListView>("ListView_Document_Img");
    list->setCurrentIndex(list->model()->index(0, 0));
    // mailSettings is not called in this test, so both Email buttons start disabled.
    EXPECT_FALSE(enabled("Btn_Document_Img_Email"));
    EXPECT_FALSE(enabled("Btn_Document_File_Email"));

    // The properties dialog completes the settings: the commands follow.
    m_modals.expect<ui::TEnterProperties>([&smtp](ui::TEnterProperties& dialog) {
        dialog.Ed_SMTP_Name->setText(QStringLiteral("Agence"));
        dialog.Ed_SMTP_Email->setText(QStringLiteral("agence@exemple.fr"));
        dialog.Ed_SMTP_Host->setText(QStringLiteral("localhost"));
        // Security index 1 puts 587 in the port field, which is then replaced by the test server's
        // port.
        dialog.Cb_SMTP_Security->setCurrentIndex(1);
        EXPECT_EQ(dialog.Ed_SMTP_Port->text(), "587");
        dialog.Ed_SMTP_Port->setText(QString::number(smtp.port()));
        dialog.Ed_SMTP_User->setText(QStringLiteral("agence"));
        dialog.Ed_SMTP_Password->setText(QStringLiteral("mot de passe"));
        dialog.Btn_Ok->click();
    });
    trigger("Popup_File_Properties");
    m_modals.verifyAllShown();
    EXPECT_TRUE(enabled("Btn_Document_Img_Email"));
    EXPECT_TRUE(enabled("Btn_Document_File_Email"));
    const base::IniFile ini(base::SettingsFilePath());
    EXPECT_EQ(ini.value("SMTP", "User"), "agence");
    EXPECT_EQ(ini.value("SMTP", "Security"), "1");
    EXPECT_EQ(ini.value("SMTP", "Password", "<none>"), "<none>");

    // The next session has the user but not the password: the mail window asks for it.
    base::smtpAccount().password.clear();
    base::smtpAccount().caFile = SmtpTestServer::certificate();
    m_modals.expect<ui::TSendEmail>([](ui::TSendEmail& dialog) {
        EXPECT_FALSE(dialog.Ed_Password->isHidden());
        dialog.Ed_To->setText(QStringLiteral("client@exemple.fr"));
        dialog.Ed_Password->setText(QStringLiteral("mot de passe"));
        dialog.Btn_Ok->click();
    });
    click("Btn_Document_Img_Email");
    m_modals.verifyAllShown();
    // The dialog texts are joined into the failure message to show why no mail arrived.
    ASSERT_EQ(smtp.receivedCount(), 1) << m_dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(smtp.received(1)["authenticated"].toBool());
    EXPECT_TRUE(smtp.received(1)["tls"].toBool());
}

} // namespace
