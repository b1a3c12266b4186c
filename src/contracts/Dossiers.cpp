/*
 * Manages dossiers, the rows of PROFILES, in two ways: through the data module's MainFile and
 * Contract datasets for reading, adding, closing and deleting, and straight through the SQLite
 * connection for counting, checking and listing. Every command that touches MainFile leaves it
 * closed. The password reading does this through FilteredMainFile, which also puts back its
 * statement, and adding and deleting do it through MainFileCloser on every exit. Closing sets
 * currentDossierId to -1 and reopens Contract on the WHERE line Id_File=-99. Deleting puts the
 * contract dataset back as it was unless the deleted dossier was the open one, which it closes
 * first.
 */
#include "contracts/Dossiers.h"

#include "base/AppError.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "db/TDataModule1.h"
#include "db/engine/SqliteConnection.h"

namespace contracts {

namespace {

// The stored password is cut to this many characters with left(), so a longer value comes back
// shortened.
constexpr int MaximumPasswordLength = 255;

const QString GoneDossier = QStringLiteral("Ce dossier n'existe plus : il a sans doute été supprimé.");

// MainFile with an extra WHERE line for the time of a reading; its own statement comes back afterwards.
class FilteredMainFile {
  public:
    // The full statement is kept in m_sql before the WHERE line is replaced, and the dataset is
    // closed first so that the new line takes effect on open.
    FilteredMainFile(db::Dataset& dataset, int id) : m_dataset(dataset), m_sql(dataset.sql()) {
        m_dataset.close();
        m_dataset.replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE Id=%1").arg(id));
        m_dataset.open();
    }
    // Closing before setSql leaves MainFile closed with its usual statement, also when the reading
    // threw, so the next user must open it again.
    ~FilteredMainFile() {
        m_dataset.close();
        m_dataset.setSql(m_sql);
    }
    FilteredMainFile(const FilteredMainFile&) = delete;
    FilteredMainFile& operator=(const FilteredMainFile&) = delete;

