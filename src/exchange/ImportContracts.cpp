/*
 * Inserts contracts from delimited text records into one dossier. ImportContracts splits the
 * header, lets Run resolve each link to a target and a header index, then feeds Run::record one
 * record at a time inside batch transactions, with each record in its own nested transaction. Run
 * types each bound value by the declared type of its CONTRACT column, reuses one prepared INSERT
 * per set of columns, links people and companies through ImportParties, and gathers pick list
 * values that writePickLists stores after the last commit. Counts and the stopping error go into
 * the shared ImportReport.
 */
#include "exchange/ImportContracts.h"

#include "base/AppError.h"
#include "base/TextCatalogue.h"
#include "contracts/PickLists.h"
#include "db/Field.h"
#include "db/engine/SqliteConnection.h"
#include "exchange/DelimitedText.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/ImportParties.h"

#include <QDate>
#include <QHash>
#include <cmath>
#include <map>
#include <memory>

namespace exchange {

namespace {

// With 1200 records, commits follow records 500 and 1000, and the rest is committed at the end.
constexpr qsizetype RecordsPerCommit = 500;

// A bound link as the run uses it: its target and the index of its column in the header (-1: none).
struct BoundLink {
    QString label;
    ImportTarget target;
    int index = -1;
};

// The capacity bound to the same party, if any.
const BoundLink* capacityOf(const QList<BoundLink>& links, ImportTarget::Kind kind, int party) {
    // When the same party's capacity is bound twice, the first link wins.
    for (const BoundLink& link : links)
        if (link.target.kind == kind && link.target.party == party)
            return &link;
    return nullptr;
}

QString pickListOf(const QString& column) {
    // Title, Support and Misc1 to Misc10 feed pick lists named Contract_ plus the column; Misc01
    // reads as 1 through toInt. Misc11, Misc12 and every other column give an empty name, meaning
    // no pick list.
    if (column == QLatin1String("Title") || column == QLatin1String("Support"))
        return QStringLiteral("Contract_") + column;
    if (column.startsWith(QLatin1String("Misc"))) {
        const int n = column.mid(4).toInt();
        if (n >= 1 && n <= 10)
            return QStringLiteral("Contract_") + column;
    }
    return QString();
}

// dd/mm/yyyy exactly, a real date between 1900 and 2099.
QDate importedDate(const QString& text) {
    // Only the exact dd/mm/yyyy shape passes: 1/2/2020 already fails on its length.
    if (text.size() != 10 || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/'))
        return QDate();
    bool okDay = false, okMonth = false, okYear = false;
    const int day = text.left(2).toInt(&okDay);
    const int month = text.mid(3, 2).toInt(&okMonth);
    const int year = text.mid(6, 4).toInt(&okYear);
    if (!okDay || !okMonth || !okYear || year < 1900 || year > 2099)
        return QDate();
    // An impossible day such as 31/02/2020 gives an invalid QDate, which the caller treats as
    // unreadable.
    return QDate(year, month, day);
}

// A number once a first comma is read as the decimal point.
bool readsAsNumber(const QString& text) {
    QString number = text;
    const qsizetype comma = number.indexOf(QLatin1Char(','));
    // Only the first comma is replaced: 12,5 reads as 12.5, while 1,234,5 becomes 1.234,5 and
    // fails.
    if (comma >= 0)
        number[comma] = QLatin1Char('.');
    bool ok = false;
    const double value = number.toDouble(&ok);
    // Text that parses to infinity or NaN is refused as well.
    return ok && std::isfinite(value);
}

class Run {
  public:
    Run(db::SqliteConnection& connection, int dossierId, const ImportOptions& options, ImportReport& report)
        : m_connection(connection), m_dossierId(dossierId), m_options(options), m_report(report),
          m_people(connection, ImportParties::Kind::People),
          m_companies(connection, ImportParties::Kind::Company) {
        // Keyed by the lower-case column name, so typed finds a column whatever the case of the
        // target's column name.
        for (const db::ColumnInfo& column : connection.columns(QStringLiteral("CONTRACT"))) {
            db::FieldInfo field;
            field.name = column.name;
            field.column = column.name;
            field.declaredType = column.declaredType;
            field.kind = db::fieldKindOfDeclaredType(column.declaredType);
            m_fields.insert(column.name.toLower(), field);
        }
        // By the number alone: asked for the dossier too, the engine would walk every contract of the dossier
        // through its index, for every record.
        m_duplicate = connection.prepare(QStringLiteral("SELECT Id_File FROM CONTRACT WHERE NoContract=?"));
    }

    void bind(const QList<ImportLink>& links, const QStringList& header) {
        for (const ImportLink& link : links) {
            // A column missing from the header gets index -1, so its values read as absent; a
            // label with no target is dropped here.
            BoundLink bound{link.label, ImportTargetOf(link.label), int(header.indexOf(link.column))};
            if (bound.target.kind != ImportTarget::Kind::None)
                m_links.append(bound);
        }
        m_headerSize = int(header.size());
    }

    // Imports one record, or skips it when its contract number is already there.
    void record(const QString& text) {
        const QStringList fields = SplitFields(text, m_options.separator);
        // A line with the wrong field count is still imported; bound fields past its end read as
        // absent.
        if (fields.size() != m_headerSize)
            ++m_report.irregularLines;
        auto valueOf = [&](const BoundLink& link, QString& value) {
            if (link.index < 0 || link.index >= fields.size())
                return false;
            value = fields[link.index];
            return true;
        };

        // commit below is reached only after the contract and its party links are written; a
        // duplicate returns, and a value that throws leaves, before it.
        db::Transaction transaction(m_connection);
        // Defaults set on every contract; a bound, non-empty value for the same column replaces
        // its default, since the map is keyed by column name.
        std::map<QString, QVariant> values{
            {QStringLiteral("Id_File"), m_dossierId}, {QStringLiteral("State"), QStringLiteral("SIGNE")},
            {QStringLiteral("Keyword"), QString()},   {QStringLiteral("Remark1"), QString()},
            {QStringLiteral("Remark2"), QString()},   {QStringLiteral("Misc11"), QString()},
            {QStringLiteral("Misc12"), QString()}};
        QHash<QString, QString> picked;
        for (const BoundLink& link : m_links) {
            QString value;
            if (link.target.kind != ImportTarget::Kind::Contract || !valueOf(link, value) || value.isEmpty())
                continue;
            // The duplicate test runs when the NoContract link is reached, so values already typed
            // for this record are discarded with it.
            if (link.target.column == QLatin1String("NoContract") && isDuplicate(value)) {
                ++m_report.duplicates;
                return;
            }
            const QString list = pickListOf(link.target.column);
            // Remembered now but added only after commit, so skipped and failed records leave no
            // pick list value.
            if (!list.isEmpty())
                picked.insert(list, value);
            QVariant stored;
            if (typed(link, value, stored))
                values[link.target.column] = stored;
            else
                ++m_report.droppedValues;
        }
        // The k-th inserted contract gets startNumber + k - 1 because inserted is increased only
        // after the insert: starting at 100, the first gets prefix + 100 + suffix. This replaces
        // any bound Code.
        if (m_options.autoCode)
            values[QStringLiteral("Code")] = m_options.prefix +
                                             QString::number(m_options.startNumber + m_report.inserted) +
                                             m_options.suffix;
        const qint64 contractId = insertContract(values);
        linkParties(fields, contractId);
        transaction.commit();
        ++m_report.inserted;
        for (auto it = picked.constBegin(); it != picked.constEnd(); ++it)
            m_pickLists[it.key()] << it.value();
    }

    // The pick list values of the records that were inserted, each list written once.
    void writePickLists() {
        for (auto it = m_pickLists.constBegin(); it != m_pickLists.constEnd(); ++it)
            contracts::AddPickListValues(m_connection, it.key(), it.value());
    }

  private:
    bool isDuplicate(const QString& number) {
        // Reset before binding, so the statement left from the previous record starts over, and
        // again after reading, so that it holds no open read.
        m_duplicate.reset();
        m_duplicate.bind(1, number);
        bool found = false;
        // Looks up the number in every dossier, then keeps only rows of this one; a NULL Id_File
        // never matches.
        while (!found && m_duplicate.step())
            found = !m_duplicate.isNull(0) && m_duplicate.intValue(0) == m_dossierId;
        m_duplicate.reset();
        return found;
    }

    // The value as its column takes it; false when the column does not take it (the field stays empty). A
    // value the column's test lets through but that it cannot hold throws AppError.
    bool typed(const BoundLink& link, const QString& value, QVariant& stored) {
        db::FieldInfo field = m_fields.value(link.target.column.toLower());
        // The FieldInfo handed to db::toStored carries the bound label as its name.
        field.name = link.label;
        switch (field.kind) {
        case db::FieldKind::Boolean:
            if (value.compare(QLatin1String("OUI"), Qt::CaseInsensitive) == 0)
                stored = qlonglong(-1);
            else if (value.compare(QLatin1String("NON"), Qt::CaseInsensitive) == 0)
                stored = qlonglong(0);
            else
                return false;
            return true;
        case db::FieldKind::Text:
        case db::FieldKind::Memo:
            stored = db::toStored(field, value);
            return true;
        case db::FieldKind::Integer:
        case db::FieldKind::Double:
            if (!readsAsNumber(value))
                return false;
            stored = db::toStored(field, value);
            return true;
        case db::FieldKind::DateTime: {
            const QDate date = importedDate(value);
            if (!date.isValid())
                return false;
            stored = db::toStored(field, date);
            return true;
        }
        default:
            return false;
        }
    }

    qint64 insertContract(const std::map<QString, QVariant>& values) {
        QStringList columns;
        for (const auto& [column, value] : values)
            columns << column;
        // std::map keeps the columns sorted, so the same set always gives the same key and bind
        // order: the defaults plus Title give the key
        // Id_File,Keyword,Misc11,Misc12,Remark1,Remark2,State,Title.
        const QString key = columns.join(QLatin1Char(','));
        auto statement = m_inserts.find(key);
        if (statement == m_inserts.end()) {
            const QString sql =
                QStringLiteral("INSERT INTO CONTRACT (%1) VALUES (%2)")
                    .arg(key, QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
            // Prepared once per column set and kept for the rest of the run.
            statement = m_inserts.emplace(key, m_connection.prepare(sql)).first;
        }
        db::SqliteStatement& insert = statement->second;
        insert.reset();
        int index = 1;
        for (const auto& [column, value] : values)
            insert.bind(index++, value);
        insert.run();
        insert.reset();
        // The Id of the row just inserted, which linkParties uses to link its parties.
        return m_connection.lastInsertId();
    }

    void linkParties(const QStringList& fields, qint64 contractId) {
        for (const BoundLink& link : m_links) {
            const bool person = link.target.kind == ImportTarget::Kind::PersonName;
            if (!person && link.target.kind != ImportTarget::Kind::CompanyName)
                continue;
            // An empty or absent name links nobody, even when a capacity is given.
            if (link.index < 0 || link.index >= fields.size() || fields[link.index].isEmpty())
                continue;
            ImportParties& parties = person ? m_people : m_companies;
            const qint64 party = parties.findOrCreate(fields[link.index], link.label);
            const BoundLink* capacity = capacityOf(
                m_links, person ? ImportTarget::Kind::PersonCapacity : ImportTarget::Kind::CompanyCapacity,
                link.target.party);
            // A capacity link whose column is missing from the header or the line counts as no
            // capacity; an empty capacity field is still passed as given.
            const bool hasCapacity = capacity && capacity->index >= 0 && capacity->index < fields.size();
            parties.link(m_dossierId, contractId, party, hasCapacity ? fields[capacity->index] : QString(),
                         hasCapacity, capacity ? capacity->label : QString());
        }
    }

    db::SqliteConnection& m_connection;
    int m_dossierId;
    const ImportOptions& m_options;
    ImportReport& m_report;
    ImportParties m_people;
    ImportParties m_companies;
    QHash<QString, db::FieldInfo> m_fields;
    QList<BoundLink> m_links;
    int m_headerSize = 0;
    db::SqliteStatement m_duplicate;
    std::map<QString, db::SqliteStatement> m_inserts;
    QHash<QString, QStringList> m_pickLists;
};

} // namespace

ImportReport ImportContracts(db::SqliteConnection& connection, int dossierId, const QStringList& records,
                             const QList<ImportLink>& links, const ImportOptions& options,
                             ExchangeProgress* progress) {
    ImportReport report;
    // A header alone, or no records at all, imports nothing and starts no progress.
    if (records.size() < 2)
        return report;
    if (progress)
        progress->start(QStringLiteral("Insertion de nouveaux contrats"), int(records.size()));
    Run run(connection, dossierId, options, report);
    // records.first() is the header, and its names give each link's column index.
    run.bind(links, SplitFields(records.first(), options.separator));
    // Each record is a savepoint of its own, so that a stop leaves only whole contracts; the records are
    // committed in batches, since a commit per record would write the same table and index pages again and
    // again. What was inserted before a stop is committed all the same.
    auto batch = std::make_unique<db::Transaction>(connection);
    for (qsizetype i = 1; i < records.size(); ++i) {
        try {
            run.record(records[i]);
        } catch (const base::AppError& error) {
            report.error = error.text();
            report.errorLine = int(i) + 1;
            // The failing record's own transaction is not committed; the loop stops, and the batch
            // commit below keeps the earlier records.
            break;
        }
        // i counts from 1, so a commit follows every 500th record.
        if (i % RecordsPerCommit == 0) {
            batch->commit();
            batch = std::make_unique<db::Transaction>(connection);
        }
        if (progress)
            progress->step(int(i));
    }
    // Commits the last partial batch, also after an error.
    batch->commit();
    // Pick lists are written after the final commit, once per list, from the inserted records
    // only.
    run.writePickLists();
    if (progress)
        progress->finish();
    return report;
}

QString ImportEndMessage(const ImportReport& report) {
    QString text = base::GetText(QStringLiteral("ImportFile"), QStringLiteral("Message1"),
                                 QStringLiteral("Importation terminée.{CR}%1 enregistrements importés."))
                       .arg(report.inserted);
    // An error replaces the opening text instead of adding to it; the skip and drop counts follow
    // in either case.
    if (!report.error.isEmpty())
        text = QStringLiteral("Importation interrompue à la ligne %1 du fichier : %2\r"
                              "%3 enregistrements importés ; les contrats déjà importés sont conservés.")
                   .arg(report.errorLine)
                   .arg(report.error)
                   .arg(report.inserted);
    if (report.duplicates > 0)
        text +=
            QStringLiteral("\r%1 enregistrement(s) ignoré(s) : n° de contrat déjà présent dans le dossier.")
                .arg(report.duplicates);
    if (report.irregularLines > 0)
        text += QStringLiteral("\r%1 enregistrement(s) n'ont pas le nombre de champs de la ligne d'en-tête.")
                    .arg(report.irregularLines);
    if (report.droppedValues > 0)
        text +=
            QStringLiteral("\r%1 valeur(s) non reprise(s) (date, nombre ou oui/non illisible) : le champ est "
                           "resté vide.")
                .arg(report.droppedValues);
    return text;
}

} // namespace exchange
