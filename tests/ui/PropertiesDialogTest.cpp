/*
 * Drives the properties dialog in-process, both built directly and through EditProperties with a
 * queued modal handler, and checks its widgets, the limits on typed values and what reaches
 * settings(), the ini file and db.ini. The fixture makes dossier 3 current and seeds its numbering
 * keys, suffixed #3, before loading the settings, so each test starts from counter 41, four
 * digits, prefix A and numbering off. confirm registers a handler with m_modals that fills the
 * dialog and clicks OK once it opens, then returns what EditProperties returns. The handler must
 * be registered before the call that opens the dialog.
 */
#include "DialogTestFixture.h"

#include "base/IniFile.h"
#include "contracts/CodeNumbering.h"
#include "ui/TEnterProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

namespace {

class PropertiesDialogTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The current dossier id selects which #N keys are read and written, so it is set before
        // LoadSettings reads the seeded #3 keys.
        base::globals().currentDossierId = 3;
        testsupport::writeFile(settingsFile(), "[AutoCalc]\r\nAutoCalcCode#3=0\r\nFormatCodeCount#3=4\r\n"
                                               "CodeCount#3=41\r\nCodePrefix#3=A\r\n");
        base::LoadSettings();
    }
    QString settingsFile() const { return m_temp.file(base::SettingsFileName); }
    // Reads the file on disk rather than settings(), so a test sees what was actually written.
    QString stored(const QString& section, const QString& key) {
        return base::IniFile(settingsFile()).value(section, key);
    }
    QString dbIni() const { return m_temp.file(QStringLiteral("db.ini")); }

    // Opens the dialog, lets the test fill it, presses OK.
    bool confirm(const std::function<void(ui::TEnterProperties*)>& fill) {
        // fill is captured by value because the lambda runs later, when EditProperties opens the
        // dialog modally.
        m_modals.expect<ui::TEnterProperties>([fill](ui::TEnterProperties& dialog) {
            fill(&dialog);
            dialog.Btn_Ok->click();
        });
        // true when OK closed the dialog; CancelChangesNothing shows Escape gives false.
        return ui::EditProperties(nullptr);
    }
};

TEST_F(PropertiesDialogTest, TheDialogShowsTheSettingsAndTheDossiersPaddedCounter) {
    base::settings().smtpHost = QStringLiteral("smtp.exemple.fr");
    base::settings().jpegQuality = 80;
    ui::TEnterProperties dialog;
    EXPECT_EQ(dialog.windowTitle(), "Propriétés");
    ASSERT_EQ(dialog.Tab_Properties->count(), 2);
    EXPECT_EQ(dialog.Tab_Properties->tabText(0), "Général");
    EXPECT_EQ(dialog.Tab_Properties->tabText(1), "Serveur SMTP");
    // The seeded counter 41 padded to the seeded width of four digits gives 0041.
    EXPECT_EQ(dialog.Ed_Code->text(), "0041");
    EXPECT_EQ(dialog.Ed_Prefix->text(), "A");
    EXPECT_FALSE(dialog.Check_Code->isChecked());
    EXPECT_EQ(dialog.Check_Code->text(), "Activer la numérotation automatique");
    EXPECT_EQ(dialog.Ed_ScanJpegQuality->text(), "80");
    EXPECT_EQ(dialog.Ed_ScanMaxWidth->text(), "5000");
    EXPECT_EQ(dialog.Ed_SMTP_Host->text(), "smtp.exemple.fr");
    EXPECT_EQ(dialog.Ed_SMTP_Port->text(), "25");
    EXPECT_EQ(dialog.Ed_Prefix->maxLength(), 10);
    EXPECT_EQ(dialog.Ed_Sufix->maxLength(), 10);
    EXPECT_TRUE(dialog.Btn_Source->isVisibleTo(&dialog));

    // tabOrder follows nine focus hops from Check_Code, crossing from the numbering fields into
    // the scanner fields and on to the alarm box.
    EXPECT_EQ(
        tabOrder(&dialog, dialog.Check_Code, 9),
        (QStringList{"Check_Code", "Ed_Code", "Ed_Prefix", "Ed_Sufix", "Ed_TwainSource", "Check_ShowTwainUI",
                     "Ed_ScanMaxWidth", "Ed_ScanJpegQuality", "Check_ContractAlarm"}));

    // Ed_Code takes six digits, nothing else.
    dialog.Ed_Code->clear();
    // Typed key by key so the edit's validator filters them: the 'a' is dropped and the seventh
    // digit refused, leaving 123456.
    QTest::keyClicks(dialog.Ed_Code, QStringLiteral("12a34567"));
    EXPECT_EQ(dialog.Ed_Code->text(), "123456");
}

