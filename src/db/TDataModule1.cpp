/*
 * Builds the process's data module: named datasets over one SQLite connection, and the record
 * rules that run when their rows are created or deleted. Deleting a dossier clears its rows in
 * related tables by SQL, then removes its contracts through the Contract dataset. Each contract's
 * own rule therefore cascades to its links, files, pictures and events. Work that must not happen
 * if a deletion is rolled back goes through afterCommit: collecting deleted contract ids and
 * removing files on disk. announceDeletedContracts emits the collected ids once no transaction is
 * open. The module registers itself in a file-scope pointer that dataModule1() returns.
 */
#include "db/TDataModule1.h"

#include "base/AppError.h"
#include "base/Globals.h"
#include "db/engine/SqliteConnection.h"

#include <QFile>

namespace db {

namespace {

// Set by the constructor. The destructor clears it only if it still points to that object, so
// destroying an older module does not unregister a newer one.
TDataModule1* instance = nullptr;

// Each SQL line becomes its own list entry, which lets replaceSqlLine find the line starting with
// WHERE and swap it.
QStringList lines(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* line : list)
        result << QString::fromUtf8(line);
    return result;
}

} // namespace

TDataModule1* dataModule1() {
    return instance;
}

TDataModule1& openDataModule1() {
    if (!instance)
        throw base::AppError(QStringLiteral("La base de données n'est pas ouverte."));
    return *instance;
}

// Each dataset's filter sits in its own WHERE line so code can change it later. Query gets no SQL
// and serves the statements run through ExecuteSql. Rules are attached before the module registers
// itself, so a module reachable through dataModule1() already has them.
TDataModule1::TDataModule1(SqliteConnection& connection, const QString& databaseDir, QObject* parent)
    : QObject(parent),
      MainFile(connection, QStringLiteral("MainFile"),
               lines({"SELECT ID, FullName, LoginName, LoginPassword, Administrator, Comment as [Color], "
                      "Custom00144243 as [Size] FROM PROFILES"})),
      Contract(connection, QStringLiteral("Contract"),
               lines({"SELECT * FROM CONTRACT", "WHERE Id_File=-1", "ORDER BY TITLE"})),
      ContractFile(connection, QStringLiteral("ContractFile"),
                   lines({"SELECT * FROM CONTRACTFILE", "WHERE ID_REF=-1"})),
      ContractImg(connection, QStringLiteral("ContractImg"),
                  lines({"SELECT * FROM CONTRACTIMG", "WHERE ID_REF=-1", "ORDER BY Id"})),
      People(connection, QStringLiteral("People"),
             lines({"SELECT * FROM PEOPLE", "WHERE ID_FILE=-1", "ORDER BY Name"})),
      PeopleList(connection, QStringLiteral("PeopleList"),
                 lines({"SELECT * FROM PEOPLE", "WHERE ID_FILE=-1", "ORDER BY Name"})),
      Company(connection, QStringLiteral("Company"),
              lines({"SELECT * FROM COMPANY", "WHERE ID_FILE=-1", "ORDER BY TITLE"})),
      CompanyList(connection, QStringLiteral("CompanyList"),
                  lines({"SELECT * FROM COMPANY", "WHERE ID_FILE=-1", "ORDER BY TITLE"})),
      ContractPeople(connection, QStringLiteral("ContractPeople"),
                     lines({"SELECT * FROM L_PEOPLE", "WHERE ID_FILE=-1", "ORDER BY Id"})),
      ContractCompany(connection, QStringLiteral("ContractCompany"),
                      lines({"SELECT * FROM L_COMPANY", "WHERE ID_FILE=-1", "ORDER BY Id"})),
      Event(connection, QStringLiteral("Event"),
            lines({"SELECT * FROM EVENT", "WHERE Id_Ref=-1", "ORDER BY DateEvent"})),
      Tree(connection, QStringLiteral("Tree"),
           lines({"SELECT * FROM TREE", "WHERE Id_File=-1", "ORDER BY NODEPOS"})),
      TreeLocation(connection, QStringLiteral("TreeLocation"),
                   lines({"SELECT * FROM TREE_LOCATION", "WHERE Id_File=-1", "ORDER BY NODEPOS"})),
      ComboItems(connection, QStringLiteral("ComboItems"), lines({"SELECT * FROM COMBOITEMS"})),
      CustomLabel(connection, QStringLiteral("CustomLabel"),
                  lines({"SELECT * FROM CustomLab", "WHERE Id_File=-1"})),
      Backup(connection, QStringLiteral("Backup"), lines({"SELECT * FROM BACKUP"})),
      UserAccount(connection, QStringLiteral("UserAccount"),
                  lines({"SELECT * FROM USERACCOUNT", "WHERE ID=-1"})),
      SearchQuery(connection, QStringLiteral("SearchQuery"),
                  lines({"SELECT * FROM CONTRACT", "WHERE Id_File=-1"})),
      Query(connection, QStringLiteral("Query"), {}), m_connection(connection), m_databaseDir(databaseDir) {
    attachRules();
    instance = this;
}

