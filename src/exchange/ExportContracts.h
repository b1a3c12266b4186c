#pragma once

#include <QString>
#include <QStringList>

namespace db {
class SqliteConnection;
}

namespace exchange {

class ExchangeProgress;

struct ExportResult {
    int count = 0; // contracts written
    // Values (labels included) holding characters that Windows-1252 cannot hold: written with "?" instead.
    int replacedValues = 0;
};

// Writes the contracts of the dossier to a delimited text file in Windows-1252, CR LF: the labels, then one
// line per contract in ascending Id, its values in label order (values that need it quoted), the names of
// its people and companies each once, joined by ", ". With a selection WHERE clause (the search's), only
// the contracts it selects. No contract: no file written, count 0. A label that names no field of the
// catalogue, or a file that cannot be written, throws AppError with a French text.
ExportResult ExportContracts(db::SqliteConnection& connection, int dossierId, const QStringList& labels,
                             const QString& separator, const QString& selectionWhere, const QString& fileName,
                             ExchangeProgress* progress = nullptr);

// "Exportation terminée.\r%1 enregistrements exportés.", followed, when values were changed, by how many.
QString ExportEndMessage(const ExportResult& result);

} // namespace exchange
