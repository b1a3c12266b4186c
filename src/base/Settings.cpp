/*
 * Keeps the process-wide preferences in one Settings object and maps each member to a section and
 * key of the settings file through one static table of rows. Each row pairs a member pointer with
 * a fallback of the same type, so the constructor, LoadSettings and SaveSettings all walk the
 * table and let std::visit pick IniFile's bool, int or text accessor. Dossier rows get the open
 * dossier's Id appended, are read only while one is open, and the counter row is never written by
 * SaveSettings. The SMTP account keys use the same file object in both directions.
 */
#include "base/Settings.h"

#include "base/Globals.h"
#include "base/IniFile.h"
#include "base/SmtpAccount.h"

#include <type_traits>
#include <variant>
#include <vector>

namespace base {

namespace {

// Decides for each row whether LoadSettings, SaveSettings and DeleteDossierSettings touch the key;
// both dossier scopes carry the Id suffix.
enum class Scope {
    Program, // always read and written
    Dossier, // the open dossier's key ("AutoCalcCode#" + its Id), read and written only while one is open
    Counter, // a dossier key read with the others but written only by the code numbering
};

// Texts that the settings hold in fixed-size fields are cut at this length when read.
constexpr int TextLimit = 255;
// Cut applies only when reading: a text is written back as held, however long.
enum class Length { Any, Cut };

using Member = std::variant<bool Settings::*, int Settings::*, QString Settings::*>;
using Value = std::variant<bool, int, QString>;

// One row of the table; the alternative held in fallback must match the member's type, since
// setDefault and read take it with std::get.
struct Key {
    QString section;
    QString name;
    Member member;
    Value fallback;
    Scope scope;
    Length length = Length::Any;
};

// These three builders give each fallback the same type as the member pointer it goes with.
Key flag(const char* section, const char* name, bool Settings::*member, bool fallback,
         Scope scope = Scope::Program) {
    return {QLatin1String(section), QLatin1String(name), member, fallback, scope};
}

Key number(const char* section, const char* name, int Settings::*member, int fallback,
           Scope scope = Scope::Program) {
    return {QLatin1String(section), QLatin1String(name), member, fallback, scope};
}

Key text(const char* section, const char* name, QString Settings::*member, const char* fallback,
         Length length, Scope scope = Scope::Program) {
    return {QLatin1String(section), QLatin1String(name), member, QLatin1String(fallback), scope, length};
}

// Every key of the settings file, in the order a new file lists them.
const std::vector<Key>& keys() {
    // Built once on first call; every loop in this file visits the rows in this order.
    static const std::vector<Key> table{
        flag("Properties", "ShowCopyRight", &Settings::showCopyRight, true),
        flag("Properties", "FirstLaunch", &Settings::firstLaunch, true),
        flag("Properties", "TestMdac", &Settings::testMdac, false),
        flag("Properties", "HideBigFontMsg", &Settings::hideBigFontMsg, false),
        flag("Properties", "Splash", &Settings::splash, true),
        number("Properties", "SortDocId", &Settings::sortDocId, 1),
        flag("Properties", "ShowCalendar", &Settings::showCalendar, false),

        flag("AutoCalc", "AutoCalcCode", &Settings::autoCalcCode, false, Scope::Dossier),
        text("AutoCalc", "CodePrefix", &Settings::codePrefix, "", Length::Cut, Scope::Dossier),
        text("AutoCalc", "CodeSufix", &Settings::codeSufix, "", Length::Cut, Scope::Dossier),
        number("AutoCalc", "FormatCodeCount", &Settings::formatCodeCount, 1, Scope::Dossier),
        number("AutoCalc", "CodeCount", &Settings::codeCount, 1, Scope::Counter),

        number("Windows", "Left", &Settings::left, -1),
        number("Windows", "Top", &Settings::top, -1),
        number("Windows", "Width", &Settings::width, -1),
        number("Windows", "Height", &Settings::height, -1),
        text("Windows", "State", &Settings::state, "", Length::Cut),
        flag("Windows", "Style", &Settings::style, false),
        number("Windows", "TreeWidth", &Settings::treeWidth, -1),

        text("Scan", "TwainSource", &Settings::twainSource, "", Length::Any),
        flag("Scan", "ShowTwainUI", &Settings::showTwainUI, false),
        number("Scan", "MaxWidth", &Settings::maxWidth, 5000),
        number("Scan", "JpegQuality", &Settings::jpegQuality, 100),

        flag("Contract", "Alarm", &Settings::alarm, false),

        text("SMTP", "Name", &Settings::smtpName, "", Length::Cut),
        text("SMTP", "Email", &Settings::smtpEmail, "", Length::Cut),
        text("SMTP", "Host", &Settings::smtpHost, "", Length::Cut),
        number("SMTP", "Port", &Settings::smtpPort, 25),
    };
    return table;
}

// A negative Id means no dossier is open.
bool dossierOpen() {
    return globals().currentDossierId >= 0;
}

// The key's name in the file: a dossier's keys carry the dossier's Id.
QString fileKey(const Key& key) {
    // With dossier 5 open, the Counter row CodeCount is looked up as CodeCount#5.
    return key.scope == Scope::Program ? key.name : DossierKey(key.name, globals().currentDossierId);
}

void setDefault(Settings& s, const Key& key) {
    std::visit(
        [&](auto member) {
            using Type = std::remove_cvref_t<decltype(s.*member)>;
            // Type is the member's plain type, so a bool, int or QString member takes the matching
            // fallback alternative.
            s.*member = std::get<Type>(key.fallback);
        },
        key.member);
}

void read(const IniFile& ini, Settings& s, const Key& key) {
    const QString name = fileKey(key);
    std::visit(
        [&](auto member) {
            using Type = std::remove_cvref_t<decltype(s.*member)>;
            // IniFile gets the fallback for a missing key, so such a member ends at its table
            // default.
            const Type& fallback = std::get<Type>(key.fallback);
            if constexpr (std::is_same_v<Type, bool>)
                s.*member = ini.boolValue(key.section, name, fallback);
            else if constexpr (std::is_same_v<Type, int>)
                s.*member = ini.intValue(key.section, name, fallback);
            else {
                const QString value = ini.value(key.section, name, fallback);
                // A 300-character CodePrefix is kept as its first 255 characters; Length::Any rows
                // keep the whole text.
                s.*member = key.length == Length::Cut ? value.left(TextLimit) : value;
            }
        },
        key.member);
}

void write(IniFile& ini, const Settings& s, const Key& key) {
    const QString name = fileKey(key);
    std::visit(
        [&](auto member) {
            using Type = std::remove_cvref_t<decltype(s.*member)>;
            if constexpr (std::is_same_v<Type, bool>)
                ini.setBool(key.section, name, s.*member);
            else if constexpr (std::is_same_v<Type, int>)
                ini.setInt(key.section, name, s.*member);
            else
                ini.setValue(key.section, name, s.*member);
        },
        key.member);
}

} // namespace

// Every member, dossier ones included, starts at its table fallback, so a Settings built before
// LoadSettings holds the defaults.
Settings::Settings() {
    for (const Key& key : keys())
        setDefault(*this, key);
}

Settings& settings() {
    // Built on first use; LoadSettings and SaveSettings both work on this one instance.
    static Settings instance;
    return instance;
}

QString SettingsFilePath() {
    return globals().dataDir + SettingsFileName;
}

QString DossierKey(const QString& name, int dossierId) {
    // DossierKey("CodePrefix", 5) gives "CodePrefix#5".
    return name + QLatin1Char('#') + QString::number(dossierId);
}

void LoadSettings() {
    const IniFile ini(SettingsFilePath());
    Settings& s = settings();
    // Without an open dossier the numbering keeps the values of the last one.
    for (const Key& key : keys())
        if (key.scope == Scope::Program || dossierOpen())
            read(ini, s, key);
    // The SMTP account keys are read from the same parsed file, after the table rows.
    ReadSmtpAccount(ini);
}

void SaveSettings() {
    // Read again first: the command-line tool and the counter write the same file.
    const QString path = SettingsFilePath();
    // Rows not written below keep what the file holds now.
    IniFile ini(path);
    const Settings& s = settings();
    // Counter rows are always skipped, and Dossier rows are skipped when none is open, so
    // CodeCount stays as the file has it.
    for (const Key& key : keys())
        if (key.scope == Scope::Program || (key.scope == Scope::Dossier && dossierOpen()))
            write(ini, s, key);
    // Called before save, so the account keys go out in the same write.
    WriteSmtpAccount(ini);
    ini.save(path);
}

void DeleteDossierSettings(int dossierId) {
    const QString path = SettingsFilePath();
    IniFile ini(path);
    bool removed = false;
    for (const Key& key : keys())
        if (key.scope != Scope::Program)
            removed |= ini.remove(key.section, DossierKey(key.name, dossierId));
    // A dossier with no stored keys leaves the file untouched.
    if (removed)
        ini.save(path);
}

} // namespace base
