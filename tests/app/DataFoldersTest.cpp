/*
 * Checks how the data folder is chosen and filled at start-up. ResolveDataFolder picks and creates
 * it from the start-up option, directories.ini or the documents folder. LoadDatabaseSettings reads
 * db.ini from it, TransferInitialData copies the shipped or older database, pictures and settings
 * files, and FetchIfMissing brings single files. Each test works in a temporary program folder and
 * documents folder, with reset globals and scripted dialogs that record every message instead of
 * showing it.
 */
#include "app/DataFolders.h"
#include "base/FileHelpers.h"

#include "app/DatabaseConfig.h"
#include "app/Startup.h"
#include "base/AppError.h"
#include "base/Globals.h"
#include "base/UserDialogs.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace app;
using namespace base;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Records each wait-box call as a string ("task/maximum", "position:message" or "fermée"), so a
// test can compare the whole sequence at once.
class WaitBoxRecorder : public StartupObserver {
  public:
    void showWaitBox(const QString& task, const QString&, int maximum) override {
        steps << QStringLiteral("%1/%2").arg(task).arg(maximum);
    }
    void setWaitBoxStep(const QString& message, int position) override {
        steps << QStringLiteral("%1:%2").arg(position).arg(message);
    }
    void closeWaitBox() override { steps << QStringLiteral("fermée"); }
    QStringList steps;
};

// A program folder and a documents folder in a temporary folder, the dialogs scripted.
class DataFoldersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Globals are reset so that a data folder chosen by an earlier test cannot leak in. The
        // program folder and the install folder are the same temporary folder.
        globals() = Globals{};
        globals().programDir = globals().installDir = prog();
        QDir().mkpath(prog());
        // Messages go to the scripted dialogs. TearDown unsets them so that nothing later reaches
        // the destroyed fixture member.
        setDialogs(&shown);
    }
    void TearDown() override { setDialogs(nullptr); }

    QString prog() const { return temp.file("prog/"); }
    QString docs() const { return temp.file("docs/"); }
    // The expected default lies two levels below the documents folder, a root folder and then the
    // product folder, with the trailing slash the code returns.
    QString defaultDataDir() const { return docs() + "Carvello Software Development/Mantivo Zadovada/"; }
    QString shippedData() const { return prog() + "Ressources/DB/Data/"; }

    // DataDir in the documents folder, db.ini read.
    void prepareDataFolder() {
        // With an empty option, the choice falls to directories.ini or, without one, to the
        // documents folder.
        ResolveDataFolder({}, docs());
        LoadDatabaseSettings(globals().dataDir);
    }

    testsupport::TempFolder temp;
    ScriptedDialogs shown;
};

} // namespace

TEST_F(DataFoldersTest, DefaultDataFolderLiesInTheDocumentsWithItsWarningsAndTree) {
    ResolveDataFolder({}, docs());
    // Each of the six subfolders is created together with the folder, nested ones such as
    // Data/Access included.
    EXPECT_EQ(globals().dataDir, defaultDataDir());
    for (const char* sub : {"Export", "Html", "Backup", "Data/Access", "Data/Images", "Data/Files"})
        EXPECT_TRUE(QFileInfo(defaultDataDir() + sub).isDir()) << sub;

    const QByteArray rootWarning = readFile(docs() + "Carvello Software Development/Avertissement.txt");
    // The root warning is compared as raw bytes, so both its wording and its CR LF line ends are
    // checked.
    EXPECT_TRUE(
        rootWarning.startsWith("ATTENTION : NE SUPPRIMEZ PAS CE REPERTOIRE \r\n\r\nCe r\xE9pertoire contient "
                               "les donn\xE9"
                               "es des logiciels \xE9"
                               "dit\xE9s par Carvello Software "
                               "Developpement\r\nContact : "));
    const QByteArray productWarning = readFile(defaultDataDir() + "Avertissement.txt");
    EXPECT_TRUE(productWarning.contains("du logiciels Mantivo Zadovada \xE9"
                                        "dit\xE9s par Carvello"));
    // The web address line is built from WebAddress and must end in CR LF.
    EXPECT_TRUE(productWarning.contains(("Site web : " + WebAddress + "\r\n").toLatin1()));
    // Creating the default folder shows no message.
    EXPECT_TRUE(shown.shown().empty());

    // The warnings are written when the folders are made, not at every start.
    QFile::remove(defaultDataDir() + "Avertissement.txt");
    ResolveDataFolder({}, docs());
    EXPECT_FALSE(QFileInfo::exists(defaultDataDir() + "Avertissement.txt"));
}

