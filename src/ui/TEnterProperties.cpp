/*
 * Builds the properties dialog from the current settings, the SMTP account and the database
 * configuration. Nothing is stored until EditProperties has run the dialog modally and the dialog
 * has been accepted; only then does EditProperties call apply inside RunCommand. Before closing,
 * accept turns down a changed backup folder that is a Windows path. The numbering fields are
 * filled, enabled and stored only while a dossier is open, as recorded once in m_dossierOpen. The
 * backup folder field is compared with m_shownBackupFolder, so db.ini is rewritten only for a
 * folder the user typed, or when db.ini names none.
 */
#include "ui/TEnterProperties.h"

#include "app/DatabaseConfig.h"
#include "base/AppError.h"
#include "base/FileHelpers.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "base/SmtpAccount.h"
#include "base/UserDialogs.h"
#include "contracts/CodeNumbering.h"
#include "imaging/Scanner.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSizeGrip>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

// Below these a stored picture is useless; above them a value is no JPEG quality or TCP port.
constexpr int MinimumWidth = 500, MaximumWidth = 5000;
constexpr int MinimumJpegQuality = 10, MaximumJpegQuality = 100;
// DefaultPort is what apply stores for an emptied port field; it is also the first of the usual
// ports in buildMailAccountGroup, the one for no encryption.
constexpr int MinimumPort = 1, MaximumPort = 65535, DefaultPort = 25;

// Text that is not a number reads as 0 and is raised to the minimum: an emptied width is stored as
// 500, and a typed 9999 as 5000.
int clampedNumber(const QLineEdit* edit, int minimum, int maximum) {
    return std::clamp(edit->text().toInt(), minimum, maximum);
}

// A caption in the first column of the group's grid and its field in the second, so that the fields of
// a group line up.
void addRow(QGridLayout* grid, int row, const QString& caption, QWidget* field) {
    // The caption gets the field's parent, so both live in the same widget; as its buddy, the
    // field takes the focus from the caption's mnemonic.
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

// The scanners' names in a menu under the field; the one chosen goes into the field.
void showTwainSources(QLineEdit* field) {
    QStringList sources;
    {
        // The wait cursor lives only in this block: it shows while the sources are listed and is
        // gone before the menu opens.
        WaitCursor wait;
        sources = imaging::ListTwainSources();
    }
    // With no source found, nothing opens and the field keeps its text.
    if (sources.isEmpty())
        return;
    // Each call makes a new menu as a child of the field; it deletes itself when closed, so
    // repeated clicks do not pile menus up.
    auto* menu = new QMenu(field);
    menu->setObjectName(QStringLiteral("PopupMenu_Sources"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Each action captures its own source name by value, so the chosen entry's name is the one
    // written.
    for (const QString& source : sources)
        QObject::connect(menu->addAction(source), &QAction::triggered, field,
                         [field, source] { field->setText(source); });
    menu->setMinimumWidth(field->width());
    // popup does not block: the function returns at once, and the field is only set later, when an
    // entry is triggered. The menu opens just under the field's lower left corner and is at least
    // as wide as the field.
    menu->popup(field->mapToGlobal(QPoint(0, field->height())));
}

} // namespace

TEnterProperties::TEnterProperties(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EnterProperties"));
    // A negative id means no open dossier. The value is read only here, so it fixes which fields
    // are enabled and stored for the dialog's whole life.
    m_dossierOpen = base::globals().currentDossierId >= 0;
    // The text db.ini holds is shown as written, so that confirming the dialog keeps it as it was.
    const app::DatabaseConfig& config = app::databaseConfig();
    // A path that is empty or only spaces falls back to the config's default folder. The trimmed
    // text is what backupFolderChanged compares with, so spaces around the typed folder never
    // count as a change.
    m_shownBackupFolder =
        config.backupPath.trimmed().isEmpty() ? config.backupFolder() : config.backupPath.trimmed();

    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Propriétés"), Title);

    Tab_Properties = new QTabWidget(this);
    Tab_Properties->setObjectName(QStringLiteral("Tab_Properties"));
    // The general page is tab 0, which accept switches back to when it turns down the backup
    // folder.
    Tab_Properties->addTab(buildGeneralPage(), QStringLiteral("Général"));
    Tab_Properties->addTab(buildMailPage(), QStringLiteral("Serveur SMTP"));

    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    auto* grip = new QSizeGrip(this);
    grip->setObjectName(QStringLiteral("RezisePad"));
    buttons->addWidget(grip, 0, Qt::AlignBottom | Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    // Stretch 1 gives the tabs all the extra height when the dialog is resized by the grip.
    layout->addWidget(Tab_Properties, 1);
    layout->addLayout(buttons);

    PrepareForm(this);
    // Whole on the smallest screens: the pages are laid out to fit 800 x 600.
    resize(sizeHint());
}

// Each field is created on the dialog, and the layout it is added to reparents it. The length
// limit is set before the text, so a stored value longer than maxLength is shown cut to it.
QLineEdit* TEnterProperties::textEdit(const char* name, const QString& text, int maxLength) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    edit->setText(text);
    return edit;
}

// The validator takes from none up to digits decimal digits, so the field can be emptied. With
// digits 3, 100 is accepted but not 1000. The width is that of digits + 3 zeros, so seven zeros
// for four digits.
QLineEdit* TEnterProperties::numberEdit(const char* name, int value, int digits) {
    auto* edit = textEdit(name, QString::number(value), digits);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), edit));
    // As wide as its digits: a number never needs the whole row.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(digits + 3, QLatin1Char('0'))));
    return edit;
}

