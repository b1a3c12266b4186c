/*
 * Repairs delimited records in place by comparing their separator counts with the header's; a
 * header without any separator turns the repair off.
 */
#include "exchange/RecordMending.h"

#include "exchange/DelimitedText.h"

namespace exchange {

void MendRecords(QStringList& records, const QString& separator) {
    if (records.isEmpty())
        return;
    const int expected = CountSeparators(records.first(), separator);
    if (expected <= 0)
        return;
    for (qsizetype i = 0; i + 1 < records.size(); ++i) {
        const int count = CountSeparators(records[i], separator);
        if (count < expected && count + CountSeparators(records[i + 1], separator) == expected) {
            // With 3 in the header, records holding 1 and 2 become one record of 3; i then moves
            // on to the record after them.
            records[i] += records[i + 1];
            records.removeAt(i + 1);
        }
    }
}

} // namespace exchange