TEST_F(DataFoldersTest, DirectoriesIniChoosesTheDataFolder) {
    // appexe: everything in the program folder, no product folder, no warning.
    writeFile(prog() + "directories.ini", "[Path]\r\nAppDataDir=appexe\r\n");
    // appexe makes the program folder itself the data folder; the documents folder is not even
    // created.
    ResolveDataFolder({}, docs());
    EXPECT_EQ(globals().dataDir, prog());
    EXPECT_TRUE(QFileInfo(prog() + "Data/Access").isDir());
    EXPECT_FALSE(QFileInfo::exists(prog() + "Avertissement.txt"));
    EXPECT_FALSE(QFileInfo::exists(docs()));

    // An existing folder, written with "\": no root warning, the product folder below it with its own.
    QDir().mkpath(temp.file("mine"));
    QString setting = temp.file("mine\\");
    // A lower-case section and key, with spaces around "=", are still recognised.
    writeFile(prog() + "directories.ini", ("[path]\r\nappdatadir = " + setting + "\r\n").toUtf8());
    ResolveDataFolder({}, docs());
    // The backslashes become forward slashes and the product folder is added below the named
    // folder. Only that product folder gets a warning file.
    EXPECT_EQ(globals().dataDir, temp.file("mine/Mantivo Zadovada/"));
    EXPECT_FALSE(QFileInfo::exists(temp.file("mine/Avertissement.txt")));
    EXPECT_TRUE(QFileInfo::exists(temp.file("mine/Mantivo Zadovada/Avertissement.txt")));
    EXPECT_TRUE(QFileInfo(temp.file("mine/Mantivo Zadovada/Data/Files")).isDir());

    // A Windows drive path is refused with a warning; the default folder is used.
    writeFile(prog() + "directories.ini", "[Path]\r\nAppDataDir=C:\\Donn\xE9"
                                          "es\\\r\n");
    // The refused setting falls back to the default folder, and the single warning quotes the path
    // as it was written.
    ResolveDataFolder({}, docs());
    EXPECT_EQ(globals().dataDir, defaultDataDir());
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_EQ(shown.shown()[0].kind, MessageKind::Warning);
    EXPECT_TRUE(shown.shown()[0].text.contains(QString::fromUtf8("C:\\Données\\")));

    // The start-up option names the data folder itself.
    ResolveDataFolder(temp.file("override"), docs());
    EXPECT_EQ(globals().dataDir, temp.file("override/"));
    EXPECT_TRUE(QFileInfo(temp.file("override/Data/Images")).isDir());
    EXPECT_FALSE(QFileInfo::exists(temp.file("override/Avertissement.txt")));
}

