#pragma once

#include "db/Dataset.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {

class SqliteConnection;

// Reports the progress of a long deletion (the dossier's wait box).
class DeletionProgress {
  public:
    virtual ~DeletionProgress() = default;
    virtual void setMessage(const QString& text) = 0;
    virtual void setMaximum(int maximum) = 0;
    virtual void advance() = 0;
};

// The main data module: the datasets the windows read and edit, and the record rules that keep the
// data whole (defaults of new rows, what goes with a deleted row, files on disk included).
class TDataModule1 : public QObject {
    Q_OBJECT
  public:
    // databaseDir is the folder of the database file, below which pictures and attached files are stored.
    TDataModule1(SqliteConnection& connection, const QString& databaseDir, QObject* parent = nullptr);
    ~TDataModule1() override;

    SqliteConnection& connection() const { return m_connection; }

    Dataset MainFile;
    Dataset Contract;
    Dataset ContractFile;
    Dataset ContractImg;
    Dataset People;
    Dataset PeopleList;
    Dataset Company;
    Dataset CompanyList;
    Dataset ContractPeople;
    Dataset ContractCompany;
    Dataset Event;
    Dataset Tree;
    Dataset TreeLocation;
    Dataset ComboItems;
    Dataset CustomLabel;
    Dataset Backup;
    Dataset UserAccount;
    Dataset SearchQuery;
    Dataset Query; // work dataset for statements issued by code

    // Set by the window that deletes a dossier; null otherwise.
    void setDeletionProgress(DeletionProgress* progress) { m_progress = progress; }

    // Files named after a row: folder of the database + "Images/Doc" + Id + ".jpg" and the like.
    QString pageImagePath(qint64 id) const;
    QString attachedFilePath(qint64 id) const;
    QString personImagePath(qint64 id) const;
    QString companyImagePath(qint64 id) const;

    // Fills what the contract knowledge adds to a new contract (its generated code), before the new
    // row is posted; may throw, which gives the new contract up.
    std::function<void(Dataset& contract)> completeNewContract;

  signals:
    // Contracts whose deletion was committed: sent once per committed deletion, a whole dossier's
    // contracts at once.
    void contractsDeleted(const QList<qint64>& contractIds);
    // The designation of the contract being edited changed: the navigation tree recaptions its nodes.
    void contractTitleChanged(qint64 contractId);

  private:
    void attachRules();
    void onNewContract();
    void onContractDeleting();
    void deleteDossierRows();
    void removeFileOnCommit(const QString& path);
    void announceDeletedContracts();

    SqliteConnection& m_connection;
    QString m_databaseDir;
    DeletionProgress* m_progress = nullptr;
    QList<qint64> m_deletedContracts; // committed, not yet announced
};

// The process's main data module (null before start-up created it).
TDataModule1* dataModule1();
// The same, for commands that need it: an AppError in French when the database is not open.
TDataModule1& openDataModule1();

} // namespace db