// The code and scanner groups share row 0, each taking one equally stretched column. The opening
// and database groups each span both columns. The empty row 3 takes the spare height, which keeps
// the groups at the top.
QWidget* TEnterProperties::buildGeneralPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->addWidget(buildCodeGroup(page), 0, 0);
    grid->addWidget(buildScanGroup(page), 0, 1);
    grid->addWidget(buildOpeningGroup(page), 1, 0, 1, 2);
    grid->addWidget(buildDatabaseGroup(page), 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    return page;
}

// Without a dossier, the box is unchecked and the counter, prefix and suffix are shown empty
// rather than their stored values, and apply leaves them alone. The counter text comes from
// ReadCodeCounter and formatCodeCount, and apply reads both the counter and its width back from
// that text.
QGroupBox* TEnterProperties::buildCodeGroup(QWidget* page) {
    const base::Settings& s = base::settings();
    Group_Code = new QGroupBox(QStringLiteral(" Calcul automatique du code "), page);
    Group_Code->setObjectName(QStringLiteral("Group_Code"));
    // The numbering belongs to a dossier: with none open there is nothing to set.
    auto* fields = new QWidget(Group_Code);
    // Disabling this one container disables the check box and the three edits together.
    fields->setEnabled(m_dossierOpen);
    Check_Code = new QCheckBox(QStringLiteral("Activer la numérotation automatique"), fields);
    Check_Code->setObjectName(QStringLiteral("Check_Code"));
    Check_Code->setChecked(m_dossierOpen && s.autoCalcCode);
    Ed_Code = textEdit(
        "Ed_Code",
        m_dossierOpen ? contracts::PadNumber(contracts::ReadCodeCounter(), s.formatCodeCount) : QString(), 6);
    // Up to six digits, matching the length limit. An empty field is allowed; apply then writes no
    // counter but stores a width of 0.
    Ed_Code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), Ed_Code));
    Ed_Prefix = textEdit("Ed_Prefix", m_dossierOpen ? s.codePrefix : QString(), 10);
    Ed_Sufix = textEdit("Ed_Sufix", m_dossierOpen ? s.codeSufix : QString(), 10);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Check_Code, 0, 0, 1, 2);
    addRow(grid, 1, QStringLiteral("Compteur"), Ed_Code);
    addRow(grid, 2, QStringLiteral("Préfixe"), Ed_Prefix);
    addRow(grid, 3, QStringLiteral("Sufixe"), Ed_Sufix);

    // This label is shown only without a dossier, under the disabled fields, to say why they
    // cannot be used.
    Lab_CodeClosed =
        new QLabel(QStringLiteral("Ouvrez un dossier pour régler la numérotation automatique."), Group_Code);
    Lab_CodeClosed->setObjectName(QStringLiteral("Lab_CodeClosed"));
    Lab_CodeClosed->setWordWrap(true);
    Lab_CodeClosed->setVisible(!m_dossierOpen);
    auto* layout = new QVBoxLayout(Group_Code);
    layout->addWidget(fields);
    layout->addWidget(Lab_CodeClosed);
    layout->addStretch(1);
    return Group_Code;
}

