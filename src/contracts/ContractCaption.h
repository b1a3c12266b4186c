#pragma once

#include <QString>

namespace db {
class Dataset;
}

namespace contracts {

// prefix + title (or "Pas de désignation") + " - " + number (when not empty) + suffix, at most 255
// characters; empty when the contract dataset has no current row.
QString ContractCaption(const db::Dataset& contract, const QString& prefix, const QString& suffix);

} // namespace contracts