TEST_F(DataFoldersTest, FreshInstallationCopiesTheShippedDatabaseSilently) {
    // Shipped data comes from Ressources/DB/Data. SortList.def comes from Ressources/DB and
    // contrats.ini from the program folder, and both go to the root of the data folder.
    writeFile(shippedData() + "Access/CONTRACT.MDB", "shipped");
    writeFile(shippedData() + "Images/Doc1.JPG", "image");
    writeFile(shippedData() + "Images/notes.txt", "not a picture");
    writeFile(shippedData() + "Files/File2.f", "archive");
    writeFile(prog() + "Ressources/DB/SortList.def", "sort");
    writeFile(prog() + "contrats.ini", "[Properties]\r\n");
    prepareDataFolder();
    const QString dataDir = globals().dataDir;
    // Images already in the target are overwritten by the transfer.
    writeFile(dataDir + "Data/Images/Doc1.JPG", "old image");

    WaitBoxRecorder observer;
    // With no older installation present, the copy runs without a wait box and without a message.
    EXPECT_TRUE(TransferInitialData("contrats.ini", &observer));
    EXPECT_EQ(readFile(dataDir + "Data/Access/CONTRACT.MDB"), "shipped");
    EXPECT_EQ(readFile(dataDir + "Data/Images/Doc1.JPG"), "image");
    // The non-picture file in Images is not copied, while the upper-case .JPG is.
    EXPECT_FALSE(QFileInfo::exists(dataDir + "Data/Images/notes.txt"));
    EXPECT_EQ(readFile(dataDir + "Data/Files/File2.f"), "archive");
    EXPECT_EQ(readFile(dataDir + "SortList.def"), "sort");
    EXPECT_EQ(readFile(dataDir + "contrats.ini"), "[Properties]\r\n");
    // The copied database must be writable so that it can be opened for writing.
    EXPECT_TRUE(QFileInfo(dataDir + "Data/Access/CONTRACT.MDB").isWritable());
    EXPECT_TRUE(shown.shown().empty());
    EXPECT_TRUE(observer.steps.isEmpty());
    // The shipped copy is left as it was.
    EXPECT_EQ(readFile(shippedData() + "Access/CONTRACT.MDB"), "shipped");
}

TEST_F(DataFoldersTest, OlderInstallationIsCopiedAndAnnouncedOnce) {
    writeFile(shippedData() + "Access/CONTRACT.MDB", "shipped");
    // An older installation keeps its database under the program folder's Data, and that copy is
    // taken in preference to the shipped one.
    writeFile(prog() + "Data/Access/CONTRACT.MDB", "older");
    writeFile(prog() + "Data/Images/Doc7.jpg", "older image");
    writeFile(prog() + "db.ini", "[DataBase]\r\nProvider=OLEDB\r\n");
    prepareDataFolder();

    WaitBoxRecorder observer;
    EXPECT_TRUE(TransferInitialData("contrats.ini", &observer));
    const QString databaseDir = globals().dataDir + "Data/";
    EXPECT_EQ(readFile(databaseDir + "Access/CONTRACT.MDB"), "older");
    EXPECT_EQ(readFile(databaseDir + "Images/Doc7.jpg"), "older image");
    EXPECT_EQ(readFile(prog() + "Data/Access/CONTRACT.MDB"), "older"); // a copy, not a move
    // The wait box has a maximum of three and steps through the database, the images and the
    // files, then it is closed.
    EXPECT_EQ(observer.steps,
              QStringList({"TRANSFERT DES DONNEES/3", QString::fromUtf8("1:Copie de la base de données"),
                           "2:Copie des images", "3:Copie des fichiers", QString::fromUtf8("fermée")}));
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_EQ(shown.shown()[0].kind, MessageKind::Warning);
    // The announcement names the new database folder. It is recorded with its "\r" breaks, as the
    // dialogs receive it.
    EXPECT_EQ(shown.shown()[0].text,
              QString::fromUtf8("IMPORTANT !!\r\rLa base de données a été transférée dans le "
                                "réperoire :\r") +
                  databaseDir + "\r\rNE SUPPRIMEZ PAS CE REPERTOIRE");

    shown.clear();
    // A second call finds the database in place and says nothing, so the announcement appears only
    // once.
    EXPECT_TRUE(TransferInitialData("contrats.ini", &observer));
    EXPECT_TRUE(shown.shown().empty());
}