QGroupBox* TEnterProperties::buildScanGroup(QWidget* page) {
    const base::Settings& s = base::settings();
    auto* group = new QGroupBox(QStringLiteral(" Paramètrage du scanner "), page);
    Ed_TwainSource = textEdit("Ed_TwainSource", s.twainSource, 255);
    // Kept at least as wide as sixteen x, so a usual source name fits before the button.
    Ed_TwainSource->setMinimumWidth(Ed_TwainSource->fontMetrics().horizontalAdvance(QString(16, 'x')));
    Btn_Source = new QPushButton(QStringLiteral("..."), group);
    Btn_Source->setObjectName(QStringLiteral("Btn_Source"));
    Btn_Source->setFocusPolicy(Qt::NoFocus); // the Tab key goes from the name to the next setting
    // The button and the Enter shortcut below open the same menu.
    connect(Btn_Source, &QPushButton::clicked, this, [this] { showTwainSources(Ed_TwainSource); });
    // Enter in the field opens the list too, rather than confirming the dialog.
    auto* listSources = new QAction(Ed_TwainSource);
    // Return is the main keyboard's key and Enter the keypad's. WidgetShortcut limits both to the
    // time this field has focus, so elsewhere they still press OK.
    listSources->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    listSources->setShortcutContext(Qt::WidgetShortcut);
    Ed_TwainSource->addAction(listSources);
    connect(listSources, &QAction::triggered, this, [this] { showTwainSources(Ed_TwainSource); });
    Check_ShowTwainUI = new QCheckBox(QStringLiteral("Afficher la fenêtre du pilote"), group);
    Check_ShowTwainUI->setObjectName(QStringLiteral("Check_ShowTwainUI"));
    Check_ShowTwainUI->setChecked(s.showTwainUI);
    // Four digits allow up to 9999 and three up to 999; apply then clamps them to 500 to 5000 and
    // to 10 to 100.
    Ed_ScanMaxWidth = numberEdit("Ed_ScanMaxWidth", s.maxWidth, 4);
    Ed_ScanJpegQuality = numberEdit("Ed_ScanJpegQuality", s.jpegQuality, 3);
    auto* source = new QHBoxLayout;
    source->addWidget(Ed_TwainSource, 1);
    source->addWidget(Btn_Source);
    auto* grid = new QGridLayout(group);
    // This caption is added directly, not through addRow, because its column holds a layout with
    // the button rather than a single field.
    grid->addWidget(new QLabel(QStringLiteral("Source TWAIN"), group), 0, 0);
    grid->addLayout(source, 0, 1);
    grid->addWidget(Check_ShowTwainUI, 1, 0, 1, 2);
    addRow(grid, 2, QStringLiteral("Largeur maximale (pixel)"), Ed_ScanMaxWidth);
    addRow(grid, 3, QStringLiteral("Taux de compression Jpeg"), Ed_ScanJpegQuality);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    return group;
}