TDataModule1::~TDataModule1() {
    if (instance == this)
        instance = nullptr;
}

QString TDataModule1::pageImagePath(qint64 id) const {
    // m_databaseDir is prefixed as it stands, with no separator added: id 42 gives m_databaseDir +
    // 'Images/Doc42.jpg'.
    return m_databaseDir + (QStringLiteral("Images/Doc%1.jpg").arg(id));
}
QString TDataModule1::attachedFilePath(qint64 id) const {
    return m_databaseDir + (QStringLiteral("Files/File%1.f").arg(id));
}
QString TDataModule1::personImagePath(qint64 id) const {
    return m_databaseDir + (QStringLiteral("Images/People%1.jpg").arg(id));
}
QString TDataModule1::companyImagePath(qint64 id) const {
    return m_databaseDir + (QStringLiteral("Images/Company%1.jpg").arg(id));
}

void TDataModule1::attachRules() {
    using Rule = Dataset::Rule;
    Contract.addRule(Rule::NewRecord, [this] { onNewContract(); });
    Contract.addRule(Rule::BeforeDelete, [this] { onContractDeleting(); });
    // Both a contract's deletion and a dossier's deletion end with the announcement, which only
    // emits when no transaction is open.
    Contract.addRule(Rule::AfterDelete, [this] { announceDeletedContracts(); });
    MainFile.addRule(Rule::BeforeDelete, [this] { deleteDossierRows(); });
    MainFile.addRule(Rule::AfterDelete, [this] { announceDeletedContracts(); });
    connect(&Contract, &Dataset::fieldChanged, this, [this](const QString& field) {
        // Compared case-insensitively, so a change reported as 'TITLE' or 'title' also recaptions
        // the tree.
        if (field.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0)
            emit contractTitleChanged(Contract.currentKey());
    });

    // New people and companies are shared by every dossier.
    for (Dataset* shared : {&People, &PeopleList, &Company, &CompanyList})
        shared->addRule(Rule::NewRecord, [shared] { shared->setValue(QStringLiteral("Id_File"), -1); });

    // Rows whose pictures or archives live on disk take them along, once the deletion is committed.
    const struct {
        Dataset* dataset;
        QString (TDataModule1::*path)(qint64) const;
    } owners[] = {
        {&ContractFile, &TDataModule1::attachedFilePath}, {&ContractImg, &TDataModule1::pageImagePath},
        {&People, &TDataModule1::personImagePath},        {&PeopleList, &TDataModule1::personImagePath},
        {&Company, &TDataModule1::companyImagePath},      {&CompanyList, &TDataModule1::companyImagePath}};
    // Each rule captures its dataset and a pointer to a path method. The key is read before the
    // row goes, and the file is only scheduled here. Deleting ContractImg row 42 schedules removal
    // of m_databaseDir + 'Images/Doc42.jpg' after the commit.
    for (const auto& owner : owners) {
        Dataset* dataset = owner.dataset;
        const auto path = owner.path;
        dataset->addRule(Rule::BeforeDelete,
                         [this, dataset, path] { removeFileOnCommit((this->*path)(dataset->currentKey())); });
    }
}

void TDataModule1::onNewContract() {
    // Another copy of the program may have deleted the open dossier meanwhile.
    SqliteStatement dossier = m_connection.prepareNative(QStringLiteral("SELECT 1 FROM PROFILES WHERE ID=?"));
    // This check comes first, so a dossier that has vanished throws before any default is written.
    dossier.bindInt(1, base::globals().currentDossierId);
    if (!dossier.step())
        throw base::AppError(
            QStringLiteral("Ce dossier n'existe plus : il a sans doute été supprimé par un autre poste.\r"
                           "Aucun contrat n'a été ajouté."));
    Contract.setValue(QStringLiteral("Id_File"), base::globals().currentDossierId);
    Contract.setValue(QStringLiteral("State"), QStringLiteral("PROJET"));
    for (const char* memo : {"Keyword", "Detail", "Remark1", "Remark2", "Misc11", "Misc12"})
        Contract.setValue(QString::fromLatin1(memo), QString());
    Contract.setValue(QStringLiteral("Length"), 12);
    Contract.setValue(QStringLiteral("Alarm"), 0);
    Contract.setValue(QStringLiteral("AnnualCost"), 0.0);
    Contract.setValue(QStringLiteral("TacitRenewal"), true);
    // The hook is optional. It runs after the defaults, so it can override them, and before post,
    // so a throw leaves no row.
    if (completeNewContract)
        completeNewContract(Contract);
    // The new contract exists in the table, with its Id, from the moment it is created.
    Contract.post();
    // Edit mode resumes on the posted row, so the window goes on editing the same contract.
    Contract.edit();
}

