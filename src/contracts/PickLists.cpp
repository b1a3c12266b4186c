/*
 * Reads and writes the pick lists held in COMBOITEMS: one column per list, all in the row with the
 * smallest Id. Every public function first checks the list name against the table's columns,
 * because the name is pasted into SQL text. A list is stored as one text, split on any line break
 * when read and joined with CR LF when written. store updates that shared row, or inserts one when
 * the table is empty. AddPickListValues reads, merges without regard to case and stores under one
 * transaction, writing nothing when no value is new.
 */
#include "contracts/PickLists.h"

#include "base/AppError.h"
#include "db/engine/FrenchText.h"
#include "db/engine/SqliteConnection.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>

namespace contracts {

namespace {

// Only the table's own columns reach a statement, never any other text.
QString checkedColumn(db::SqliteConnection& connection, const QString& column) {
    // Id and Id_File are refused although they are columns, so neither can be read or overwritten
    // as a list; any other name not found in the table throws.
    if (column.compare(QLatin1String("Id"), Qt::CaseInsensitive) != 0 &&
        column.compare(QLatin1String("Id_File"), Qt::CaseInsensitive) != 0)
        for (const db::ColumnInfo& info : connection.columns(QStringLiteral("COMBOITEMS")))
            if (info.name.compare(column, Qt::CaseInsensitive) == 0)
                return info.name;
    throw base::AppError(QStringLiteral("Liste de choix inconnue : « %1 ».").arg(column));
}

struct SharedRow {
    qint64 id;
    QString text;
};

// ORDER BY Id LIMIT 1 picks the smallest Id; nothing when the table has no row, and a NULL column
// reads as an empty text.
std::optional<SharedRow> sharedRow(db::SqliteConnection& connection, const QString& column) {
    db::SqliteStatement statement = connection.prepareNative(
        QStringLiteral("SELECT Id, %1 FROM COMBOITEMS ORDER BY Id LIMIT 1").arg(column));
    if (!statement.step())
        return std::nullopt;
    return SharedRow{statement.intValue(0), statement.isNull(1) ? QString() : statement.textValue(1)};
}

QStringList splitLines(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // "a\r\nb\n" splits into "a", "b", "" and the trailing empty piece is dropped, giving two
    // values; an empty text gives none.
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void store(db::SqliteConnection& connection, const QString& column, const QStringList& lines) {
    const QString text = lines.join(QStringLiteral("\r\n"));
    db::Transaction transaction(connection);
    // The row is looked up inside the transaction, so the choice between UPDATE and INSERT rests
    // on the same state that is written.
    const std::optional<SharedRow> row = sharedRow(connection, column);
    // The program never writes Id_File: the row is every dossier's.
    db::SqliteStatement statement =
        connection.prepareNative(row ? QStringLiteral("UPDATE COMBOITEMS SET %1=? WHERE Id=?").arg(column)
                                     : QStringLiteral("INSERT INTO COMBOITEMS (%1) VALUES (?)").arg(column));
    statement.bind(1, text);
    if (row)
        statement.bindInt(2, row->id);
    statement.run();
    transaction.commit();
}

} // namespace

QStringList PickListValues(db::SqliteConnection& connection, const QString& column) {
    const QString name = checkedColumn(connection, column);
    const std::optional<SharedRow> row = sharedRow(connection, name);
    return row ? splitLines(row->text) : QStringList();
}

QStringList PickListEditorLines(db::SqliteConnection& connection, const QString& column) {
    QStringList lines;
    QSet<QString> seen;
    // Folded case decides duplicates while the first spelling met is kept: "Paris" then "PARIS"
    // leaves "Paris".
    for (const QString& value : PickListValues(connection, column))
        if (!seen.contains(value.toCaseFolded())) {
            seen.insert(value.toCaseFolded());
            lines << value;
        }
    // The stable sort keeps values that compare equal in the order they were read.
    std::stable_sort(lines.begin(), lines.end(), db::french::lessThan);
    return lines;
}

void SavePickList(db::SqliteConnection& connection, const QString& column, const QString& text) {
    store(connection, checkedColumn(connection, column), splitLines(text));
}

void AddPickListValue(db::SqliteConnection& connection, const QString& column, const QString& value) {
    AddPickListValues(connection, column, {value});
}

void AddPickListValues(db::SqliteConnection& connection, const QString& column, const QStringList& values) {
    const QString name = checkedColumn(connection, column);
    db::Transaction transaction(connection);
    // The current values are read under the transaction that also covers the store below.
    QStringList lines = PickListValues(connection, name);
    QSet<QString> present;
    for (const QString& line : lines)
        present.insert(line.toCaseFolded());
    bool added = false;
    for (const QString& value : values) {
        // Empty values and values already present in any case are skipped; present grows as values
        // are added, so repeats inside values are added once.
        if (value.isEmpty() || present.contains(value.toCaseFolded()))
            continue;
        present.insert(value.toCaseFolded());
        lines << value;
        added = true;
    }
    if (added)
        store(connection, name, lines);
    transaction.commit();
}

} // namespace contracts