  private:
    db::Dataset& m_dataset;
    QStringList m_sql;
};

// Closes MainFile however the command ends.
struct MainFileCloser {
    db::Dataset& dataset;
    ~MainFileCloser() { dataset.close(); }
};

} // namespace

QString ReadDossierPassword(db::TDataModule1& module, int id) {
    FilteredMainFile filtered(module.MainFile, id);
    // With the filter on Id, an empty dataset means no PROFILES row has that Id. The throw still
    // runs the destructor, which puts the statement back.
    if (db::IsDatasetEmpty(module.MainFile))
        throw base::AppError(GoneDossier);
    // The value is read while the filter is still in place, and the destructor runs only after the
    // returned string is built.
    return module.MainFile.text(QStringLiteral("LoginPassword")).left(MaximumPasswordLength);
}

bool PasswordMatches(const QString& typed, const QString& stored) {
    return typed == stored;
}

namespace {

// Shared by both closing paths. Id_File=-99 reopens Contract with no rows instead of leaving it
// closed.
void unloadDossier(db::TDataModule1& module) {
    base::globals().currentDossierId = -1;
    db::Dataset& contract = module.Contract;
    contract.close();
    contract.replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE Id_File=-99"));
    contract.open();
    module.ContractFile.close();
}

} // namespace

void CloseDossierData(db::TDataModule1& module) {
    // Settings are saved while currentDossierId still names the dossier. If posting then throws,
    // unloadDossier never runs and the dossier stays open.
    base::SaveSettings();
    db::PostIfEditing(module.Contract);
    unloadDossier(module);
}

void CloseVanishedDossierData(db::TDataModule1& module) {
    // Read before unloadDossier resets it to -1, because the keys to delete belong to this Id.
    const int id = base::globals().currentDossierId;
    // Cancelled, not posted, because the row being edited went with the dossier.
    module.Contract.cancel();
    unloadDossier(module);
    base::DeleteDossierSettings(id);
}

void DeleteDossierData(db::TDataModule1& module, int id, db::DeletionProgress* progress) {
    // The cascade goes through the contract dataset: its rows come back as they were when the deletion
    // fails or concerns another dossier than the open one.
    db::Dataset& contract = module.Contract;
    // A pending edit is posted before the statement and current key are captured, so that
    // restoreContracts brings back the posted state.
    db::PostIfEditing(contract);
    const bool wasOpen = contract.isOpen();
    const QStringList contractSql = contract.sql();
    // -1 when Contract was closed or empty, so that restoreContracts only reopens it and locates
    // no row.
    const qint64 currentContract = wasOpen && !db::IsDatasetEmpty(contract) ? contract.currentKey() : -1;
    const auto restoreContracts = [&] {
        contract.close();
        contract.setSql(contractSql);
        if (!wasOpen)
            return;
        contract.open();
        if (currentContract >= 0)
            contract.locateKey(currentContract);
    };
    {
        // Declared first in the block, so MainFile is closed on the GoneDossier throw, on a failed
        // removal and on success.
        MainFileCloser closer{module.MainFile};
        module.MainFile.close();
        // Reopened so that a row another copy already deleted is not found from stale data.
        module.MainFile.open();
        if (!module.MainFile.locate(QStringLiteral("ID"), id))
            throw base::AppError(GoneDossier);
        // The progress object is only set while the cascade runs and is cleared on both the
        // failing and the succeeding path.
        module.setDeletionProgress(progress);
        try {
            module.MainFile.remove();
        } catch (...) {
            module.setDeletionProgress(nullptr);
            restoreContracts();
            throw;
        }
        module.setDeletionProgress(nullptr);
    }
    // Another dossier was deleted: the open one keeps its contracts, and only the deleted Id loses
    // its settings keys.
    if (base::globals().currentDossierId != id) {
        restoreContracts();
        base::DeleteDossierSettings(id);
        return;
    }
    // Closed before its keys go, so that saving the settings on the way out cannot write them back.
    CloseDossierData(module);
    base::DeleteDossierSettings(id);
}

int AddDossier(db::TDataModule1& module, const QString& name, const QString& password, const QString& owner,
               const QString& observations) {
    // A name made only of spaces is rejected too, before MainFile is touched.
    if (name.trimmed().isEmpty())
        throw base::AppError(QStringLiteral("Le nom du dossier ne peut pas être vide."));
    db::Dataset& dossiers = module.MainFile;
    MainFileCloser closer{dossiers};
    dossiers.close();
    dossiers.open();
    dossiers.append();
    dossiers.setValue(QStringLiteral("LoginName"), name);
    dossiers.setValue(QStringLiteral("LoginPassword"), password);
    dossiers.setValue(QStringLiteral("FullName"), owner);
    // The observations are stored in the Color column.
    dossiers.setValue(QStringLiteral("Color"), observations);
    dossiers.post();
    // The ID is read after post and before the closer closes the dataset at the end of the
    // function.
    return static_cast<int>(dossiers.integer(QStringLiteral("ID")));
}

int CountDossiers(db::SqliteConnection& connection) {
    db::SqliteStatement statement = connection.prepare(QStringLiteral("SELECT COUNT(*) FROM PROFILES"));
    // 0 when the statement yields no row.
    return statement.step() ? static_cast<int>(statement.intValue(0)) : 0;
}

bool DossierExists(db::SqliteConnection& connection, int id) {
    db::SqliteStatement statement =
        connection.prepareNative(QStringLiteral("SELECT 1 FROM PROFILES WHERE ID=?"));
    statement.bindInt(1, id);
    // True as soon as one row exists with that ID.
    return statement.step();
}

QList<DossierSummary> ListDossiers(db::SqliteConnection& connection) {
    QList<DossierSummary> result;
    db::SqliteStatement statement =
        connection.prepare(QStringLiteral("SELECT ID, LoginName, LoginPassword FROM PROFILES"));
    while (statement.step())
        result.append({static_cast<int>(statement.intValue(0)), statement.textValue(1),
                       !statement.textValue(2).isEmpty()});
    return result;
}

} // namespace contracts
