#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {

// The properties dialog: numbering of the open dossier, scanner, start-up action, database folders and
// mail server.
class TEnterProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TEnterProperties(QWidget* parent = nullptr);

    // Stores the fields into the settings and saves them (the numbering counter at once), and the backup
    // folder into db.ini when the user changed it (or when db.ini names none yet).
    void apply();

    // Refuses a backup folder typed as a Windows path: the dialog stays open.
    void accept() override;

    QLabel* Title = nullptr;
    QTabWidget* Tab_Properties = nullptr;
    QGroupBox* Group_Code = nullptr;
    QLabel* Lab_CodeClosed = nullptr;
    QCheckBox* Check_Code = nullptr;
    QLineEdit* Ed_Code = nullptr;
    QLineEdit* Ed_Prefix = nullptr;
    QLineEdit* Ed_Sufix = nullptr;
    QLineEdit* Ed_TwainSource = nullptr;
    QPushButton* Btn_Source = nullptr;
    QCheckBox* Check_ShowTwainUI = nullptr;
    QLineEdit* Ed_ScanMaxWidth = nullptr;
    QLineEdit* Ed_ScanJpegQuality = nullptr;
    QCheckBox* Check_ContractAlarm = nullptr;
    QLineEdit* Ed_BackupPath = nullptr;
    QLineEdit* Ed_DatabasePath = nullptr;
    QLineEdit* Ed_SMTP_Name = nullptr;
    QLineEdit* Ed_SMTP_Email = nullptr;
    QLineEdit* Ed_SMTP_Host = nullptr;
    QLineEdit* Ed_SMTP_Port = nullptr;
    QComboBox* Cb_SMTP_Security = nullptr;
    QLineEdit* Ed_SMTP_User = nullptr;
    QLineEdit* Ed_SMTP_Password = nullptr;
    QCheckBox* Check_SMTP_SavePassword = nullptr;
    QLabel* Lab_SMTP_InClear = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  private:
    QWidget* buildGeneralPage();
    QGroupBox* buildCodeGroup(QWidget* page);
    void showLoginInClear();
    QGroupBox* buildScanGroup(QWidget* page);
    QGroupBox* buildOpeningGroup(QWidget* page);
    QGroupBox* buildDatabaseGroup(QWidget* page);
    QWidget* buildMailPage();
    QGroupBox* buildMailAccountGroup(QWidget* page);
    QLineEdit* textEdit(const char* name, const QString& text, int maxLength);
    QLineEdit* numberEdit(const char* name, int value, int digits);
    bool backupFolderChanged() const;

    bool m_dossierOpen = false;
    QString m_shownBackupFolder; // db.ini's text as written, else the default folder
};

// The menu's "Propriétés": true when the dialog was confirmed (the settings are then saved).
bool EditProperties(QWidget* parent);

} // namespace ui