TEST_F(DataFoldersTest, ExistingDataIsKept) {
    writeFile(shippedData() + "Access/CONTRACT.MDB", "shipped");
    writeFile(shippedData() + "Images/Doc1.jpg", "image");
    writeFile(prog() + "SortList.def", "shipped sort");
    writeFile(prog() + "contrats.ini", "shipped settings");
    prepareDataFolder();
    const QString dataDir = globals().dataDir;
    writeFile(dataDir + "Data/Access/CONTRACT.MDB", "mine");
    writeFile(dataDir + "Data/Images/Doc1.jpg", "my image");
    // SORTLIST.DEF in another letter case counts as present, so no second SortList.def is created
    // beside it.
    writeFile(dataDir + "SORTLIST.DEF", "my sort");
    writeFile(dataDir + "contrats.ini", "my settings");

    EXPECT_TRUE(TransferInitialData("contrats.ini"));
    EXPECT_EQ(readFile(dataDir + "Data/Access/CONTRACT.MDB"), "mine");
    EXPECT_EQ(readFile(dataDir + "Data/Images/Doc1.jpg"), "my image");
    EXPECT_EQ(readFile(dataDir + "SORTLIST.DEF"), "my sort");
    EXPECT_FALSE(QFileInfo::exists(dataDir + "SortList.def"));
    EXPECT_EQ(readFile(dataDir + "contrats.ini"), "my settings");
    EXPECT_TRUE(shown.shown().empty());
}

TEST_F(DataFoldersTest, DatabaseFolderNamedInDbIniIsFilled) {
    writeFile(shippedData() + "Access/CONTRACT.MDB", "shipped");
    ResolveDataFolder({}, docs());
    // db.ini is written after the folder is resolved and then reloaded, so the database folder it
    // names, outside the data folder, is the one filled.
    writeFile(globals().dataDir + "db.ini", ("[DataBase]\r\nPath=" + temp.file("base") + "\r\n").toUtf8());
    LoadDatabaseSettings(globals().dataDir);
    EXPECT_TRUE(TransferInitialData("contrats.ini"));
    EXPECT_EQ(readFile(temp.file("base/Access/CONTRACT.MDB")), "shipped");
    // Files is created even though nothing was shipped for it.
    EXPECT_TRUE(QFileInfo(temp.file("base/Files")).isDir());
}

TEST_F(DataFoldersTest, MissingShippedDatabaseStopsWithTheInstallationMessage) {
    writeFile(prog() + "Ressources/DB/SortList.def", "sort");
    prepareDataFolder();
    // With neither a shipped database nor an older one, the transfer fails with exactly one
    // warning.
    EXPECT_FALSE(TransferInitialData("contrats.ini"));
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_EQ(shown.shown()[0].kind, MessageKind::Warning);
    EXPECT_EQ(shown.shown()[0].text,
              QString::fromUtf8(
                  "EXECUTION IMPOSSIBLE !!\r\rCertains composants nécessaires au bon fonctionnement de "
                  "cette application sont introuvables.\rEffectuez une nouvelle installation de "
                  "l'application afin de résoudre ce problème."));
    EXPECT_EQ(readFile(globals().dataDir + "SortList.def"), "sort"); // fetched in every case
}

