#pragma once

namespace db {
class SqliteConnection;
}

namespace cli {

// Adds to the shared pick lists every value that a generated dossier's contracts, their people and their
// companies use, as a user filling the dossier by hand would have typed them into the lists (the states
// aside: their list is fixed). Values already listed, in any case, are not added twice.
void FillFixturePickLists(db::SqliteConnection& connection, int dossierId);

} // namespace cli
