#pragma once

#include "search/TSearchCriteria.h"

#include <QByteArray>
#include <QString>

// Saved selections (".req"): one record of 2,945 bytes at the start of the file, in Windows-1252. Each
// text sits in a slot of one length byte and its bytes (40 for field and value, 5 for operator and link):
// 31 fields at 0, 31 values at 1271, 31 operators at 2542, 31 links at 2728, then 31 number flags at 2914.
namespace search {

inline constexpr int CriteriaRecordSize = 2945;

// The selection a record holds. A length byte beyond its slot counts as the slot's size. Rows in use
// (a non-empty value) come first, in file order; a row in use must name a search field, one of the five
// operators and the link ET or OU, else AppError names the row.
TSearchCriteria DecodeCriteriaRecord(const QByteArray& record);
// The record of a selection; the slot bytes beyond each text are zero.
QByteArray EncodeCriteriaRecord(const TSearchCriteria& criteria);

// Reads a saved selection. A missing or unreadable file, or one shorter than a record, throws AppError
// (French text naming the file) before the caller has anything to replace.
TSearchCriteria ReadCriteriaFile(const QString& path);
// Writes the record over the start of the file, created when missing; the bytes of a longer file beyond
// the record are kept. The file is replaced whole, so a failed write leaves it as it was. Throws AppError.
void WriteCriteriaFile(const QString& path, const TSearchCriteria& criteria);

} // namespace search
