/*
 * Decides where the program keeps its data and fills that place on first start. ResolveDataFolder
 * sets the global data folder from an explicit override, from a directories.ini setting, from the
 * program folder (when the setting asks for it or the program sits on a removable drive), or else
 * from a folder under Documents, creating the standard subfolders and, for the default and
 * configured roots, a warning file in each new folder. TransferInitialData, when the configured
 * database file is missing, copies a database, its images and its files either from an older
 * installation's program folder or from the bundled resources, optionally showing progress through
 * the observer. The database copy uses POSIX calls directly so that a failed copy is deleted and
 * its errno becomes a French cause shown to the user.
 */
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
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

// The trailing slash matters: the product folder name is appended to this directly.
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
    // An existing folder is left as it is, even without its warning file.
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

// Groups errno values into causes a user can act on; EEXIST comes from the exclusive open in
// copyWhole when the target name is taken, and any other value is shown by its number.
QString copyFailureCause(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("le disque est plein");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("le dossier est en lecture seule");
    case EISDIR:
    case EEXIST:
        return QStringLiteral("un dossier ou un fichier porte déjà ce nom");
    default:
        return QStringLiteral("erreur du système n° %1").arg(error);
    }
}

// Copies a file, made writable by its owner; what was written is removed when the copy fails, so that a
// part of the database never passes for the whole. Returns the cause of a failure in French, else empty.
QString copyWhole(const QString& source, const QString& target) {
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return QStringLiteral("la base de données livrée avec le logiciel ne peut pas être lue");
    const QByteArray targetName = QFile::encodeName(target);
    // O_EXCL makes the open fail on an existing target, so no file is overwritten; the permissions
    // 0644 are still reduced by the process umask.
    const int out = ::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    int error = out < 0 ? errno : 0;
    if (out >= 0) {
        char buffer[65536];
        ssize_t got = 0;
        // read returns 0 at end of file; an interrupted read resets the error to 0 and loops to
        // read again.
        while (error == 0 && (got = ::read(in, buffer, sizeof buffer)) != 0) {
            if (got < 0) {
                error = errno == EINTR ? 0 : errno;
                continue;
            }
            // write may take less than asked, so the loop resumes at done: 65536 bytes read and
            // 40000 written leaves 25536 to write from offset 40000.
            for (ssize_t done = 0; error == 0 && done < got;) {
                const ssize_t written = ::write(out, buffer + done, size_t(got - done));
                if (written < 0)
                    error = errno == EINTR ? 0 : errno;
                else
                    done += written;
            }
        }
        // A failing close also fails the copy, but an earlier error is kept as the cause.
        if (::close(out) != 0 && error == 0)
            error = errno;
        // The partial file is removed so that a later start finds no database and copies again.
        if (error != 0)
            ::unlink(targetName.constData());
    }
    ::close(in);
    return error == 0 ? QString() : copyFailureCause(error);
}

void createDataTree(const QString& dataDir) {
    // mkpath also creates missing parents and succeeds on existing folders, so calling this on
    // every start is harmless.
    for (const char* sub : {"Export", "Html", "Backup", "Data", "Data/Access", "Data/Images", "Data/Files"})
        QDir().mkpath(dataDir + QLatin1String(sub));
}

} // namespace

QString DocumentsFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to a Documents folder under the home folder when the platform reports no
    // documents location.
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/Documents");
    return base::withSlash(folder);
}

void ResolveDataFolder(const QString& dataDirOverride, const QString& documentsFolder) {
    base::Globals& g = base::globals();
    // An explicit folder is used as given, made absolute, without warning files.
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
    // A Windows-style path cannot be used here, so the user is warned and the setting is cleared,
    // which selects the Documents default below.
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
    // The product name without accents names the data folder inside the root.
    g.dataDir = root + base::RemoveAccents(base::ProductName) + QLatin1Char('/');
    createWithWarning(g.dataDir, productWarning());
    createDataTree(g.dataDir);
}

bool TransferInitialData(const QString& settingsFileName, StartupObserver* observer) {
    const base::Globals& g = base::globals();
    const DatabaseConfig& config = databaseConfig();
    const QString relative = config.relativeDatabaseFile();
    bool result = true;

    // Everything up to the fetches below runs only when the database file is missing; an existing
    // database is never replaced.
    if (!QFileInfo::exists(config.databaseDir + relative)) {
        for (const char* sub : {"", "Access", "Images", "Files"})
            QDir().mkpath(config.databaseDir + QLatin1String(sub));

        // An older installation kept its data in the program folder, next to its db.ini.
        const bool olderInstallation =
            QFileInfo::exists(g.programDir + QStringLiteral("Data/") + relative) &&
            (!base::FindFileIgnoringCase(g.programDir, QStringLiteral("dsn.ini")).isEmpty() ||
             !base::FindFileIgnoringCase(g.programDir, DatabaseIniName).isEmpty());
        // An older installation needs both its database under the program's Data folder and a
        // dsn.ini or database ini file beside the program; otherwise the bundled copy is used.
        const QString source = olderInstallation ? g.programDir + QStringLiteral("Data/")
                                                 : g.programDir + QStringLiteral("Ressources/DB/Data/");
        // The wait box appears only for a transfer from an older installation, and only when an
        // observer was given.
        const bool announce = olderInstallation && observer;

        if (QFileInfo(source + relative).isFile()) {
            if (announce)
                observer->showWaitBox(QStringLiteral("TRANSFERT DES DONNEES"),
                                      QStringLiteral("Quelques instants, SVP ..."), 3);
            if (announce)
                observer->setWaitBoxStep(QStringLiteral("Copie de la base de données"), 1);
            const QString target = config.databaseDir + config.oledbFileName;
            // An existing target file is not copied over, and the cause stays empty.
            const QString cause =
                QFileInfo::exists(target) ? QString() : copyWhole(source + relative, target);
            if (!cause.isEmpty()) {
                if (announce)
                    observer->closeWaitBox();
                base::dialogs().message(
                    base::MessageKind::Error,
                    QStringLiteral("EXECUTION IMPOSSIBLE !!\r\rLa base de données n'a pas pu être copiée "
                                   "dans « %1 » : %2.\r(Copie de « %3 ».)")
                        .arg(QDir::toNativeSeparators(target), cause,
                             QDir::toNativeSeparators(source + relative)));
                // A failed database copy stops here, before images, files and the fetches below.
                return false;
            }
            if (announce)
                observer->setWaitBoxStep(QStringLiteral("Copie des images"), 2);
            // Only .jpg images and .f files are copied from each folder.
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
            // Without a source database the function reports false, yet still fetches the files
            // below.
            result = false;
            base::dialogs().message(
                base::MessageKind::Warning,
                QStringLiteral("EXECUTION IMPOSSIBLE !!\r\rCertains composants nécessaires au bon "
                               "fonctionnement de cette application sont introuvables.\rEffectuez une "
                               "nouvelle installation de l'application afin de résoudre ce problème."));
        }
    }

    // These fetches run on every start that reaches this point, whether or not data was
    // transferred.
    base::FetchIfMissing(QStringLiteral("SortList.def"));
    base::FetchIfMissing(settingsFileName);
    return result;
}

} // namespace app
