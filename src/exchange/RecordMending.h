#pragma once

#include <QString>
#include <QStringList>

namespace exchange {

// Joins records that a line break split: with a separators in the header, a record of fewer separators
// that is not the last, whose count with the next record's makes a, takes the next record (with nothing
// between them). Records already joined stay joined when the separator changes.
void MendRecords(QStringList& records, const QString& separator);

} // namespace exchange
