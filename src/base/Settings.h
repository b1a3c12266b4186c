#pragma once

#include <QString>

namespace base {

// The user's preferences, kept for the whole process and stored in the settings file of the data folder.
// Where each one is stored, its default and whether it belongs to the open dossier are given once, in the
// table of keys in Settings.cpp; a new Settings holds the defaults.
struct Settings {
    Settings();

    // [Properties]
    bool showCopyRight;
    bool firstLaunch;
    bool testMdac;
    bool hideBigFontMsg;
    bool splash;
    int sortDocId;
    bool showCalendar;
    // [AutoCalc], for the open dossier ("AutoCalcCode#" + its Id, ...)
    bool autoCalcCode;
    QString codePrefix;
    QString codeSufix;
    int formatCodeCount;
    int codeCount; // read here; written only through WriteCodeCounter
    // [Windows]
    int left;
    int top;
    int width;
    int height;
    QString state; // "wsNormal", "wsMinimized" or "wsMaximized"
    bool style;
    int treeWidth; // the navigation tree's panel, as the user drew it; -1: never drawn
    // [Scan]
    QString twainSource;
    bool showTwainUI;
    int maxWidth;
    int jpegQuality;
    // [Contract]
    bool alarm;
    // [SMTP]
    QString smtpName;
    QString smtpEmail;
    QString smtpHost;
    int smtpPort;

    bool operator==(const Settings&) const = default;
};

Settings& settings();

// DataDir + the settings file name.
QString SettingsFilePath();

// Reads every key into settings(); a missing file or key, or an unreadable number, gives the default.
// The [AutoCalc] keys are read only while a dossier is open (globals().currentDossierId >= 0).
void LoadSettings();

// Writes settings() back, keeping the file's other lines. The [AutoCalc] keys (except the counter) only
// while a dossier is open. Throws AppError when the file cannot be written.
void SaveSettings();

// Removes the five [AutoCalc] keys of a dossier from the settings file.
void DeleteDossierSettings(int dossierId);

// "AutoCalcCode#" + 5 and its siblings.
QString DossierKey(const QString& name, int dossierId);

} // namespace base