QGroupBox* TEnterProperties::buildOpeningGroup(QWidget* page) {
    auto* group = new QGroupBox(QStringLiteral(" Action à l'ouverture "), page);
    Check_ContractAlarm =
        new QCheckBox(QStringLiteral("Afficher les contrats en alertes au démarrage du logiciel"), group);
    Check_ContractAlarm->setObjectName(QStringLiteral("Check_ContractAlarm"));
    Check_ContractAlarm->setChecked(base::settings().alarm);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(Check_ContractAlarm);
    return group;
}

QGroupBox* TEnterProperties::buildDatabaseGroup(QWidget* page) {
    auto* group = new QGroupBox(QStringLiteral(" Base de données "), page);
    // Shows the folder as db.ini writes it, or the default when db.ini names none; accept and
    // apply compare against this same text.
    Ed_BackupPath = textEdit("Ed_BackupPath", m_shownBackupFolder, 255);
    // Moving the database is a task of its own: the folder is shown, not changed here.
    Ed_DatabasePath = textEdit("Ed_DatabasePath", app::databaseConfig().databaseDir, 255);
    // Read-only, and apply never reads it, so this field is never stored.
    Ed_DatabasePath->setReadOnly(true);
    auto* grid = new QGridLayout(group);
    addRow(grid, 0, QStringLiteral("Dossier des sauvegardes"), Ed_BackupPath);
    addRow(grid, 1, QStringLiteral("Dossier de la base"), Ed_DatabasePath);
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget* TEnterProperties::buildMailPage() {
    const base::Settings& s = base::settings();
    auto* page = new QWidget(this);
    auto* group = new QGroupBox(QStringLiteral(" Paramètres pour l'envoi d'emails "), page);
    Ed_SMTP_Name = textEdit("Ed_SMTP_Name", s.smtpName, 255);
    Ed_SMTP_Email = textEdit("Ed_SMTP_Email", s.smtpEmail, 255);
    Ed_SMTP_Host = textEdit("Ed_SMTP_Host", s.smtpHost, 255);
    // Five digits allow 99999; apply clamps the port to 1 to 65535.
    Ed_SMTP_Port = numberEdit("Ed_SMTP_Port", s.smtpPort, 5);
    auto* grid = new QGridLayout(group);
    addRow(grid, 0, QStringLiteral("Nom"), Ed_SMTP_Name);
    addRow(grid, 1, QStringLiteral("Email"), Ed_SMTP_Email);
    addRow(grid, 2, QStringLiteral("Serveur SMTP"), Ed_SMTP_Host);
    addRow(grid, 3, QStringLiteral("Port SMTP"), Ed_SMTP_Port);
    grid->setColumnStretch(1, 1);
    auto* note =
        new QLabel(QStringLiteral("Ces paramètres servent à l'envoi des documents par email : le nom et "
                                  "l'adresse de l'expéditeur, le serveur d'envoi (SMTP) de votre "
                                  "fournisseur d'accès et son port (25, 587 avec STARTTLS, 465 avec "
                                  "SSL/TLS). Sans identifiant, le message part sans authentification ; "
                                  "un mot de passe non enregistré est demandé à l'envoi."),
                   page);
    note->setObjectName(QStringLiteral("Lab_SMTP_Note"));
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addWidget(buildMailAccountGroup(page));
    layout->addWidget(note);
    layout->addStretch(1);
    return page;
}

QGroupBox* TEnterProperties::buildMailAccountGroup(QWidget* page) {
    const base::SmtpAccount& account = base::smtpAccount();
    auto* group = new QGroupBox(QStringLiteral(" Sécurité et identification "), page);
    Cb_SMTP_Security = new QComboBox(group);
    Cb_SMTP_Security->setObjectName(QStringLiteral("Cb_SMTP_Security"));
    Cb_SMTP_Security->addItems(
        {QStringLiteral("Aucune"), QStringLiteral("STARTTLS"), QStringLiteral("SSL/TLS")});
    // Stored values outside 0 to 2 are shown as the nearest entry: 0 none, 1 STARTTLS, 2 SSL/TLS.
    // The index is set before the connects below, so loading it rewrites neither the port nor the
    // warning.
    Cb_SMTP_Security->setCurrentIndex(std::clamp(account.security, 0, 2));
    // The usual port of each kind of connection, unless the user typed another one.
    connect(Cb_SMTP_Security, &QComboBox::currentIndexChanged, this, [this](int index) {
        static const QStringList usual{QStringLiteral("25"), QStringLiteral("587"), QStringLiteral("465")};
        // The port is replaced only when it is empty or one of the three usual values, so a custom
        // one such as 2525 survives a change of security. For example, choosing SSL/TLS while the
        // port reads 587 sets 465. The list follows the order of the combo's items.
        if (Ed_SMTP_Port->text().isEmpty() || usual.contains(Ed_SMTP_Port->text()))
            Ed_SMTP_Port->setText(usual.value(index));
    });
    Ed_SMTP_User = textEdit("Ed_SMTP_User", account.user, 255);
    Ed_SMTP_Password = textEdit("Ed_SMTP_Password", account.password, 255);
    Ed_SMTP_Password->setEchoMode(QLineEdit::Password);
    Check_SMTP_SavePassword = new QCheckBox(QStringLiteral("Enregistrer le mot de passe"), group);
    Check_SMTP_SavePassword->setObjectName(QStringLiteral("Check_SMTP_SavePassword"));
    Check_SMTP_SavePassword->setChecked(account.savePassword);
    Lab_SMTP_InClear = new QLabel(QStringLiteral("Sans connexion chiffrée, l'identifiant et le mot de passe "
                                                 "passent en clair sur le réseau."),
                                  group);
    Lab_SMTP_InClear->setObjectName(QStringLiteral("Lab_SMTP_InClear"));
    Lab_SMTP_InClear->setWordWrap(true);
    Lab_SMTP_InClear->setStyleSheet(QStringLiteral("color: #B00000;"));
    // Both the security choice and the user name decide the warning, so a change to either one
    // checks it again.
    connect(Cb_SMTP_Security, &QComboBox::currentIndexChanged, this, &TEnterProperties::showLoginInClear);
    connect(Ed_SMTP_User, &QLineEdit::textChanged, this, &TEnterProperties::showLoginInClear);
    // Called once here, so the warning matches the loaded account before any change is made.
    showLoginInClear();
    auto* grid = new QGridLayout(group);
    addRow(grid, 0, QStringLiteral("Connexion chiffrée"), Cb_SMTP_Security);
    addRow(grid, 1, QStringLiteral("Identifiant"), Ed_SMTP_User);
    addRow(grid, 2, QStringLiteral("Mot de passe"), Ed_SMTP_Password);
    // The check box and the warning sit in the field column, under the password, with no caption.
    grid->addWidget(Check_SMTP_SavePassword, 3, 1);
    grid->addWidget(Lab_SMTP_InClear, 4, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

// A login over a connection that is not encrypted gives the password to anyone on the way: the user may
// mean it (a server of the local network), so it is said, not refused.
void TEnterProperties::showLoginInClear() {
    // Index 0 is the "Aucune" entry. A user name made only of spaces counts as none, just as apply
    // stores the trimmed name.
    Lab_SMTP_InClear->setVisible(Cb_SMTP_Security->currentIndex() == 0 &&
                                 !Ed_SMTP_User->text().trimmed().isEmpty());
}

bool TEnterProperties::backupFolderChanged() const {
    // When db.ini names no folder, the shown text is the default folder, so leaving it untouched
    // is not a change.
    return Ed_BackupPath->text().trimmed() != m_shownBackupFolder;
}

void TEnterProperties::accept() {
    const QString typed = Ed_BackupPath->text().trimmed();
    // Only a changed folder is checked. A Windows path already written in db.ini can be left as it
    // is, so the other settings still reach apply.
    if (backupFolderChanged() && base::IsWindowsPath(typed)) {
        base::dialogs().message(
            base::MessageKind::Warning,
            QStringLiteral("Le dossier des sauvegardes « %1 » est un chemin Windows, "
                           "inutilisable ici.\rIndiquez un dossier de cet ordinateur, par "
                           "exemple %2")
                .arg(typed, app::databaseConfig().dataDir + QStringLiteral("Backup/Data/")));
        // Returning without QDialog::accept keeps the dialog open. Tab 0 and the focus bring the
        // field back into view, even from the SMTP page.
        Tab_Properties->setCurrentIndex(0);
        Ed_BackupPath->setFocus();
        return;
    }
    QDialog::accept();
}

void TEnterProperties::apply() {
    base::Settings& s = base::settings();
    s.alarm = Check_ContractAlarm->isChecked();
    // Without a dossier, the numbering settings keep their stored values, because the fields
    // showed nothing of them.
    if (m_dossierOpen) {
        s.autoCalcCode = Check_Code->isChecked();
        // The typed text gives both the counter and the width of the number: 007 is 7 on three digits.
        bool isNumber = false;
        const int counter = Ed_Code->text().toInt(&isNumber);
        // An emptied field fails toInt, so the stored counter stays as it was.
        if (isNumber)
            contracts::WriteCodeCounter(counter);
        // The width is taken even when no counter was written: an emptied field sets it to 0, and
        // 42 sets it to 2.
        s.formatCodeCount = int(Ed_Code->text().size());
        s.codePrefix = Ed_Prefix->text();
        s.codeSufix = Ed_Sufix->text();
    }
    s.twainSource = Ed_TwainSource->text();
    s.showTwainUI = Check_ShowTwainUI->isChecked();
    // Clamped, so a value typed out of range is stored at the nearest limit rather than refused.
    s.maxWidth = clampedNumber(Ed_ScanMaxWidth, MinimumWidth, MaximumWidth);
    s.jpegQuality = clampedNumber(Ed_ScanJpegQuality, MinimumJpegQuality, MaximumJpegQuality);
    s.smtpName = Ed_SMTP_Name->text();
    s.smtpEmail = Ed_SMTP_Email->text();
    s.smtpHost = Ed_SMTP_Host->text();
    // An emptied port means the usual one rather than port 1.
    s.smtpPort =
        Ed_SMTP_Port->text().isEmpty() ? DefaultPort : clampedNumber(Ed_SMTP_Port, MinimumPort, MaximumPort);
    base::SmtpAccount& account = base::smtpAccount();
    account.security = Cb_SMTP_Security->currentIndex();
    // Trimmed, matching the test behind the clear-text warning.
    account.user = Ed_SMTP_User->text().trimmed();
    // The password is copied into the account whatever the save box says; the box is stored next
    // to it.
    account.password = Ed_SMTP_Password->text();
    account.savePassword = Check_SMTP_SavePassword->isChecked();
    // Saved once, after every setting and account field has been set.
    base::SaveSettings();

    // db.ini keeps its own text unless the user typed another folder; one that names none yet gets the
    // default folder written out. An emptied field changes nothing.
    const app::DatabaseConfig& config = app::databaseConfig();
    const QString typed = Ed_BackupPath->text().trimmed();
    // For example, with db.ini naming no folder and the field left at the default, write is true
    // and the default folder is saved. An empty dataDir skips the write in every case.
    const bool write = backupFolderChanged() || config.backupPath.trimmed().isEmpty();
    if (write && !typed.isEmpty() && !config.dataDir.isEmpty())
        app::SaveBackupPath(typed);
}

// The dialog lives on the stack, so apply runs while its fields still exist. A cancelled dialog
// returns false and stores nothing.
bool EditProperties(QWidget* parent) {
    TEnterProperties dialog(parent);
    if (ExecModal(dialog) != QDialog::Accepted)
        return false;
    RunCommand([&dialog] { dialog.apply(); });
    return true;
}

} // namespace ui
