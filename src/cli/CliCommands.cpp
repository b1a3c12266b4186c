/*
 * Dispatches a command line of the tool. An optional leading --data-dir is made absolute and
 * removed, help is answered on stdout, and the first remaining word picks the command function,
 * which gets the rest of the arguments. Every command except create-database and image also gets
 * the data folder. An AppError thrown by any command is caught here, printed on stderr and turned
 * into status 1. An unknown word prints a message and then the usage, with status 2.
 */
#include "cli/CliCommands.h"

#include "base/AppError.h"
#include "cli/AlarmsCommand.h"
#include "cli/AttachmentCommands.h"
#include "cli/Console.h"
#include "cli/CreateDatabaseCommand.h"
#include "cli/DossierCommand.h"
#include "cli/ExchangeCommands.h"
#include "cli/FixtureCommand.h"
#include "cli/HtmlCommand.h"
#include "cli/ImageCommands.h"
#include "cli/InitCommand.h"
#include "cli/KeywordsCommand.h"
#include "cli/MailCommand.h"
#include "cli/MaintenanceCommands.h"
#include "cli/QueryCommand.h"
#include "cli/ReportCommand.h"
#include "cli/SearchCommand.h"
#include "cli/SqlCommand.h"
#include "cli/StatCommand.h"
#include "cli/UpdateScriptCommand.h"

#include <QDir>

