/*
 * Builds the alarm filter as a WHERE line and counts matching contracts by running that same line
 * under COUNT(*), so the count and any list filtered with it agree.
 */
#include "contracts/Alarms.h"

#include "db/engine/SqliteConnection.h"
#include "db/engine/SqliteStatement.h"

namespace contracts {

QString AlarmWhereLine(int dossierId) {
    return QStringLiteral("WHERE Id_File=") + QString::number(dossierId) +
           QStringLiteral(" AND CONTRACT.State='SIGNE' AND CONTRACT.Alarm>0 AND "
                          "CONTRACT.Date_Term<=DATEADD('m', CONTRACT.Alarm, now())");
}

int CountAlarmContracts(db::SqliteConnection& connection, int dossierId) {
    db::SqliteStatement rows =
        connection.prepare(QStringLiteral("SELECT COUNT(*) FROM CONTRACT ") + AlarmWhereLine(dossierId));
    // Yields 0 when the query returns no row.
    return rows.step() ? static_cast<int>(rows.intValue(0)) : 0;
}

} // namespace contracts
