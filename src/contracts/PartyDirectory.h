#pragma once

#include "contracts/Parties.h"

#include <QString>

namespace db {
class Dataset;
}

namespace contracts {

// The directory list (PeopleList or CompanyList): every party, ordered by the field (a column of the
// table), first row current. A field the table does not have is refused before the list is touched.
void OpenPartyList(db::Dataset& list, PartyKind kind, const QString& orderField);

// The field the directory is first sorted on: the name, for companies the contact's name.
QString DefaultPartyOrder();

// Opens the directory dataset (People or Company) on the one party, in browse state; false, with the
// dataset closed, when the party is gone.
bool OpenParty(db::Dataset& directory, qint64 partyId);

// Opens the directory dataset on a new party, posted at once (it gets its Id, and Id_File -1 from the
// data module's rule) and put in edit state again for the entry dialog. Returns its Id.
qint64 AppendParty(db::Dataset& directory);

// The shown name of a party row of the directory dataset: Name for people, Title for companies.
QString PartyNameField(PartyKind kind);

} // namespace contracts
