#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace db {
class TDataModule1;
}

namespace contracts {

// What the duplication dialog asks for.
struct DuplicationRequest {
    int count = 1;
    // Each copy gets the code prefix + (firstNumber + copy index) + suffix, without leading zeros.
    bool increment = false;
    QString prefix;
    QString suffix;
    qint64 firstNumber = 1;
    bool images = false;
    bool files = false;
    bool people = false;
    bool companies = false;
    bool events = false;
};

// Makes count copies of the contract in its own dossier, with what the request names, and returns their
// Ids. Each copy is whole or absent: its rows and stored files are written in one transaction, and the
// files it placed are removed when it fails. A stored file missing from the source is skipped; one already
// present under the copy's name is left as it is. After each copy, progress(k) is called with the number
// of copies made. With increment, the counter of the open dossier is moved up to the last number used
// when that is higher, so that a later new contract does not repeat a code. Throws AppError.
QList<qint64> DuplicateContract(db::TDataModule1& module, qint64 sourceId, const DuplicationRequest& request,
                                const std::function<void(int)>& progress = {});

} // namespace contracts
