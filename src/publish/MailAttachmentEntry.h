#pragma once

#include <QString>
#include <QStringList>

namespace publish {

// One attachment of the mail dialog as a text of four marked fields: the record's Id on 6 digits, then
// "%&a%" path "%&b%" type "%&c%" size text "%&d%".
QString MakeAttachmentEntry(qint64 id, const QString& path, const QString& type, const QString& sizeText);

// Field n (from 1): the text between the marker of the n-th letter and that of the next one; empty when
// either marker is missing.
QString MarkedField(const QString& entry, int n);

// The message's expected size in bytes, for the progress gauge: each size text that is a whole number
// of " Ko" counts a thousand bytes each, and a third more for the encoding of the attachments.
qint64 EstimateMailSize(const QStringList& entries);

} // namespace publish
