#pragma once

#include <QString>

namespace db {
class SqliteConnection;
}

namespace contracts {

// The contracts of a dossier in alarm: signed, with an alarm period of more than 0 months and a term no
// later than that many months from now (a passed term included), as the WHERE line of a contract list.
QString AlarmWhereLine(int dossierId);

// How many contracts of the dossier are in alarm now (the clock's now, local time).
int CountAlarmContracts(db::SqliteConnection& connection, int dossierId);

} // namespace contracts