TEST_F(PropertiesDialogTest, ALoginWithoutEncryptionIsSaidToTravelInClear) {
    // The mail page is not the current tab, so the label is asked whether it was hidden, not whether it
    // shows.
    ui::TEnterProperties dialog;
    EXPECT_TRUE(dialog.Lab_SMTP_InClear->isHidden()); // no login
    // A login with no security shows the label; index 1 hides it and index 0 brings it back, and a
    // login of blanks counts as none.
    dialog.Ed_SMTP_User->setText(QStringLiteral("zoe"));
    EXPECT_FALSE(dialog.Lab_SMTP_InClear->isHidden());
    dialog.Cb_SMTP_Security->setCurrentIndex(1); // STARTTLS
    EXPECT_TRUE(dialog.Lab_SMTP_InClear->isHidden());
    dialog.Cb_SMTP_Security->setCurrentIndex(0);
    EXPECT_FALSE(dialog.Lab_SMTP_InClear->isHidden());
    dialog.Ed_SMTP_User->setText(QStringLiteral("  "));
    EXPECT_TRUE(dialog.Lab_SMTP_InClear->isHidden());
}

TEST_F(PropertiesDialogTest, TheTypedCounterGivesTheCounterAndTheNumberOfDigits) {
    ASSERT_TRUE(confirm([](ui::TEnterProperties* dialog) {
        dialog->Check_Code->setChecked(true);
        dialog->Ed_Code->clear();
        QTest::keyClicks(dialog->Ed_Code, QStringLiteral("007"));
        dialog->Ed_Sufix->setText(QStringLiteral("-Z"));
        dialog->Check_ContractAlarm->setChecked(true);
    }));
    // Typing 007 gives counter 7 and a width of 3 from the digits typed; the next code is prefix
    // A, 7 + 1 padded to three digits, then suffix -Z: A008-Z.
    EXPECT_EQ(contracts::ReadCodeCounter(), 7);
    EXPECT_EQ(base::settings().formatCodeCount, 3);
    EXPECT_TRUE(base::settings().autoCalcCode);
    EXPECT_TRUE(base::settings().alarm);
    // Numbering keys go under AutoCalc with the open dossier's #3 suffix, while the alarm is
    // stored without one under Contract.
    EXPECT_EQ(stored(QStringLiteral("AutoCalc"), QStringLiteral("CodeCount#3")), "7");
    EXPECT_EQ(stored(QStringLiteral("AutoCalc"), QStringLiteral("FormatCodeCount#3")), "3");
    EXPECT_EQ(stored(QStringLiteral("AutoCalc"), QStringLiteral("AutoCalcCode#3")), "1");
    EXPECT_EQ(stored(QStringLiteral("AutoCalc"), QStringLiteral("CodeSufix#3")), "-Z");
    EXPECT_EQ(stored(QStringLiteral("Contract"), QStringLiteral("Alarm")), "1");
    // The next code follows on.
    EXPECT_EQ(contracts::NextContractCode(), "A008-Z");
    // The backup folder of db.ini is written with the settings.
    EXPECT_EQ(base::IniFile(m_temp.file(QStringLiteral("db.ini")))
                  .value(QStringLiteral("Backup"), QStringLiteral("Path")),
              m_temp.path() + "Backup/Data/");
}

