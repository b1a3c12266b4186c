#pragma once

#include "db/engine/SqliteStatement.h"

#include <QStringList>

namespace db {
class Dataset;
}

namespace publish {

struct HtmlJob;

// The sheet of a contract: its record, parties, files, pages, custom fields and events, with the pictures
// it shows exported beside it. The statements that read a contract's rows are prepared once, so that a
// list of many sheets does not pay for them again.
class HtmlContractSheet {
  public:
    explicit HtmlContractSheet(HtmlJob& job);

    // The lines of the sheet of the contract at the current row of a dataset over the search query.
    QStringList lines(const db::Dataset& contract);

  private:
    void addHead();
    void addRecord(const db::Dataset& contract);
    void addParties(qint64 id, bool people);
    void addFiles(qint64 id);
    void addImages(qint64 id);
    void addImageRow(const QList<std::pair<qint64, QString>>& filled);
    void addCustomFields(const db::Dataset& contract);
    void addEvents(qint64 id);
    void addSectionTitle(const QString& comment, const QString& bar);

    HtmlJob& m_job;
    db::SqliteStatement m_people;
    db::SqliteStatement m_companies;
    db::SqliteStatement m_files;
    db::SqliteStatement m_images;
    db::SqliteStatement m_events;
    QStringList m_lines;
};

// Empties the folder and writes the sheet of that contract as "index.htm". Throws AppError when the contract
// does not exist or a page cannot be written.
void WriteContractSheet(HtmlJob& job, qint64 contractId);

} // namespace publish