TEST_F(DataFoldersTest, FetchIfMissingTakesTheFirstShippedCopy) {
    ResolveDataFolder({}, docs());
    // With copies in several places, the one in Ressources/DB is taken over the one in Maj. The
    // source name is matched whatever its letter case, and the copy gets the name that was asked
    // for.
    writeFile(prog() + "Maj/BD_134.maj", "maj");
    writeFile(prog() + "Ressources/DB/bd_134.MAJ", "ressources");
    writeFile(prog() + "Maj/only.txt", "only");
    EXPECT_TRUE(FetchIfMissing("BD_134.maj"));
    EXPECT_EQ(readFile(globals().dataDir + "BD_134.maj"), "ressources");
    writeFile(prog() + "BD_134.maj", "program");
    // The asked name differs from the present file only in case, so the existing copy, not the
    // program folder's, is what remains.
    EXPECT_TRUE(FetchIfMissing("bd_134.maj")); // already there, whatever the case
    EXPECT_EQ(readFile(globals().dataDir + "BD_134.maj"), "ressources");
    // A file found only in Maj is still fetched.
    EXPECT_TRUE(FetchIfMissing("only.txt"));
    // A file found nowhere returns false and creates nothing.
    EXPECT_FALSE(FetchIfMissing("nowhere.ini"));
    EXPECT_FALSE(QFileInfo::exists(globals().dataDir + "nowhere.ini"));
}

TEST_F(DataFoldersTest, FileHelpers) {
    // Accents on lower-case letters are removed, while the capital É is kept.
    EXPECT_EQ(RemoveAccents(QString::fromUtf8("Société générale à l'île, ça güe où ôter É")),
              QString::fromUtf8("Societe generale a l'ile, ca gue ou oter É"));

    const QString dir = temp.file("list/");
    for (const char* name : {"b.MAJ", "a.maj", "c.txt", "A2.Maj"})
        writeFile(dir + name, name);
    QDir().mkpath(dir + "d.maj");
    // The pattern matches whatever the letter case and directories such as d.maj are left out.
    // Names sort without regard to case: a.maj, A2.Maj, b.MAJ.
    EXPECT_EQ(ListFiles(dir, "*.maj"), QStringList({"a.maj", "A2.Maj", "b.MAJ"}));
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(ListFiles(temp.file("absent"), "*.maj").isEmpty());

    writeFile(temp.file("target/b.MAJ"), "old");
    // An existing target file is overwritten, and the upper-case pattern still matches the
    // mixed-case names.
    CopyFolderFiles(dir, temp.file("target"), "*.MAJ");
    EXPECT_EQ(readFile(temp.file("target/b.MAJ")), "b.MAJ");
    EXPECT_EQ(readFile(temp.file("target/A2.Maj")), "A2.Maj");
    EXPECT_FALSE(QFileInfo::exists(temp.file("target/c.txt")));
    // Copying a folder onto itself must leave every file readable with its contents.
    CopyFolderFiles(dir, dir, "*.maj"); // onto itself: nothing lost
    EXPECT_EQ(readFile(dir + "a.maj"), "a.maj");

    // Each lone CR and each CR LF becomes CR LF, and the final CR gives one line end, not two.
    WriteTextFile(temp.file("t.txt"), QString::fromUtf8("première\rdeux\r\ntrois\r"));
    EXPECT_EQ(readFile(temp.file("t.txt")), "premi\xE8re\r\ndeux\r\ntrois\r\n");
    // A missing folder is not created, so the write throws AppError.
    EXPECT_THROW(WriteTextFile(temp.file("absent/t.txt"), "x"), AppError);

    // A drive letter with either kind of slash counts as a Windows path, and so does a UNC start.
    // A colon later in the path does not, nor does a relative path with backslashes.
    EXPECT_TRUE(IsWindowsPath("C:\\Program Files\\"));
    EXPECT_TRUE(IsWindowsPath("d:/data"));
    EXPECT_TRUE(IsWindowsPath("\\\\serveur\\partage"));
    EXPECT_FALSE(IsWindowsPath("/home/c:/x"));
    EXPECT_FALSE(IsWindowsPath("Data\\"));
    // Backslashes become slashes, a relative setting is placed below the base folder, and a
    // trailing slash is added. A leading backslash makes the setting absolute, so the base is
    // ignored.
    EXPECT_EQ(FolderFromSetting("Base\\Sub", "/srv/data/"), "/srv/data/Base/Sub/");
    EXPECT_EQ(FolderFromSetting("\\srv\\base\\", "/x/"), "/srv/base/");
}