void TDataModule1::onContractDeleting() {
    // The key is read once, before any deletion moves a dataset. The id joins the announcement
    // list only if the deletion commits.
    const qint64 id = Contract.currentKey();
    m_connection.afterCommit([this, id] { m_deletedContracts << id; });
    ExecuteSql(Query, QStringLiteral("DELETE FROM L_PEOPLE WHERE L_PEOPLE.Id_Ref=%1").arg(id));
    ExecuteSql(Query, QStringLiteral("DELETE FROM L_COMPANY WHERE L_COMPANY.Id_Ref=%1").arg(id));
    // Files and page images are deleted row by row through their datasets rather than by SQL, so
    // each row's BeforeDelete rule schedules its file on disk for removal. The WHERE line is
    // narrowed to this contract before opening.
    for (Dataset* children : {&ContractFile, &ContractImg}) {
        children->close();
        children->replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE Id_Ref=%1").arg(id));
        children->open();
        while (!IsDatasetEmpty(*children))
            children->remove();
        children->close();
    }
    // Events have no files, so a single statement clears them.
    ExecuteSql(Query, QStringLiteral("DELETE FROM EVENT WHERE Id_Ref=%1").arg(id));
}

void TDataModule1::deleteDossierRows() {
    // The dossier's Id is read from MainFile while its row still exists.
    const qint64 dossier = MainFile.integer(QStringLiteral("ID"));
    const QString id = QString::number(dossier);
    ExecuteSql(Query, QStringLiteral("DELETE FROM TREE WHERE TREE.Id_File=") + id);
    ExecuteSql(Query, QStringLiteral("DELETE FROM CUSTOMLAB WHERE CUSTOMLAB.Id_File=") + id);
    // The first row of the pick lists is shared by every dossier, whatever its Id_File says.
    ExecuteSql(Query, QStringLiteral("DELETE FROM COMBOITEMS WHERE COMBOITEMS.Id_File=%1 AND COMBOITEMS.Id<>"
                                     "(SELECT MIN(Id) FROM COMBOITEMS)")
                          .arg(id));
    // The dossier's rows in each typed value table are matched by USERID.
    for (const char* table : {"OBJECT_VAL_BIT", "OBJECT_VAL_INT", "OBJECT_VAL_MEMO", "OBJECT_VAL_OLE",
                              "OBJECT_VAL_REAL", "OBJECT_VAL_STR"}) {
        const QString name = QString::fromLatin1(table);
        ExecuteSql(Query, QStringLiteral("DELETE FROM %1 WHERE %1.USERID=%2").arg(name, id));
    }
    if (m_progress) {
        m_progress->setMessage(QStringLiteral("Suppression des contrats"));
        // A maximum of 1 with one advance shows a first step before the contracts are counted.
        m_progress->setMaximum(1);
        m_progress->advance();
    }
    // The windows hear of the deleted contracts once, when the whole dossier is gone.
    NotificationPause quiet(Contract);
    Contract.close();
    Contract.replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE Id_File=") + id);
    Contract.open();
    Contract.first();
    if (!IsDatasetEmpty(Contract)) {
        if (m_progress)
            m_progress->setMaximum(Contract.recordCount());
        // The loop ends only when the dataset is empty, so each remove must take a row out. Each
        // removal runs the Contract rules: onContractDeleting clears that contract's links, files,
        // pictures and events, and the AfterDelete announcement waits while a transaction is open.
        while (!IsDatasetEmpty(Contract)) {
            if (m_progress)
                m_progress->advance();
            Contract.remove();
        }
    }
    Contract.close();
    if (m_progress)
        m_progress->setMessage(QStringLiteral("Suppression du dossier"));
}

void TDataModule1::removeFileOnCommit(const QString& path) {
    // A deletion that fails and is rolled back leaves its row, and the row keeps its file.
    m_connection.afterCommit([path] {
        if (QFile::exists(path))
            QFile::remove(path);
    });
}

void TDataModule1::announceDeletedContracts() {
    // Inside a larger deletion (a whole dossier) the windows hear of it when that one is committed.
    if (m_connection.transactionDepth() > 0 || m_deletedContracts.isEmpty())
        return;
    // std::exchange hands the pending list to the signal and leaves it empty, so each id is
    // announced once. An empty list sends nothing.
    emit contractsDeleted(std::exchange(m_deletedContracts, {}));
}

} // namespace db
