#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace db {
class Dataset;
class SqliteConnection;
} // namespace db

namespace contracts {

// The parties of a contract: natural persons (PEOPLE, linked through L_PEOPLE) and legal persons
// (COMPANY, linked through L_COMPANY). Both directories are shared by every dossier.
enum class PartyKind { People, Company };

// One row of a contract's party grid.
struct PartyRow {
    qint64 linkId = -1;
    QString name;     // PEOPLE.Name or COMPANY.Title
    QString capacity; // the link's Category
    QString phone;
    QString email;
    QByteArray thumbnail; // the stored BMP thumbnail; empty when the party has none
    bool operator==(const PartyRow&) const = default;
};

// The links of the contract with their party, by the party's name (companies by their contact name,
// as the directory sorts them). A link whose party is gone keeps its row, with an empty name.
QList<PartyRow> LoadPartyRows(db::SqliteConnection& connection, PartyKind kind, qint64 contractId);

// The row of the link, -1 when it is not among the rows.
int PartyRowOfLink(const QList<PartyRow>& rows, qint64 linkId);

// Points the link dataset (ContractPeople or ContractCompany) at one link and opens it. Links are
// always found by their Id: those the import made carry the dossier's Id, not -1, in Id_File. False,
// with the dataset closed, when the link is gone.
bool OpenPartyLink(db::Dataset& links, qint64 linkId);

// Opens the link dataset on no row and appends a link of the contract to no party yet (Id_File -1,
// party -1, capacity empty); the row is left to the link dialog to post or cancel.
void AppendPartyLink(db::Dataset& links, PartyKind kind, qint64 contractId);

// Sets the party of the link being edited.
void SetLinkedParty(db::Dataset& links, PartyKind kind, qint64 partyId);
// The party of the link row (-1 for a new link with no party yet).
qint64 LinkedParty(const db::Dataset& links, PartyKind kind);

// Deletes one link; the party stays in the directory. False when the link was already gone.
bool DeletePartyLink(db::Dataset& links, qint64 linkId);

// The party of a link (-1 when the link is gone), for the picture shown on a double-click.
qint64 PartyOfLink(db::SqliteConnection& connection, PartyKind kind, qint64 linkId);

// The name a link dialog shows for a party: PEOPLE.Name or COMPANY.Title; empty when it is gone.
QString PartyName(db::SqliteConnection& connection, PartyKind kind, qint64 partyId);

// The directory as the link dialog's pick list offers it: every party by name.
struct PartyChoice {
    qint64 id = -1;
    QString name;
};
QList<PartyChoice> ListPartyChoices(db::SqliteConnection& connection, PartyKind kind);

// Deletes the current row of a directory dataset (People, PeopleList, Company or CompanyList) with
// every link to it, in every dossier, as one change: a failure keeps the party and all its links. The
// data module's rule removes the photo file once the deletion is committed.
void DeleteParty(db::Dataset& directory, PartyKind kind);

// The enabled state of a party grid's commands.
struct PartyCommandStates {
    bool grid = false;
    bool add = false;
    bool edit = false;
    bool remove = false;
    bool email = false;
    bool operator==(const PartyCommandStates&) const = default;
};

// contractShown: a dossier is open and its contract dataset has a row. selectedEmail: the e-mail of the
// grid's selected row.
PartyCommandStates ComputePartyCommandStates(bool contractShown, int rowCount, const QString& selectedEmail);

} // namespace contracts
