/*
 * Runs the page and file commands. Each one checks its arguments before any session starts,
 * returning 2 on wrong use. It then starts a CliSession, looks up what it needs and hands off to
 * the contract page or file routines, printing the new Id where there is one. An AppError thrown
 * here or by those routines is not caught in this file and goes to the caller.
 */
#include "cli/AttachmentCommands.h"

#include "base/AppError.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "contracts/ContractFiles.h"
#include "contracts/ContractPages.h"
#include "db/TDataModule1.h"
#include "db/engine/SqliteConnection.h"
#include "imaging/ImageStore.h"

namespace cli {

namespace {

const char* const PageUsage = "Usage : contrats-cli page add CONTRAT FICHIER --title TITRE";
const char* const FileUsage = "Usage : contrats-cli file attach CONTRAT FICHIER\n"
                              "        contrats-cli file extract FICHIER_ID DESTINATION";

int usage(const char* text) {
    printError(QString::fromUtf8(text));
    return 2;
}

// An Id written on the command line; -1 when it is not one.
qint64 parseId(const QString& text) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    // A negative or non-numeric text gives -1, so "0" is accepted while "-5" and "x" are not.
    return ok && id >= 0 ? id : -1;
}

// The dossier of the contract. Throws AppError when there is no such contract.
int dossierOf(db::TDataModule1& module, qint64 contractId) {
    db::SqliteStatement row =
        module.connection().prepareNative(QStringLiteral("SELECT Id_File FROM CONTRACT WHERE Id=?"));
    row.bindInt(1, contractId);
    if (!row.step())
        throw base::AppError(QStringLiteral("Le contrat %1 n'existe pas.").arg(contractId));
    return int(row.intValue(0));
}

} // namespace

int pageCommand(const QString& dataDir, const QStringList& args) {
    // The line must be exactly: add, contract Id, file, --title, title.
    if (args.size() != 5 || args[0] != QLatin1String("add") || args[3] != QLatin1String("--title"))
        return usage(PageUsage);
    const qint64 contractId = parseId(args[1]);
    if (contractId < 0)
        return usage(PageUsage);
    if (args[4].trimmed().isEmpty()) {
        printError(QStringLiteral("Le titre de la page ne peut pas être vide."));
        return 2;
    }
    CliSession session(dataDir);
    if (!session.start())
        return 1;
    db::TDataModule1& module = session.dataModule();
    // The dossier is looked up before the picture is loaded, so an unknown contract fails before
    // the file is read.
    const int dossierId = dossierOf(module, contractId);
    const QImage picture = imaging::LoadPicture(args[2]);
    printLine(QString::number(contracts::AddPage(module, dossierId, contractId, picture, args[4]).id));
    return 0;
}

int fileCommand(const QString& dataDir, const QStringList& args) {
    const bool attach = args.value(0) == QLatin1String("attach");
    const bool extract = args.value(0) == QLatin1String("extract");
    // args.value(0) is empty when there are no arguments, which matches neither action.
    if ((!attach && !extract) || args.size() != 3 || args[2].isEmpty())
        return usage(FileUsage);
    const qint64 id = parseId(args[1]);
    if (id < 0)
        return usage(FileUsage);
    CliSession session(dataDir);
    if (!session.start())
        return 1;
    db::TDataModule1& module = session.dataModule();
    // Attach needs the contract's dossier. Extract treats the Id as an attached file's Id and
    // looks up no dossier.
    if (attach)
        printLine(QString::number(contracts::AttachFile(module, dossierOf(module, id), id, args[2])));
    else
        contracts::ExtractFileTo(module, id, args[2]);
    return 0;
}

} // namespace cli
