/*
 * Builds one SELECT over contracts left-joined to their people and companies, reads its rows in
 * contract Id order and turns them into Windows-1252 delimited text, then saves that text in one
 * write. The joins give a contract one row per combination of its linked people and companies, so
 * ExportContracts folds the consecutive rows of one Id into a single line: plain values come from
 * the first row, and names are gathered from all rows without repeats. LineWriter adds separators,
 * quoting and CR LF around each value, and counts in the shared ExportResult the values that lost
 * characters in encoding.
 */
#include "exchange/ExportContracts.h"

#include "base/AppError.h"
#include "base/DateText.h"
#include "base/TextCatalogue.h"
#include "base/Win1252.h"
#include "db/Field.h"
#include "db/engine/SqliteConnection.h"
#include "exchange/DelimitedText.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/ExportCatalogue.h"

#include <QSaveFile>
#include <vector>

namespace exchange {

namespace {

// How a column is filled: Value from the first row of a contract, People and Companies from the
// names gathered over all its rows.
enum class Cell { Value, People, Companies };

struct Column {
    Cell cell = Cell::Value;
    db::FieldKind kind = db::FieldKind::Unknown;
};

// Each label's expression is inserted right after SELECT Distinct, so the last label comes first:
// for labels A, B the select list is B's expression, then A's, then Contract.Id as MainId. An
// unknown label throws before any statement is prepared.
QStringList exportQuery(const QList<ExportField>& catalogue, const QStringList& labels,
                        const QString& where) {
    QStringList lines{
        QStringLiteral("SELECT Distinct"), QStringLiteral("Contract.Id as [MainId]"),
        QStringLiteral("FROM (((CONTRACT LEFT JOIN L_COMPANY ON CONTRACT.Id = L_COMPANY.Id_Ref) LEFT JOIN "
                       "L_PEOPLE ON CONTRACT.Id = L_PEOPLE.Id_Ref) LEFT JOIN COMPANY ON L_COMPANY.Id_Company "
                       "= COMPANY.Id) LEFT JOIN PEOPLE ON L_PEOPLE.Id_People = PEOPLE.Id"),
        where, QStringLiteral("ORDER BY Contract.Id")};
    for (const QString& label : labels) {
        const ExportField* field = FindExportField(catalogue, label);
        if (!field)
            throw base::AppError(
                QStringLiteral("Le champ « %1 » ne fait pas partie des champs exportables.").arg(label));
        lines.insert(1, field->expression);
    }
    return lines;
}

// The value as the program shows it: dates dd/mm/yyyy (with the time when not midnight), decimals with a
// comma, yes/no as Oui/Non, nothing for NULL.
QString valueText(const db::SqliteStatement& row, int column, db::FieldKind kind) {
    // A NULL yes/no field reads as Non rather than blank; every other NULL gives an empty cell.
    if (row.isNull(column))
        return kind == db::FieldKind::Boolean ? QStringLiteral("Non") : QString();
    switch (kind) {
    case db::FieldKind::Boolean:
        return row.intValue(column) != 0 ? QStringLiteral("Oui") : QStringLiteral("Non");
    case db::FieldKind::Double:
        // Fifteen significant digits, then the point becomes a comma: 12.5 gives 12,5.
        return QString::number(row.doubleValue(column), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case db::FieldKind::DateTime: {
        QDate date;
        QTime time;
        bool hasTime = false;
        const QString stored = row.textValue(column);
        // Text that does not parse as an ISO date is exported as stored.
        if (!base::datetext::parseIso(stored, date, time, hasTime))
            return stored;
        return hasTime ? base::datetext::toDisplay(base::datetext::wallClock(date, time))
                       : base::datetext::toDisplay(date);
    }
    default:
        return row.textValue(column);
    }
}

// Appends the text in Windows-1252; true when a character had to become "?".
bool appendEncoded(QByteArray& out, const QString& text) {
    const QByteArray bytes = base::win1252::encode(text);
    out += bytes;
    // The encoder writes "?" for what the code page lacks: more of them than the text had means a loss.
    return bytes.contains('?') && bytes.count('?') > text.count(QLatin1Char('?'));
}

// Writes delimited lines into the shared buffer: add is called for each cell of a line, and end
// closes the line so that the next add starts without a separator.
class LineWriter {
  public:
    LineWriter(QByteArray& out, const QString& separator, ExportResult& result)
        : m_out(out), m_separator(separator), m_result(result) {}
    void add(const QString& value) {
        if (!m_first)
            m_out += base::win1252::encode(m_separator);
        m_first = false;
        // A value is counted once, however many of its characters were replaced; the separator is
        // encoded but never counted.
        if (appendEncoded(m_out, QuoteValue(value, m_separator)))
            ++m_result.replacedValues;
    }
    void end() {
        m_out += "\r\n";
        m_first = true;
    }

  private:
    QByteArray& m_out;
    QString m_separator;
    ExportResult& m_result;
    bool m_first = true;
};

// Counts every contract of the dossier, whatever selection is applied; the count only sizes the
// progress bar.
int contractCount(db::SqliteConnection& connection, int dossierId) {
    db::SqliteStatement count =
        connection.prepare(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id_File=?"));
    count.bindInt(1, dossierId);
    return count.step() ? int(count.intValue(0)) : 0;
}

void addName(QStringList& names, const db::SqliteStatement& row, int column) {
    if (row.isNull(column))
        return;
    const QString name = row.textValue(column);
    // Names keep the order of the row where they first appear; NULL, empty and already listed
    // names are skipped, so a person repeated on several join rows appears once.
    if (!name.isEmpty() && !names.contains(name))
        names << name;
}

void saveFile(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    // QSaveFile leaves the target untouched until commit, so a failing step throws with Qt's error
    // text and no partial file replaces an earlier one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.flush() || !file.commit())
        throw base::AppError(
            QStringLiteral("Impossible d'écrire le fichier « %1 » : %2").arg(fileName, file.errorString()));
}

} // namespace

ExportResult ExportContracts(db::SqliteConnection& connection, int dossierId, const QStringList& labels,
                             const QString& separator, const QString& selectionWhere, const QString& fileName,
                             ExchangeProgress* progress) {
    ExportResult result;
    const QList<ExportField> catalogue = ExportCatalogue(connection, dossierId);
    const QString where = selectionWhere.isEmpty()
                              ? QStringLiteral("WHERE Contract.Id>-1 AND Contract.Id_File=%1").arg(dossierId)
                              : selectionWhere;
    db::SqliteStatement row =
        connection.prepare(exportQuery(catalogue, labels, where).join(QLatin1Char('\n')));

    // The expressions sit in reverse label order, the contract's Id last.
    const int count = int(labels.size());
    // columns[i] describes label i; its result column is count - 1 - i because the select list is
    // reversed.
    std::vector<Column> columns(std::size_t(count), Column{});
    for (int i = 0; i < count; ++i) {
        const int resultColumn = count - 1 - i;
        const QString name = row.columnName(resultColumn);
        Column& column = columns[std::size_t(i)];
        // Name columns are recognised by the result column names PeopleName and CompanyName; every
        // other column is typed by its declared SQL type.
        column.cell = name == QLatin1String("PeopleName")    ? Cell::People
                      : name == QLatin1String("CompanyName") ? Cell::Companies
                                                             : Cell::Value;
        column.kind = db::fieldKindOfDeclaredType(row.columnDeclType(resultColumn));
    }
    const int idColumn = count;

    QByteArray out;
    LineWriter line(out, separator, result);
    // The header line goes through the same writer, so a label that loses characters is counted
    // too.
    for (const QString& label : labels)
        line.add(label);
    line.end();

    if (progress)
        progress->start(QStringLiteral("Exportation en cours ..."), contractCount(connection, dossierId));
    QStringList people, companies;
    std::vector<QString> values(static_cast<std::size_t>(count));
    qint64 currentId = 0;
    bool pending = false;
    // Writes the gathered line of the current contract and empties the name lists; values needs no
    // clearing because each new contract rewrites every Value slot.
    auto flush = [&] {
        for (int i = 0; i < count; ++i) {
            const Column& column = columns[std::size_t(i)];
            line.add(column.cell == Cell::People      ? people.join(QStringLiteral(", "))
                     : column.cell == Cell::Companies ? companies.join(QStringLiteral(", "))
                                                      : values[std::size_t(i)]);
        }
        line.end();
        people.clear();
        companies.clear();
        ++result.count;
        if (progress)
            progress->step(result.count);
    };
    while (row.step()) {
        const qint64 id = row.intValue(idColumn);
        // Rows of one contract are consecutive because of ORDER BY Contract.Id, so a change of Id
        // closes the previous contract before this row is read.
        const bool newContract = !pending || id != currentId;
        if (newContract && pending)
            flush();
        for (int i = 0; i < count; ++i) {
            const int resultColumn = count - 1 - i;
            const Column& column = columns[std::size_t(i)];
            if (column.cell == Cell::People)
                addName(people, row, resultColumn);
            else if (column.cell == Cell::Companies)
                addName(companies, row, resultColumn);
            else if (newContract)
                values[std::size_t(i)] = valueText(row, resultColumn, column.kind);
        }
        currentId = id;
        pending = true;
    }
    // The last contract has no following row to close it.
    if (pending)
        flush();
    if (progress)
        progress->finish();
    // With no contract, nothing is saved and the result is reset, which drops any replacement
    // counted on the header line.
    if (result.count == 0)
        return ExportResult{};
    saveFile(fileName, out);
    return result;
}

QString ExportEndMessage(const ExportResult& result) {
    QString text = base::GetText(QStringLiteral("ExportFile"), QStringLiteral("Message1"),
                                 QStringLiteral("Exportation terminée.{CR}%1 enregistrements exportés."))
                       .arg(result.count);
    // The warning is added only when some value lost characters, with a singular text for exactly
    // one.
    if (result.replacedValues > 0)
        text +=
            (result.replacedValues == 1
                 ? QStringLiteral("\rAttention : 1 valeur contenait des caractères que le jeu de caractères "
                                  "Windows-1252 ne peut pas représenter ; ils ont été remplacés par « ? ».")
                 : QStringLiteral(
                       "\rAttention : %1 valeurs contenaient des caractères que le jeu de caractères "
                       "Windows-1252 ne peut pas représenter ; ils ont été remplacés par « ? ».")
                       .arg(result.replacedValues));
    return text;
}

} // namespace exchange