TEST_F(PropertiesDialogTest, NumbersAreKeptWithinTheirLimits) {
    const struct {
        const char* width;
        const char* quality;
        const char* port;
        int storedWidth, storedQuality, storedPort;
    } cases[] = {
        {"200", "5", "0", 500, 10, 1},              // below the limits
        {"", "", "", 500, 10, 25},                  // emptied: the port falls back to its default
        {"9999", "999", "70000", 5000, 100, 65535}, // above them
        {"1024", "75", "587", 1024, 75, 587},       // within
    };
    // Each case reopens the dialog over the values the previous case saved, so every field is
    // cleared before typing.
    for (const auto& c : cases) {
        ASSERT_TRUE(confirm([&c](ui::TEnterProperties* dialog) {
            for (QLineEdit* edit :
                 {dialog->Ed_ScanMaxWidth, dialog->Ed_ScanJpegQuality, dialog->Ed_SMTP_Port})
                edit->clear();
            // Keystrokes reach the validators; on OK, values are clamped: width 200 becomes 500
            // and 9999 becomes 5000, quality 5 becomes 10 and 999 becomes 100, port 0 becomes 1
            // and 70000 becomes 65535, and an emptied port becomes 25.
            QTest::keyClicks(dialog->Ed_ScanMaxWidth, QString::fromLatin1(c.width));
            QTest::keyClicks(dialog->Ed_ScanJpegQuality, QString::fromLatin1(c.quality));
            QTest::keyClicks(dialog->Ed_SMTP_Port, QString::fromLatin1(c.port));
        }));
        EXPECT_EQ(base::settings().maxWidth, c.storedWidth) << c.width;
        EXPECT_EQ(base::settings().jpegQuality, c.storedQuality) << c.quality;
        EXPECT_EQ(base::settings().smtpPort, c.storedPort) << c.port;
        EXPECT_EQ(stored(QStringLiteral("Scan"), QStringLiteral("JpegQuality")),
                  QString::number(c.storedQuality));
        EXPECT_EQ(stored(QStringLiteral("SMTP"), QStringLiteral("Port")), QString::number(c.storedPort));
    }
}

