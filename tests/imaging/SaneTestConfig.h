#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// SANE reads the folder of its configuration once, when a program first starts it: the tests point it at
// a copy of their own (tests/imaging/sane: the test backend alone) before main runs, never at the
// machine's. The copy lets a test change it, for example to take every scanner away.
namespace sanetest {

inline QTemporaryDir& configFolder() {
    static QTemporaryDir folder;
    return folder;
}

inline QString configFile(const QString& name) {
    return configFolder().filePath(name);
}

// Writes one file of the configuration, the library reads it again when it next starts.
inline void writeConfig(const QString& name, const QByteArray& text) {
    QFile file(configFile(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

// The configuration as the tests ship it.
inline void restoreConfig() {
    for (const char* name : {"dll.conf", "test.conf"}) {
        QFile shipped(QStringLiteral(CONTRATS_SOURCE_DIR "/tests/imaging/sane/") + QLatin1String(name));
        if (shipped.open(QIODevice::ReadOnly))
            writeConfig(QLatin1String(name), shipped.readAll());
    }
}

inline const bool configured = [] {
    restoreConfig();
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(configFolder().path()));
    return true;
}();

// The product name of the test backend's scanners.
inline const QString TestScanner = QStringLiteral("Noname frontend-tester");

} // namespace sanetest
