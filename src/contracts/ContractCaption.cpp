/*
 * Builds a one-line caption for the contract row the dataset is on, from its TITLE and NOCONTRACT
 * fields, framed by the caller's prefix and suffix.
 */
#include "contracts/ContractCaption.h"

#include "db/Dataset.h"

namespace contracts {

QString ContractCaption(const db::Dataset& contract, const QString& prefix, const QString& suffix) {
    if (!contract.isOpen() || (contract.recNo() < 0 && !contract.isEditing()))
        return QString();
    QString middle = contract.text(QStringLiteral("TITLE"));
    if (middle.isEmpty())
        middle = QStringLiteral("Pas de désignation");
    const QString number = contract.text(QStringLiteral("NOCONTRACT"));
    if (!number.isEmpty())
        middle += QStringLiteral(" - ") + number;
    // The 255-character cut is made after the prefix and suffix are added, so a long title can
    // shorten or drop the suffix.
    return (prefix + middle + suffix).left(255);
}

} // namespace contracts
