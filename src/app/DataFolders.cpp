#include "app/DataFolders.h"
#include "base/FileHelpers.h"

#include "app/DatabaseConfig.h"
#include "app/RemovableDrive.h"
#include "app/Startup.h"
#include "base/AppError.h"
#include "base/Globals.h"
#include "base/IniFile.h"
#include "base/UserDialogs.h"
#include "base/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace app {

namespace {

const QString DataRootName = QStringLiteral("Carvello Software Development/");
const QString WarningFileName = QStringLiteral("Avertissement.txt");

QString contactLines() {
    return QStringLiteral("\rContact : ") + base::SupportEmail + QStringLiteral("\rSite web : ") +
           base::WebAddress;
}

QString dataRootWarning() {
    return QStringLiteral(
               "ATTENTION : NE SUPPRIMEZ PAS CE REPERTOIRE \r\rCe répertoire contient les données des "
               "logiciels édités par Carvello Software Developpement") +
           contactLines();
}

QString productWarning() {
    return QStringLiteral(
               "ATTENTION : NE SUPPRIMEZ PAS CE REPERTOIRE \r\rCe répertoire contient les données du "
               "logiciels ") +
           base::ProductName + QStringLiteral(" édités par Carvello Software Developpement") + contactLines();
}

// Creates the folder with its warning file when it is not there yet; failures leave it missing.
void createWithWarning(const QString& folder, const QString& warning) {
    if (QFileInfo::exists(folder))
        return;
    if (!QDir().mkpath(folder))
        return;
    try {
        base::WriteTextFile(folder + WarningFileName, warning);
    } catch (const base::AppError&) {
        // The write test of start-up reports a folder that cannot be written.
    }
}

void createDataTree(const QString& dataDir) {
    for (const char* sub : {"Export", "Html", "Backup", "Data", "Data/Access", "Data/Images", "Data/Files"})
        QDir().mkpath(dataDir + QLatin1String(sub));
}

} // namespace

QString DocumentsFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/Documents");
    return base::withSlash(folder);
}

void ResolveDataFolder(const QString& dataDirOverride, const QString& documentsFolder) {
    base::Globals& g = base::globals();
    if (!dataDirOverride.isEmpty()) {
        g.dataDir = base::withSlash(QDir(dataDirOverride).absolutePath());
        QDir().mkpath(g.dataDir);
        createDataTree(g.dataDir);
        return;
    }

    QString setting = base::IniFile(g.installDir + QStringLiteral("directories.ini"))
                          .value(QStringLiteral("Path"), QStringLiteral("AppDataDir"));
    // A copy carried on a removable drive keeps its data with it, from one computer to the next.
    if (setting == QLatin1String("appexe") || IsOnRemovableDrive(g.programDir)) {
        g.dataDir = g.programDir;
        createDataTree(g.dataDir);
        return;
    }
    if (base::IsWindowsPath(setting)) {
        base::dialogs().message(
            base::MessageKind::Warning,
            QStringLiteral("Le dossier de données « %1 » indiqué dans directories.ini est un chemin "
                           "Windows, inutilisable ici.\rLe dossier de données par défaut est utilisé.")
                .arg(setting));
        setting.clear();
    }
    const QString root =
        setting.isEmpty()
            ? base::withSlash(documentsFolder.isEmpty() ? DocumentsFolder() : documentsFolder) + DataRootName
            : base::FolderFromSetting(setting, g.installDir);
    createWithWarning(root, dataRootWarning());
    g.dataDir = root + base::RemoveAccents(base::ProductName) + QLatin1Char('/');
    createWithWarning(g.dataDir, productWarning());
    createDataTree(g.dataDir);
}

bool TransferInitialData(const QString& settingsFileName, StartupObserver* observer) {
    const base::Globals& g = base::globals();
    const DatabaseConfig& config = databaseConfig();
    const QString relative = config.relativeDatabaseFile();
    bool result = true;

    if (!QFileInfo::exists(config.databaseDir + relative)) {
        for (const char* sub : {"", "Access", "Images", "Files"})
            QDir().mkpath(config.databaseDir + QLatin1String(sub));

        // An older installation kept its data in the program folder, next to its db.ini.
        const bool olderInstallation =
            QFileInfo::exists(g.programDir + QStringLiteral("Data/") + relative) &&
            (!base::FindFileIgnoringCase(g.programDir, QStringLiteral("dsn.ini")).isEmpty() ||
             !base::FindFileIgnoringCase(g.programDir, DatabaseIniName).isEmpty());
        const QString source = olderInstallation ? g.programDir + QStringLiteral("Data/")
                                                 : g.programDir + QStringLiteral("Ressources/DB/Data/");
        const bool announce = olderInstallation && observer;

        if (QFileInfo(source + relative).isFile()) {
            if (announce)
                observer->showWaitBox(QStringLiteral("TRANSFERT DES DONNEES"),
                                      QStringLiteral("Quelques instants, SVP ..."), 3);
            if (announce)
                observer->setWaitBoxStep(QStringLiteral("Copie de la base de données"), 1);
            const QString target = config.databaseDir + config.oledbFileName;
            if (!QFileInfo::exists(target))
                base::CopyUserWritable(source + relative, target);
            if (announce)
                observer->setWaitBoxStep(QStringLiteral("Copie des images"), 2);
            base::CopyFolderFiles(source + QStringLiteral("Images/"),
                                  config.databaseDir + QStringLiteral("Images/"), QStringLiteral("*.jpg"));
            if (announce)
                observer->setWaitBoxStep(QStringLiteral("Copie des fichiers"), 3);
            base::CopyFolderFiles(source + QStringLiteral("Files/"),
                                  config.databaseDir + QStringLiteral("Files/"), QStringLiteral("*.f"));
            if (announce)
                observer->closeWaitBox();
            if (olderInstallation)
                base::dialogs().message(
                    base::MessageKind::Warning,
                    QStringLiteral("IMPORTANT !!\r\rLa base de données a été transférée dans le "
                                   "réperoire :\r") +
                        config.databaseDir + QStringLiteral("\r\rNE SUPPRIMEZ PAS CE REPERTOIRE"));
        } else {
            result = false;
            base::dialogs().message(
                base::MessageKind::Warning,
                QStringLiteral("EXECUTION IMPOSSIBLE !!\r\rCertains composants nécessaires au bon "
                               "fonctionnement de cette application sont introuvables.\rEffectuez une "
                               "nouvelle installation de l'application afin de résoudre ce problème."));
        }
    }

    base::FetchIfMissing(QStringLiteral("SortList.def"));
    base::FetchIfMissing(settingsFileName);
    return result;
}

} // namespace app
