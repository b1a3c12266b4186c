#pragma once

#include "exchange/ImportCatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class SqliteConnection;
}

namespace exchange {

class ExchangeProgress;

struct ImportOptions {
    QString separator;
    bool autoCode = false; // Code = prefix + (start + k - 1) + suffix for the k-th contract inserted
    QString prefix;
    QString suffix;
    qint64 startNumber = 0;
};

// What a run did, for its closing report.
struct ImportReport {
    int inserted = 0;
    int duplicates = 0;     // lines skipped: their contract number is already in the dossier
    int irregularLines = 0; // lines with more or fewer fields than the header (still imported)
    int droppedValues = 0;  // dates, numbers and yes/no values not taken: their field stays empty
    QString error;          // why the run stopped at errorLine (from 1, the header being line 1)
    int errorLine = 0;
};

// Inserts one contract of the dossier per record after the header: the bound values typed by their
// column (yes/no from OUI/NON, numbers with a decimal comma or point, dates dd/mm/yyyy between 1900 and
// 2099; others dropped), people and companies found by name ignoring case or created (Id_File -1) and
// linked with their capacity, the values of Title, Support and Misc01 to Misc10 added to their pick lists
// (written once, at the end). A record whose bound contract number is already in the dossier is skipped.
// Each record is inserted whole or not at all: a value a column cannot hold (12,5 for a whole number) stops
// the run with report.error naming the line, and the contracts already inserted stay.
ImportReport ImportContracts(db::SqliteConnection& connection, int dossierId, const QStringList& records,
                             const QList<ImportLink>& links, const ImportOptions& options,
                             ExchangeProgress* progress = nullptr);

// The closing message: "Importation terminée.\r%1 enregistrements importés." and what was skipped or
// dropped, or where the run stopped and why.
QString ImportEndMessage(const ImportReport& report);

} // namespace exchange