namespace cli {

namespace {

// One French text serves both usage() on stderr and help() on stdout. Lines are padded so the
// descriptions start in one column.
QString usageText() {
    return QStringLiteral(
        "Usage : contrats-cli [--data-dir DOSSIER] COMMANDE\n"
        "Sans --data-dir, le dossier de données est celui du programme.\n"
        "Commandes :\n"
        "  init                                 démarre comme le programme et affiche les dossiers et la\n"
        "                                       version de la base\n"
        "  sql \"INSTRUCTION\"                    exécute une instruction SQL Jet ; un SELECT affiche ses\n"
        "                                       lignes séparées par des tabulations (\\t, \\r et \\n dans\n"
        "                                       une valeur), les autres le nombre de lignes modifiées\n"
        "  fixture --contracts N [--seed S] [--name NOM]\n"
        "                                       ajoute un dossier de démonstration de N contrats\n"
        "  create-database SCHEMA.sql FICHIER   crée une base vide à partir d'un script\n"
        "  dossier add NOM [--password MOT]     crée un dossier et affiche son Id\n"
        "  dossier list                         affiche les dossiers : Id, nom, mot de passe (oui/non)\n"
        "  backup FICHIER                       sauvegarde la base, ses images et ses fichiers dans\n"
        "                                       l'archive FICHIER (.bkp), remplacée si elle existe\n"
        "  restore FICHIER                      remplace la base, ses images et ses fichiers par ceux\n"
        "                                       de l'archive FICHIER\n"
        "  compact                              compacte la base\n"
        "  maj FICHIER                          exécute le script de mise à jour FICHIER (.maj) sans\n"
        "                                       question et affiche les lignes écrites dans Maj.Log\n"
        "  image resample ENTRÉE SORTIE.bmp --size LxH\n"
        "                                       rééchantillonne l'image ENTRÉE à L x H pixels et l'écrit\n"
        "                                       en BMP 24 bits\n"
        "  image thumbnail ENTRÉE SORTIE.bmp --box LxH\n"
        "                                       écrit en BMP 24 bits la vignette de l'image ENTRÉE pour\n"
        "                                       un cadre de L x H pixels (ajustée, centrée sur du blanc)\n"
        "  page add CONTRAT FICHIER --title TITRE\n"
        "                                       ajoute l'image FICHIER au contrat comme page (image et\n"
        "                                       vignette enregistrées) et affiche son Id\n"
        "  file attach CONTRAT FICHIER          joint le fichier FICHIER au contrat et affiche son Id\n"
        "  file extract FICHIER_ID DESTINATION  écrit le fichier joint dans DESTINATION (remplacée si\n"
        "                                       elle existe)\n"
        "  search where --dossier ID [--criteria FICHIER.req]\n"
        "                                       affiche la clause WHERE de la sélection enregistrée\n"
        "                                       dans FICHIER (aucun critère sans fichier) pour le dossier\n"
        "  search run --dossier ID --criteria FICHIER.req\n"
        "                                       affiche les contrats sélectionnés : Id, désignation,\n"
        "                                       n° de contrat, dans l'ordre de tri de SortList.def\n"
        "  keywords --dossier ID \"MOTS CLÉS\"\n"
        "                                       affiche les contrats du dossier dont les mots clés\n"
        "                                       contiennent l'un des mots : Id, désignation, n° de contrat\n"
        "  alarms --dossier ID [--date JJ/MM/AAAA]\n"
        "                                       affiche les contrats du dossier en alerte ce jour-là\n"
        "                                       (aujourd'hui sans --date) : Id, désignation, n° de\n"
        "                                       contrat, échéance, dans l'ordre de tri de SortList.def\n"
        "  export --dossier ID --field LIBELLÉ [--field LIBELLÉ ...] --sep SÉP [--criteria FICHIER.req] "
        "SORTIE\n"
        "                                       exporte les contrats du dossier (ceux de la sélection\n"
        "                                       enregistrée avec --criteria) dans le fichier texte SORTIE,\n"
        "                                       colonnes dans l'ordre des --field ; affiche leur nombre\n"
        "  import --dossier ID FICHIER --sep SÉP [--link \"Libellé=Colonne\" ...]\n"
        "         [--auto-code PRÉFIXE,DÉBUT,SUFFIXE]\n"
        "                                       importe les lignes du fichier texte dans le dossier\n"
        "                                       (colonnes liées par leur en-tête sans --link ; colonne :\n"
        "                                       son en-tête ou son numéro à partir de 1) ; affiche le\n"
        "                                       nombre de contrats importés (SÉP : tab pour la tabulation)\n"
        "  query sql FICHIER --dossier ID       affiche le SQL de la requête enregistrée dans FICHIER\n"
        "                                       (texte Windows-1252), une ligne par clause\n"
        "  query run FICHIER --dossier ID [--html SORTIE] [--text SORTIE]\n"
        "                                       exécute la requête sur le dossier et écrit la page du\n"
        "                                       résultat et sa forme texte (sur la sortie sans fichier)\n"
        "  report fich|list|people|companies --dossier ID [--contract ID] [--criteria FICHIER.req]\n"
        "         --pdf SORTIE.pdf              écrit en PDF la fiche du contrat, la liste des contrats du\n"
        "                                       dossier (ou de la sélection enregistrée), des personnes\n"
        "                                       physiques ou des personnes morales\n"
        "  html sheet|list|people|companies --dossier ID [--contract ID] [--criteria FICHIER.req] DOSSIER\n"
        "                                       écrit dans DOSSIER les pages html de la fiche du contrat,\n"
        "                                       de la liste des contrats (sélection de FICHIER ou tout le\n"
        "                                       dossier), des personnes physiques ou morales\n"
        "  mail --to ADRESSE [--cc ADRESSE] --subject OBJET [--body TEXTE] [--attach FICHIER]...\n"
        "       [--priority] [--receipt]        envoie un message avec les paramètres SMTP de\n"
        "                                       contrats.ini ; les copies partent en copies cachées\n"
        "  stat run FICHIER --dossier ID [--html1 SORTIE] [--html2 SORTIE] [--text SORTIE]\n"
        "                                       exécute le script de statistique FICHIER sur le dossier :\n"
        "                                       page de la statistique, page de la liste, tableau en\n"
        "                                       texte (affiché sans SORTIE)\n"
        "  --help, -h                           affiche cette aide");
}

// A command line the tool cannot run: the usage goes to stderr with the status of wrong use.
int usage() {
    printError(usageText());
    return 2;
}

// Asked for (or nothing asked at all): the usage is the answer, on stdout, and the run succeeded.
int help() {
    printLine(usageText());
    return 0;
}

// Help is only recognised as the sole argument. "--help x" reaches the dispatcher, where "--help"
// is an unknown command and gives status 2.
bool asksForHelp(const QStringList& args) {
    return args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"));
}

} // namespace

int run(const QStringList& arguments) {
    // An empty command line counts as asking for help, with status 0.
    if (arguments.isEmpty())
        return help();
    // A copy, because the data-dir option and the command word are removed from it.
    QStringList args = arguments;
    QString dataDir;
    // --data-dir is only recognised in first place. Anywhere else it is passed on to the command
    // as an ordinary argument.
    if (args[0] == QLatin1String("--data-dir")) {
        // "--data-dir" with no value, or with an empty one, is wrong use.
        if (args.size() < 2 || args[1].isEmpty())
            return usage();
        // A relative folder is resolved against the current directory: "data" run from /work
        // becomes /work/data.
        dataDir = QDir(args[1]).absolutePath();
        // Drops the option and its value, leaving the command and its arguments.
        args = args.mid(2);
    }
    // Checked again after --data-dir, so "--data-dir D --help" also gets the help.
    if (asksForHelp(args))
        return help();
    // "--data-dir D" alone names no command. Unlike an empty command line, it is wrong use.
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    // Only AppError is caught. Any other exception leaves run.
    try {
        if (command == QLatin1String("init"))
            return initCommand(dataDir, args);
        if (command == QLatin1String("sql"))
            return sqlCommand(dataDir, args);
        if (command == QLatin1String("fixture"))
            return fixtureCommand(dataDir, args);
        if (command == QLatin1String("dossier"))
            return dossierCommand(dataDir, args);
        // create-database and image work on files named on the line and take no data folder.
        if (command == QLatin1String("create-database"))
            return createDatabaseCommand(args);
        if (command == QLatin1String("backup"))
            return backupCommand(dataDir, args);
        if (command == QLatin1String("restore"))
            return restoreCommand(dataDir, args);
        if (command == QLatin1String("compact"))
            return compactCommand(dataDir, args);
        if (command == QLatin1String("maj"))
            return majCommand(dataDir, args);
        if (command == QLatin1String("image"))
            return imageCommand(args);
        if (command == QLatin1String("page"))
            return pageCommand(dataDir, args);
        if (command == QLatin1String("file"))
            return fileCommand(dataDir, args);
        if (command == QLatin1String("search"))
            return searchCommand(dataDir, args);
        if (command == QLatin1String("keywords"))
            return keywordsCommand(dataDir, args);
        if (command == QLatin1String("alarms"))
            return alarmsCommand(dataDir, args);
        if (command == QLatin1String("export"))
            return exportCommand(dataDir, args);
        if (command == QLatin1String("import"))
            return importCommand(dataDir, args);
        if (command == QLatin1String("query"))
            return queryCommand(dataDir, args);
        if (command == QLatin1String("report"))
            return reportCommand(dataDir, args);
        if (command == QLatin1String("html"))
            return htmlCommand(dataDir, args);
        if (command == QLatin1String("mail"))
            return mailCommand(dataDir, args);
        if (command == QLatin1String("stat"))
            return statCommand(dataDir, args);
    } catch (const base::AppError& error) {
        // The command's own message, with the failure status.
        printError(error.text());
        return 1;
    }
    // Reached only when no command matched the word.
    printError(QStringLiteral("Commande inconnue : « %1 ».").arg(command));
    return usage();
}

} // namespace cli