TEST_F(PropertiesDialogTest, CancelChangesNothing) {
    const base::Settings before = base::settings();
    const QByteArray file = testsupport::readFile(settingsFile());
    // Escape rejects the dialog, so the edits must leave settings() and the ini bytes equal to
    // their snapshots and db.ini uncreated.
    m_modals.expect<ui::TEnterProperties>([](ui::TEnterProperties& dialog) {
        dialog.Ed_Code->setText(QStringLiteral("99"));
        dialog.Ed_SMTP_Host->setText(QStringLiteral("autre.fr"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(ui::EditProperties(nullptr));
    EXPECT_EQ(base::settings(), before);
    EXPECT_EQ(testsupport::readFile(settingsFile()), file);
    EXPECT_FALSE(QFile::exists(m_temp.file(QStringLiteral("db.ini"))));
}

TEST_F(PropertiesDialogTest, ABackupFolderStoredInDbIniIsKeptAsWritten) {
    const QByteArray ini = "[DataBase]\r\nPath=Data\\\r\n[Backup]\r\nPath=D:\\Sauvegardes\\\r\n";
    testsupport::writeFile(dbIni(), ini);
    // The in-memory path is set to match the seeded db.ini, so the dialog opens showing it.
    app::databaseConfig().backupPath = QStringLiteral("D:\\Sauvegardes\\");
    ASSERT_TRUE(confirm([](ui::TEnterProperties* dialog) {
        EXPECT_EQ(dialog->Ed_BackupPath->text(), "D:\\Sauvegardes\\");
        dialog->Ed_SMTP_Host->setText(QStringLiteral("smtp.exemple.fr"));
    }));
    // Compared byte for byte: OK with the backup path unchanged must leave db.ini exactly as
    // written, even though that path is a Windows one.
    EXPECT_EQ(testsupport::readFile(dbIni()), ini);
    EXPECT_EQ(app::databaseConfig().backupPath, "D:\\Sauvegardes\\");
    EXPECT_EQ(stored(QStringLiteral("SMTP"), QStringLiteral("Host")), "smtp.exemple.fr");
    // No warning may appear for a Windows path that was already stored rather than typed.
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

TEST_F(PropertiesDialogTest, ATypedWindowsPathIsRefusedAndTheDialogStaysOpen) {
    const QString folder = m_temp.file(QStringLiteral("sauvegardes"));
    // A drive with backslashes, a lower-case drive with slashes, and a network share are each
    // refused.
    for (const QString& typed : {QStringLiteral("E:\\Archives"), QStringLiteral("e:/archives"),
                                 QStringLiteral("\\\\serveur\\partage")}) {
        SCOPED_TRACE(typed.toStdString());
        m_dialogs.clear();
        ASSERT_TRUE(confirm([&](ui::TEnterProperties* dialog) {
            // The test starts on page 1 to show that the refusal brings back page 0, where the
            // backup field lives.
            dialog->Tab_Properties->setCurrentIndex(1);
            dialog->Ed_BackupPath->setText(typed);
            // This click is refused, so the dialog stays open and db.ini is not yet written; the
            // click made by confirm after fill returns then succeeds with the local folder.
            dialog->Btn_Ok->click();
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->Tab_Properties->currentIndex(), 0);
            EXPECT_FALSE(QFile::exists(dbIni()));
            dialog->Ed_BackupPath->setText(folder);
        }));
        // One warning per case, since m_dialogs is cleared at the top of the loop.
        ASSERT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Warning);
        EXPECT_TRUE(m_dialogs.shown().front().text.startsWith(
            QStringLiteral("Le dossier des sauvegardes « %1 » est un chemin Windows, inutilisable ici.")
                .arg(typed)))
            << m_dialogs.shown().front().text.toStdString();
        EXPECT_EQ(base::IniFile(dbIni()).value(QStringLiteral("Backup"), QStringLiteral("Path")), folder);
        // Removing db.ini and the in-memory path lets the next case start with no stored backup
        // folder.
        QFile::remove(dbIni());
        app::databaseConfig().backupPath.clear();
    }
}

TEST_F(PropertiesDialogTest, WithNoDossierOpenTheNumberingCannotBeSetAndSaysWhy) {
    // -1 means no dossier is open.
    base::globals().currentDossierId = -1;
    const base::Settings before = base::settings();
    ASSERT_TRUE(confirm([](ui::TEnterProperties* dialog) {
        EXPECT_FALSE(dialog->Check_Code->isEnabled());
        EXPECT_FALSE(dialog->Ed_Code->isEnabled());
        EXPECT_FALSE(dialog->Ed_Prefix->isEnabled());
        EXPECT_TRUE(dialog->Ed_Code->text().isEmpty());
        EXPECT_TRUE(dialog->Lab_CodeClosed->isVisible());
        EXPECT_TRUE(dialog->Lab_CodeClosed->isEnabled());
        EXPECT_EQ(dialog->Lab_CodeClosed->text(),
                  "Ouvrez un dossier pour régler la numérotation automatique.");
        dialog->Check_ContractAlarm->setChecked(true);
    }));
    EXPECT_EQ(base::settings().autoCalcCode, before.autoCalcCode);
    EXPECT_EQ(base::settings().formatCodeCount, before.formatCodeCount);
    EXPECT_EQ(base::settings().codePrefix, before.codePrefix);
    EXPECT_TRUE(base::settings().alarm);
    // The #3 keys keep their seeded values: with no dossier the numbering is not saved, while the
    // alarm setting still is.
    EXPECT_EQ(stored(QStringLiteral("AutoCalc"), QStringLiteral("CodeCount#3")), "41");
    EXPECT_EQ(stored(QStringLiteral("AutoCalc"), QStringLiteral("FormatCodeCount#3")), "4");

    // With the dossier open the same dialog offers the numbering and no note.
    base::globals().currentDossierId = 3;
    // The fixture's settings are unchanged apart from the dossier id, restored to 3.
    ui::TEnterProperties open;
    EXPECT_TRUE(open.Ed_Code->isEnabled());
    EXPECT_FALSE(open.Lab_CodeClosed->isVisibleTo(&open));
}

TEST_F(PropertiesDialogTest, TheGroupsShareAGridAndTheDialogFitsAnEightHundredBySixHundredScreen) {
    ui::TEnterProperties dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Room is left for the window frame and a task bar.
    EXPECT_LE(dialog.width(), 780);
    EXPECT_LE(dialog.height(), 540);
    EXPECT_LE(dialog.minimumSizeHint().width(), 780);
    EXPECT_LE(dialog.minimumSizeHint().height(), 540);
    // Resizable: no fixed size, and a grip to pull.
    EXPECT_LT(dialog.minimumSize().width(), dialog.maximumSize().width());
    // The grip is looked up by object name, so this string must match the name the dialog gives
    // it.
    EXPECT_NE(dialog.findChild<QWidget*>(QStringLiteral("RezisePad")), nullptr);

    // Mapping into dialog coordinates puts widgets from different groups and layouts on one grid.
    auto left = [&dialog](QWidget* w) { return w->mapTo(&dialog, QPoint(0, 0)).x(); };
    auto top = [&dialog](QWidget* w) { return w->mapTo(&dialog, QPoint(0, 0)).y(); };
    // The scanner group is reached as the parent widget of its first field.
    QWidget* scanGroup = dialog.Ed_TwainSource->parentWidget();
    // The numbering and the scanner side by side, each with its fields in one column.
    EXPECT_EQ(top(dialog.Group_Code), top(scanGroup));
    EXPECT_LT(left(dialog.Group_Code), left(scanGroup));
    EXPECT_EQ(left(dialog.Ed_Code), left(dialog.Ed_Prefix));
    EXPECT_EQ(left(dialog.Ed_Code), left(dialog.Ed_Sufix));
    EXPECT_EQ(left(dialog.Ed_TwainSource), left(dialog.Ed_ScanMaxWidth));
    EXPECT_EQ(left(dialog.Ed_TwainSource), left(dialog.Ed_ScanJpegQuality));
    EXPECT_EQ(left(dialog.Ed_BackupPath), left(dialog.Ed_DatabasePath));
    EXPECT_EQ(left(dialog.Ed_SMTP_Name), left(dialog.Ed_SMTP_Port));
    // Both pages are filled beyond their first half.
    for (int page = 0; page < dialog.Tab_Properties->count(); ++page) {
        dialog.Tab_Properties->setCurrentIndex(page);
        // Events are processed so the newly current page has its geometry before it is measured.
        QApplication::processEvents();
        const QWidget* shown = dialog.Tab_Properties->currentWidget();
        int bottom = 0;
        // Only visible direct children count; the lowest bottom edge must pass half the page
        // height, so content crowded into the top half fails.
        for (const QWidget* child : shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                bottom = std::max(bottom, child->geometry().bottom());
        EXPECT_GT(bottom, shown->height() / 2) << page;
    }
    const QSize opened = dialog.size();
    // Growing by 100 x 80 and getting exactly that size shows no maximum size holds the dialog
    // back.
    dialog.resize(opened + QSize(100, 80));
    QApplication::processEvents();
    EXPECT_EQ(dialog.size(), opened + QSize(100, 80));
}

} // namespace
